// The whole program under random use: a seeded stream of a few thousand user
// actions (menu commands, clicks on the panels, the tool bar and the calculate
// picture, typing into the value dialog, keys, the zoom dialog, language and
// colour, graph windows), with every modal window answered by the test driver.
// After each action the program must still run, show no NaN or infinity in a
// grid, a panel or a message, and hold a model within its valid ranges.
//
// The seed is printed at the start; KERNO_SEED=<seed> replays a run and
// KERNO_ACTIONS=<n> changes its length.
#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "mainwin/boundgrid.h"
#include "mainwin/calcpicture.h"
#include "mainwin/correlationdialog.h"
#include "mainwin/frmfct.h"
#include "mainwin/inpfrm.h"
#include "mainwin/kernofrm.h"
#include "mainwin/modeldisplay.h"
#include "modaldriver.h"
#include "model/defaults.h"
#include "model/measured.h"
#include "model/model.h"
#include "model/presets.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QAbstractPrintDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <set>

#ifndef KERNO_RANDOM_ACTIONS
#define KERNO_RANDOM_ACTIONS 2000
#endif

using namespace kerno;

namespace {

/** The graph windows on screen: every visible top-level GralFrm. */
std::set<const QWidget*> graphWindows()
{
    // The set orders windows by pointer value, not by opening order, so the windows that
    // actOnMainWindow closes first and the one it picks by index are those with the lowest
    // addresses.
    std::set<const QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<GralFrm*>(w))
            windows.insert(w);
    return windows;
}

/** Whether a figure command opened a graph window that was not there before. */
bool openedNewGraphWindow(const std::set<const QWidget*>& before)
{
    // Only a pointer absent from the earlier snapshot counts, so a window that was already open,
    // or one closed meanwhile, does not make this true.
    for (const QWidget* w : graphWindows())
        if (!before.count(w))
            return true;
    return false;
}

/** A NaN or an infinity as number formatting writes it ("NaN", "Inf",
 *  "-Inf"), as a word of its own so that "Informazioni" does not count. */
bool showsNonFinite(const QString& text)
{
    // The look-behind and look-ahead reject a match inside a longer word: in "Informazioni" the
    // "Inf" is followed by "o", so nothing matches, while "-Inf" and "NaN" match. "infinity" needs
    // its own alternative, because "inf" is followed by "i" there. The expression is static, so it
    // is compiled once for the whole run.
    static const QRegularExpression nonFinite(QStringLiteral("(?<![A-Za-z])(nan|inf|infinity)(?![A-Za-z])"),
                                              QRegularExpression::CaseInsensitiveOption);
    return nonFinite.match(text).hasMatch();
}

// Object names that menuCommand looks up through menuAction; actOnMainWindow picks one of the
// twenty uniformly.
const char* const kMenuItems[] = {"NucMnu",    "PotMnuImp", "PotMnuBuc", "PotMnuOsc", "PotMnuTrn", "PotMnuSxn",
                                  "ParMnu",    "GraMnuSrc", "GraMnuLev", "GraMnuWav", "GraMnuDen", "GraMnuCmp",
                                  "GraMnuCor", "GraMnuCol", "GraMnuIng", "CalMnu",    "HlpMnuInf", "HlpMnuGui",
                                  "HlpMnuIta", "HlpMnuEng"};

// Commands expected to open a graph window whenever results exist; the comparison command is
// judged separately in menuCommand, because it depends on measured levels.
bool isFigureCommand(const QString& item)
{
    return item == QLatin1String("GraMnuLev") || item == QLatin1String("GraMnuWav") ||
           item == QLatin1String("GraMnuDen");
}

/** The offscreen platform's notes on what it cannot do (raise a window,
 *  pass size hints) and unanswered mouse releases come thousands of times in
 *  a run; everything else reaches the test log. */
QtMessageHandler testLogHandler = nullptr;

// Warnings that start or contain these texts are dropped. Every other message goes to the handler
// that was in force before; if none was returned, nothing is passed on.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("This plugin does not support")) ||
                                 message.contains(QLatin1String("not accepted by receiving widget"))))
        return;
    if (testLogHandler)
        testLogHandler(type, context, message);
}

} // namespace

// Drives a whole KernoFrm with random actions. randomUse builds the model and window, then loops
// act, processEvents and check. Modal windows are answered through answerModal, which ModalDriver
// calls. The first fault sets failed_, which silences every later check, so a run reports one
// failure with its recent history.
class TestRandomUse : public QObject {
    Q_OBJECT
private slots:
    void randomUse();

private:
    // random choices, reproducible from the seed on every platform
    int pick(int n) { return n <= 1 ? 0 : int(rng_() % std::uint64_t(n)); }
    // chance(12) holds for 12 of the 100 values that pick(100) returns.
    bool chance(int percent) { return pick(100) < percent; }
    // The top 53 bits of a 64-bit draw, scaled by 2^-53, give a fraction in [0, 1) at full double
    // precision, so the result lies in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(rng_() >> 11) * 0x1.0p-53; }

    // Text for value field index: 4 draws out of 14 give a value fitting the field, the other 10
    // give malformed, extreme or edge texts.
    QString typedValue(int index);
    void act();
    void actOnMainWindow();
    void actOnInputDialog();
    void actOnPopup(QMenu* menu);
    void answerModal(QWidget* modal);
    void menuCommand(const QString& item);
    void clickSurface(const QPoint& p);
    void check(const char* when);
    void checkModel(const char* when);
    void note(const QString& what);
    QString history() const;

    // std::mt19937_64 is fully specified by the standard, so one seed yields the same draws with
    // any library.
    std::mt19937_64 rng_;
    std::uint64_t seed_ = 0;
    // 1-based number of the current action, used to stamp each note.
    long step_ = 0;
    // The last 15 notes, printed with every failure.
    std::deque<QString> recent_;
    // Set by the first fault. It ends the main loop, and every later check returns early, so only
    // that first fault is reported.
    bool failed_ = false;

    // The model, results and work outlive the window: frm_ is declared after them, so it is
    // destroyed before the objects it was built from.
    std::unique_ptr<Model> model_;
    std::unique_ptr<Results> results_;
    std::unique_ptr<SolverWork> work_;
    std::unique_ptr<KernoFrm> frm_;
    // Points to the driver local to randomUse; it is cleared before that driver ends.
    test::ModalDriver* driver_ = nullptr;
    // Counts correlation dialogs answered, reported in the closing summary.
    int correlationDialogs_ = 0;
};

void TestRandomUse::note(const QString& what)
{
    // Each note is stamped with its action number, as in "12: menu CalMnu".
    recent_.push_back(QStringLiteral("%1: %2").arg(step_).arg(what));
    if (recent_.size() > 15)
        recent_.pop_front();
}

QString TestRandomUse::history() const
{
    // The seed is repeated in the text so that a failure can be replayed.
    QString h = QStringLiteral("seed %1 (KERNO_SEED=%1 replays), action %2; the last actions:").arg(seed_).arg(step_);
    for (const QString& r : recent_)
        h += QStringLiteral("\n  ") + r;
    return h;
}

void TestRandomUse::check(const char* when)
{
    // After a failure nothing more is checked, so a single fault is not reported again.
    if (failed_)
        return;
    // QFAIL returns only from this lambda, so callers write "return fail(...)" to leave check as
    // well; failed_ is set first because QFAIL stops at once.
    auto fail = [&](const QString& what) {
        failed_ = true;
        QFAIL(qPrintable(QStringLiteral("%1 (%2)\n").arg(what, QLatin1String(when)) + history()));
    };
    // Both grids, every row and column.
    for (int i = 0; i < 2; ++i) {
        const BoundGrid* g = frm_->grid(i);
        for (int r = 0; r < g->rows(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (showsNonFinite(g->cellText(r, c)))
                    return fail(QStringLiteral("grid %1 shows '%2'").arg(i).arg(g->cellText(r, c)));
    }
    // The panel texts are built from the model by the same function the display uses, not read
    // from widgets.
    const ModelDisplayTexts t = modelDisplayTexts(*model_);
    const QStringList panel = QStringList{t.nucleusHeading, t.nucleusLabel, t.shape, t.parameterHeading} +
                              t.parameterNames + t.parameterValues;
    for (const QString& s : panel)
        if (showsNonFinite(s))
            return fail(QStringLiteral("a panel shows '%1'").arg(s));
    // The four value labels of the zoom dialog are checked even while it is hidden.
    for (int i = 0; i < 4; ++i)
        if (showsNonFinite(frm_->zoomDialog()->valueLabel(i)->text()))
            return fail(QStringLiteral("the zoom dialog shows '%1'").arg(frm_->zoomDialog()->valueLabel(i)->text()));
    // The ranges come last, so a shown NaN is reported before any model fault it came from.
    checkModel(when);
}

void TestRandomUse::checkModel(const char* when)
{
    if (failed_)
        return;
    const Model& m = *model_;
    QStringList faults;
    // Z must lie in 0..111, the range that typedValue offers for field 1.
    if (m.ZPro < 0 || m.ZPro > 111)
        faults << QStringLiteral("Z = %1").arg(m.ZPro);
    if (m.NNeu < 0)
        faults << QStringLiteral("N = %1").arg(m.NNeu);
    // A must equal Z + N and be at least 1, so Z = N = 0 fails.
    if (m.ANuc != m.ZPro + m.NNeu || m.ANuc < 1)
        faults << QStringLiteral("A = %1 for Z = %2, N = %3").arg(m.ANuc).arg(m.ZPro).arg(m.NNeu);
    // Shapes 1 to 5 are valid; the parameter table is read only for a valid shape.
    if (m.PotType < 1 || m.PotType > 5)
        faults << QStringLiteral("shape %1").arg(m.PotType);
    else {
        const int s = m.PotType;
        // The radius is parameter 5 for Woods-Saxon and parameter 3 for the other shapes, the same
        // rule typedValue uses.
        const int radius = s == Shape::WoodsSaxon ? 5 : 3;
        // ParTab is indexed [parameter][shape], both counted from 1.
        for (int p = 1; p <= m.parameterCount(); ++p)
            if (!std::isfinite(m.ParTab[std::size_t(p)][std::size_t(s)]))
                faults << QStringLiteral("parameter %1 not finite").arg(p);
        // Parameters 1 and 2 are depths and may not be negative.
        for (int p : {1, 2})
            if (m.ParTab[std::size_t(p)][std::size_t(s)] < 0.0f)
                faults << QStringLiteral("depth %1 = %2").arg(p).arg(m.ParTab[std::size_t(p)][std::size_t(s)]);
        // Written as !(x > 0) so that a NaN radius fails as well.
        if (!(m.ParTab[std::size_t(radius)][std::size_t(s)] > 0.0f))
            faults << QStringLiteral("radius %1").arg(m.ParTab[std::size_t(radius)][std::size_t(s)]);
        if (s == Shape::WoodsSaxon) {
            // Written as !(x >= 0.05) so that a NaN diffuseness fails too.
            if (!(m.ParTab[6][5] >= 0.05f))
                faults << QStringLiteral("diffuseness %1").arg(m.ParTab[6][5]);
            // The flag must be on exactly when strength 3 or 4 is nonzero: strengths 0 and 0 need
            // it off, 0 and 2.5 need it on.
            if (m.SpinOrb != (m.ParTab[3][5] != 0.0f || m.ParTab[4][5] != 0.0f))
                faults << QStringLiteral("spin-orbit flag against its strengths");
            // a parameter set in force holds its own values for the nucleus
            if (m.ParSet < ParSet::Custom || m.ParSet >= parameterSetCount())
                faults << QStringLiteral("parameter set %1").arg(m.ParSet);
            else if (m.ParSet != ParSet::Custom) {
                // Six values of the chosen set for this nucleus, compared exactly after conversion
                // to float, so any later edit of a Woods-Saxon parameter must leave the set or the
                // check fails.
                const auto v = parameterSetValues(m.ParSet, m.ZPro, m.NNeu);
                for (int p = 1; p <= 6; ++p)
                    if (m.ParTab[std::size_t(p)][5] != float(v[std::size_t(p - 1)]))
                        faults << QStringLiteral("parameter %1 = %2, not that of set %3 (%4)")
                                      .arg(p)
                                      .arg(m.ParTab[std::size_t(p)][5])
                                      .arg(m.ParSet)
                                      .arg(v[std::size_t(p - 1)]);
            }
        } else if (m.SpinOrb) {
            // The spin-orbit flag is allowed only for Woods-Saxon.
            faults << QStringLiteral("spin-orbit term on for shape %1").arg(s);
        }
    }
    // Each zoom factor must lie in [0.5, 2] with a 1e-6 tolerance; the negated form also fails on
    // NaN.
    for (int i = 0; i < 4; ++i)
        if (!(m.ZoomFct[std::size_t(i)] >= 0.5f - 1e-6f && m.ZoomFct[std::size_t(i)] <= 2.0f + 1e-6f))
            faults << QStringLiteral("zoom factor %1 = %2").arg(i).arg(m.ZoomFct[std::size_t(i)]);
    if (m.Lang != Language::Italian && m.Lang != Language::English)
        faults << QStringLiteral("language %1").arg(m.Lang);
    // All faults found are joined into one message rather than stopping at the first.
    if (!faults.isEmpty()) {
        failed_ = true;
        QFAIL(qPrintable(QStringLiteral("model out of its ranges (%1): %2\n").arg(QLatin1String(when), faults.join(", ")) +
                         history()));
    }
}

QString TestRandomUse::typedValue(int index)
{
    // Cases 0 to 9 are chosen 1 time in 14 each; cases 10 to 13 all fall to the default.
    switch (pick(14)) {
    case 0: return QString();                                  // empty
    case 1: return QStringLiteral("abc");                      // not a number
    case 2: return QStringLiteral("1e");                       // half a number
    // Gives -1 to -200.
    case 3: return QString::number(-pick(200) - 1);            // negative
    case 4: return QStringLiteral("99999");                    // too large for a nucleus
    case 5: {                                                  // huge, beyond the tables
        static const char* huge[] = {"1e30", "1e39", "1e300", "-1e300", "3.4e38", "1e999"};
        return QLatin1String(huge[pick(6)]);
    }
    case 6: return QStringLiteral("0");
    // For example " 7,5 " with the blanks kept.
    case 7: return QStringLiteral(" %1,5 ").arg(pick(30));      // a decimal comma and blanks
    case 8: return QStringLiteral(".%1").arg(pick(10));
    case 9: {                                                  // odd texts
        static const char* odd[] = {"--1", "+3", "nan", "inf", "0x10", "1.2.3", "e5", "2e-400", " "};
        return QLatin1String(odd[pick(9)]);
    }
    default: {                                                 // a sensible value for the field
        // In nucleus mode field 1 gets 0..111, the Z range checkModel accepts, and the other field
        // 0..179.
        const bool nucleus = frm_->inputDialog()->layout().InpMode == InputMode::Nucleus;
        if (nucleus)
            return QString::number(index == 1 ? pick(112) : pick(180));
        const int shape = model_->PotType;
        const int radius = shape == Shape::WoodsSaxon ? 5 : 3;
        // A radius of 1.00 to 9.00 with two decimals.
        if (index == radius)
            return QString::number(uniform(1.0, 9.0), 'f', 2);
        // This diffuseness may fall below the 0.05 floor that checkModel holds the model to.
        if (shape == Shape::WoodsSaxon && index == 6)
            return QString::number(uniform(0.0, 1.0), 'f', 2);
        if (shape == Shape::WoodsSaxon && (index == 3 || index == 4))
            return QString::number(uniform(-20.0, 20.0), 'f', 1);
        return QString::number(uniform(0.0, 150.0), 'f', 1);
    }
    }
}

void TestRandomUse::menuCommand(const QString& item)
{
    // Null for an object name the window does not know.
    QAction* a = frm_->menuAction(item);
    // only what a user can reach: the window enabled, the item enabled
    if (!a || !frm_->isEnabled() || !a->isEnabled())
        return;
    note(QStringLiteral("menu %1").arg(item));
    // the comparison opens a window only for a nucleus with measured levels
    // (otherwise its message, answered by the driver)
    const bool figure = isFigureCommand(item)
                        || (item == QLatin1String("GraMnuCmp") && hasMeasuredLevels(model_->ZPro, model_->NNeu));
    // Read before the trigger, because the command may change it; a window is demanded only when
    // results existed beforehand.
    const bool withResults = model_->ResOK;
    // Snapshot of the open graph windows, compared after the command.
    const auto before = graphWindows();
    a->trigger();
    if (figure && withResults && !failed_ && !openedNewGraphWindow(before)) {
        failed_ = true;
        QFAIL(qPrintable(QStringLiteral("%1 after a successful calculation opened no graph window\n").arg(item) +
                         history()));
    }
}

void TestRandomUse::clickSurface(const QPoint& p)
{
    // The area is taken before the click, which may change the layout.
    const int area = frm_->hotAreaAt(p);
    note(QStringLiteral("click (%1, %2), area %3").arg(p.x()).arg(p.y()).arg(area));
    // Areas 6 to 8 are the figure slots; the message calls them tool-bar slots 2 to 4, e.g. area 7
    // is slot 3.
    const bool figure = area >= 6 && area <= 8;
    const bool withResults = model_->ResOK;
    const auto before = graphWindows();
    QTest::mouseClick(frm_->surface(), Qt::LeftButton, Qt::NoModifier, p);
    if (figure && withResults && !failed_ && !openedNewGraphWindow(before)) {
        failed_ = true;
        QFAIL(qPrintable(QStringLiteral("tool-bar slot %1 after a successful calculation opened no graph window\n")
                             .arg(area - 4) +
                         history()));
    }
}

void TestRandomUse::actOnMainWindow()
{
    // Figures pile up as a user draws them; like a user, the test closes
    // them by their frame when the screen gets crowded.
    const auto open = graphWindows();
    // With more than 8 windows open, all but 4 are closed, e.g. 11 open closes 7, the first ones
    // in pointer order.
    if (open.size() > 8) {
        note(QStringLiteral("close %1 graph windows").arg(int(open.size()) - 4));
        int left = int(open.size()) - 4;
        for (const QWidget* w : open)
            if (left-- > 0)
                const_cast<QWidget*>(w)->close();
    }
    // Out of 100 draws: 30 menu, 25 hot area, 7 anywhere on the surface, 13 calculate picture, 5
    // language, 4 colour, 4 GraMnuIng, 3 help key, 4 graph window, 5 resize.
    const int what = pick(100);
    if (what < 30) {
        menuCommand(QLatin1String(kMenuItems[pick(int(std::size(kMenuItems)))]));
    } else if (what < 55) {
        // a hot area: the three panels, or a tool-bar slot
        const int area = pick(10) < 4 ? 1 + pick(3) : 5 + pick(7);
        // The area drawn above is 1 to 3 in 4 draws of 10, otherwise 5 to 11.
        const HotRect h = frm_->hotArea(area);
        // An area with no rectangle in the current layout is skipped.
        if (h.isEmpty())
            return;
        // The point lies inside the rectangle, clear of its left and top edges; max keeps pick's
        // bound positive. With left 10 and right 30 the x offset is pick(19), so x lies in 11..29.
        clickSurface(QPoint(h.left + 1 + pick(std::max(1, h.right - h.left - 1)),
                            h.top + 1 + pick(std::max(1, h.bottom - h.top - 1))));
    } else if (what < 62) {
        const QWidget* s = frm_->surface();
        // Anywhere on the surface, including places outside every hot area.
        clickSurface(QPoint(pick(s->width()), pick(s->height())));
    } else if (what < 75) {
        note(QStringLiteral("calculate picture"));
        // A click at the centre of the calculate picture.
        QTest::mouseClick(frm_->calculatePicture(), Qt::LeftButton, Qt::NoModifier,
                          frm_->calculatePicture()->rect().center());
    } else if (what < 80) {
        // For what 75 to 79 an odd value chooses English, an even one Italian.
        note(QStringLiteral("language %1").arg(what % 2 + 1));
        menuCommand(what % 2 ? QStringLiteral("HlpMnuEng") : QStringLiteral("HlpMnuIta"));
    } else if (what < 84) {
        menuCommand(QStringLiteral("GraMnuCol"));
    } else if (what < 88) {
        menuCommand(QStringLiteral("GraMnuIng"));
    } else if (what < 91) {
        // the help key over a random place
        const QPoint p(pick(frm_->surface()->width()), pick(frm_->surface()->height()));
        // The move comes first, so the surface has seen the pointer at p before the key arrives.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), frm_->surface()->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frm_->surface(), &move);
        note(QStringLiteral("F1 at (%1, %2)").arg(p.x()).arg(p.y()));
        QTest::keyClick(frm_.get(), Qt::Key_F1);
    } else if (what < 95) {
        // a click on an open graph window offers its choice
        const auto windows = graphWindows();
        if (windows.empty())
            return;
        // Picks a window by index in the set's pointer order.
        auto it = windows.begin();
        std::advance(it, pick(int(windows.size())));
        QWidget* w = const_cast<QWidget*>(*it);
        // One time in three the window is closed instead of clicked.
        if (pick(3) == 0) {
            note(QStringLiteral("close a graph window"));
            w->close();
            return;
        }
        note(QStringLiteral("click on a graph window"));
        // Any point inside the window; max guards a zero size.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(pick(std::max(1, w->width())),
                                                                  pick(std::max(1, w->height()))));
    } else {
        // another size, never below the minimum a window manager keeps
        const QSize min = frm_->minimumSize();
        note(QStringLiteral("resize"));
        // Up to 299 pixels wider and 199 taller than the minimum.
        frm_->resize(min.width() + pick(300), min.height() + pick(200));
    }
}

void TestRandomUse::actOnInputDialog()
{
    InpFrm* inp = frm_->inputDialog();
    // The number of fields shown; with none, pick(0) returns 0 and field 1 is used.
    const int n = inp->valueCount();
    // A parameter set is chosen in 12 of 100 cases, and only while the choice box is visible.
    if (inp->choiceBox()->isVisible() && chance(12)) {
        const int item = pick(inp->choiceBox()->count());
        note(QStringLiteral("parameter set %1").arg(item));
        inp->choose(item);
        return;
    }
    const int what = pick(100);
    if (what < 40) {
        // Fields are counted from 1.
        const int i = 1 + pick(n);
        const QString text = typedValue(i);
        note(QStringLiteral("value %1 := '%2'").arg(i).arg(text));
        // Half the time the field is reached with a click, otherwise with moveTo; if moveTo
        // refuses, the text goes into the field that is current.
        if (inp->currentIndex() != i && pick(2) == 0) {
            QTest::mouseClick(inp->cell(i), Qt::LeftButton);
        } else if (inp->currentIndex() != i && !inp->moveTo(i)) {
            // the value under the box is refused: type there instead
        }
        // Selecting all makes the typed text replace the old one.
        inp->editBox()->selectAll();
        QTest::keyClicks(inp->editBox(), text);
    } else if (what < 70) {
        static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab,
                                       Qt::Key_Up, Qt::Key_Down, Qt::Key_Backspace, Qt::Key_Escape};
        const Qt::Key key = keys[pick(int(std::size(keys)))];
        // Escape closes the dialog: rarely
        if (key == Qt::Key_Escape && !chance(20))
            return;
        note(QStringLiteral("key %1").arg(QKeySequence(key).toString()));
        // Backtab is sent with Shift, as a keyboard produces it.
        QTest::keyClick(inp->editBox(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    } else if (what < 92) {
        note(QStringLiteral("confirm"));
        // Confirm takes 22 draws of 100, cancel 5 and closing the dialog 3.
        inp->confirmButton()->click();
    } else if (what < 97) {
        note(QStringLiteral("cancel"));
        inp->cancelButton()->click();
    } else {
        note(QStringLiteral("close the dialog"));
        inp->close();
    }
}

void TestRandomUse::actOnPopup(QMenu* menu)
{
    // 70% of the time a random item is chosen; otherwise the pop-up is dismissed.
    const QList<QAction*> actions = menu->actions();
    if (!actions.isEmpty() && chance(70)) {
        QAction* a = actions[pick(int(actions.size()))];
        note(QStringLiteral("pop-up item %1").arg(a->objectName().isEmpty() ? a->text() : a->objectName()));
        // The menu is closed before the trigger, so the command runs with no pop-up open;
        // separators and disabled items are not triggered.
        menu->close();
        if (a->isEnabled() && !a->isSeparator())
            a->trigger();
    } else {
        note(QStringLiteral("pop-up closed"));
        QTest::keyClick(menu, Qt::Key_Escape);
        // Closed again in case Escape left it open.
        menu->close();
    }
}

void TestRandomUse::answerModal(QWidget* modal)
{
    // The printer's dialog is never confirmed: a test prints nothing.
    if (auto* print = qobject_cast<QAbstractPrintDialog*>(modal)) {
        // Rejecting here ends the dialog, so the driver's lambda sees it hidden.
        print->reject();
        return;
    }
    // Inside a modal loop a QFAIL would not end the test, so a fault is logged and failed_ is set;
    // the main loop stops and the final QVERIFY2 reports it. The window stays visible, so the
    // lambda returns false.
    if (modal == &FrmMsg::instance()) {
        for (const MsgPrintedLine& line : FrmMsg::instance().printedLines())
            if (showsNonFinite(line.text) && !failed_) {
                failed_ = true;
                qWarning("%s", qPrintable(QStringLiteral("a message shows '%1'\n").arg(line.text) + history()));
            }
        return;
    }
    if (auto* cor = qobject_cast<CorrelationDialog*>(modal)) {
        // Each correlation dialog is counted for the summary.
        ++correlationDialogs_;
        // any sweep, sensible or refused values, few steps mostly
        static const char* const values[] = {"0", "1", ".5", "-5", "16", "208", "x", "", "1e9", "60", "3"};
        // One of the four sweep kinds, 0 to 3.
        cor->sweepButton(SweepKind(pick(4)))->click();
        if (chance(40))
            cor->fromEdit()->setText(QString::fromLatin1(values[pick(int(std::size(values)))]));
        if (chance(40))
            cor->toEdit()->setText(QString::fromLatin1(values[pick(int(std::size(values)))]));
        // long sweeps are timed in the benchmark; here the refused counts
        cor->stepsEdit()->setText(chance(90) ? QString::number(2 + pick(10)) : QStringLiteral("401"));
        return;
    }
    if (auto* zoom = qobject_cast<FrmFct*>(modal)) {
        // Zero to five adjustments; pick(6) = 0 leaves the dialog untouched.
        for (int k = pick(6); k > 0; --k) {
            QScrollBar* bar = zoom->scrollBar(pick(FrmFct::Rows));
            static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                           Qt::Key_Home, Qt::Key_End};
            if (chance(50))
                bar->setValue(bar->minimum() + pick(bar->maximum() - bar->minimum() + 1));
            else
                QTest::keyClick(bar, keys[pick(int(std::size(keys)))]);
        }
    }
}

void TestRandomUse::act()
{
    // what the next modal window will be answered with: a button, or closed
    driver_->setPress(chance(10) ? 9 : 1 + pick(4));
    // An open pop-up takes priority, then the input dialog, then the main window.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(popup))
            actOnPopup(menu);
        else
            popup->close();
    } else if (frm_->inputDialog()->isOpen()) {
        actOnInputDialog();
    } else {
        actOnMainWindow();
    }
}

void TestRandomUse::randomUse()
{
    const QByteArray seedText = qgetenv("KERNO_SEED");
    // random_device gives 32-bit seeds; a KERNO_SEED that is not a number converts to 0.
    seed_ = seedText.isEmpty() ? std::random_device{}() : seedText.toULongLong();
    const QByteArray actionsText = qgetenv("KERNO_ACTIONS");
    // A KERNO_ACTIONS that is not a number converts to 0, so the loop performs no actions.
    const long actions = actionsText.isEmpty() ? KERNO_RANDOM_ACTIONS : actionsText.toLong();
    qInfo("random use: seed %llu, %ld actions (KERNO_SEED=%llu replays this run)",
          static_cast<unsigned long long>(seed_), actions, static_cast<unsigned long long>(seed_));
    rng_.seed(seed_);
    // The previous handler is kept in testLogHandler, so quietHandler can pass messages on.
    testLogHandler = qInstallMessageHandler(quietHandler);
    // The destructor restores the handler on every way out, including an early return from
    // QVERIFY.
    struct RestoreHandler {
        ~RestoreHandler() { qInstallMessageHandler(testLogHandler); }
    } restoreHandler;

    model_ = std::make_unique<Model>();
    results_ = std::make_unique<Results>();
    work_ = std::make_unique<SolverWork>();
    frm_ = std::make_unique<KernoFrm>(*model_, *results_, *work_);
    frm_->show();
    // QVERIFY returns at once if the window never appears.
    QVERIFY(QTest::qWaitForWindowExposed(frm_.get()));

    // The driver answers modals, starting with button 1. The lambda first lets answerModal act,
    // then reports whether the window has gone.
    test::ModalDriver driver(1, [this](QWidget* w) {
        answerModal(w);
        // a dialog that answered itself is closed already
        return !w->isVisible();
    });
    // The pointer is valid only while driver lives.
    driver_ = &driver;

    // a confirmed dialog must leave the model in its ranges
    connect(frm_->inputDialog(), &InpFrm::applied, this, [this] { checkModel("after a confirmed value dialog"); });
    // A zoom dialog accepted by its button must also leave the model valid.
    connect(frm_->zoomDialog(), &QDialog::accepted, this, [this] { checkModel("after a confirmed zoom dialog"); });

    // These counters are updated by the lambda below, which captures them by reference.
    long calculations = 0, successes = 0;
    connect(frm_.get(), &KernoFrm::calculationFinished, this, [&](bool ok) {
        ++calculations;
        successes += ok ? 1 : 0;
    });

    // Stops after the last action or at the first fault.
    for (step_ = 1; step_ <= actions && !failed_; ++step_) {
        act();
        // Queued events run before the check, so the check sees what the action caused.
        QCoreApplication::processEvents();
        check("after the action");
        // A QFAIL in check only ends check, so the loop is left here.
        if (QTest::currentTestFailed())
            break;
    }
    // After a full run step_ is actions + 1, so step_ - 1 equals actions.
    qInfo("random use: %ld actions, %ld calculations, %ld of them successful, %d correlation dialogs",
          std::min(step_ - 1, actions), calculations, successes, correlationDialogs_);
    // A failure already reported is not reported again.
    if (QTest::currentTestFailed())
        return;
    // a fault seen inside a modal window is reported here
    QVERIFY2(!failed_, qPrintable(history()));
    // a run that never calculated would have tested little
    if (actions >= 500)
        QVERIFY(successes > 0);

    // Cleared while the driver still lives.
    driver_ = nullptr;
    // The input dialog is cancelled before the window that owns it is destroyed.
    frm_->inputDialog()->cancel();
    // Destroys the window while the model, results and work still exist.
    frm_.reset();
}

// QTEST_MAIN supplies main and creates the QApplication that the test needs.
QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
