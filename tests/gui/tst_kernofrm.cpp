// The main window: start-up state, menus and languages, shape commands, the
// tool bar and its tiles, the hot areas, and Calculate filling the grids.
#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "mainwin/boundgrid.h"
#include "mainwin/calcpicture.h"
#include "mainwin/calculationrun.h"
#include "mainwin/figurecommands.h"
#include "mainwin/helpfrm.h"
#include "mainwin/inpfrm.h"
#include "mainwin/kernofrm.h"
#include "mainwin/tilesheet.h"
#include "mainwindowfixture.h"
#include "modaldriver.h"
#include "model/commands.h"
#include "model/defaults.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <set>
#include <tuple>

using namespace kerno;
using kerno::test::ModalDriver;

namespace {

// Checks the main window through the Qt Test framework: its start-up state, menus and languages,
// shape commands, the tool-bar tiles, the hot areas and the way Calculate fills the two result
// grids. Each test slot runs on a fresh window and model set up by the fixture in init() and torn
// down in cleanup(), so no language, shape or result carries from one test to the next. The tests
// drive the window through its menu actions, synthetic presses and moves on its drawing surface,
// or direct calls. They then read back model fields, the tool-bar tile numbers, grid cells and
// pixels of the drawn canvas. A ModalDriver set up before a command counts the modal windows that
// command opens, so handled() == 0 means no message appeared.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Object names of the menu actions, kept in the same order as MenuTexts so that entry i of one
// matches entry i of the other; both hold 22 entries. Entries 2 to 6 are the five shape items,
// which shapeCommand reaches by index.
const char* const MenuNames[] = {"NucMnu", "PotMnu", "PotMnuImp", "PotMnuBuc", "PotMnuOsc", "PotMnuTrn",
                                 "PotMnuSxn", "ParMnu", "GraMnu", "GraMnuSrc", "GraMnuLev", "GraMnuWav",
                                 "GraMnuDen", "GraMnuCmp", "GraMnuCol", "GraMnuIng", "CalMnu", "HlpMnu", "HlpMnuInf",
                                 "HlpMnuGui", "HlpMnuIta", "HlpMnuEng"};
// Text keys of the captions, parallel to MenuNames: text(MenuTexts[i], lang) is the caption that
// action MenuNames[i] must show in language lang (1 for Italian, 2 for English in these tests).
const Txt MenuTexts[] = {Txt::NucMnu, Txt::PotMnu, Txt::PotMnuImp, Txt::PotMnuBuc, Txt::PotMnuOsc, Txt::PotMnuTrn,
                         Txt::PotMnuSxn, Txt::ParMnu, Txt::GraMnu, Txt::GraMnuSrc, Txt::GraMnuLev, Txt::GraMnuWav,
                         Txt::GraMnuDen, Txt::GraMnuCmp, Txt::GraMnuCol, Txt::GraMnuIng, Txt::CalMnu, Txt::HlpMnu,
                         Txt::HlpMnuInf,
                         Txt::HlpMnuGui, Txt::HlpMnuIta, Txt::HlpMnuEng};

/** Centre of a hot area, in surface coordinates. */
QPoint centre(const HotRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

} // namespace

// Test class: each private slot is one test, and each slot ending in _data supplies the rows for
// the slot of the same name without that suffix. The fixture base supplies frm (the window),
// model, results and the act() lookup of menu actions used throughout.
class TestKernoFrm : public QObject, protected kerno::test::MainWindowFixture {
    Q_OBJECT



    std::array<int, 7> tiles() const
    {
        // Copies BarTile[1..7] into a zero-based array, so the tile of tool-bar slot s sits at t[s
        // - 1]; BarTile[0] is never read here.
        std::array<int, 7> t{};
        for (int i = 1; i <= 7; ++i)
            t[std::size_t(i - 1)] = model->BarTile[std::size_t(i)];
        return t;
    }

    /** Whether the canvas shows tile t in tool-bar slot i. */
    bool slotShows(int slot, int tile) const
    {
        // Builds the image that slot should show and compares it pixel for pixel with the matching
        // part of the window's canvas.
        const QImage& canvas = frm->canvas();
        const qreal r = canvas.devicePixelRatio();
        // Tool-bar slots 1 to 7 are hot areas 5 to 11, so slot 1 maps to hot area 5.
        const HotRect h = frm->hotArea(slot + 4);
        // Hot areas are in surface coordinates while the canvas is in device pixels, so every edge
        // is scaled by the pixel ratio; at ratio 2 a slot at left 10 and 50 wide becomes x 20,
        // width 100.
        const QRect target(int(h.left * r), int(h.top * r), int((h.right - h.left) * r), int((h.bottom - h.top) * r));
        // the tile as the window draws it: on the window's background
        const QImage sheet = TileSheet::draw(r);
        const QRect src = TileSheet::tileRect(tile);
        QImage expected(target.size(), QImage::Format_ARGB32_Premultiplied);
        // Transparent parts of a tile let the background through, so the expected image starts as
        // the window's own background colour before the tile is laid on it.
        expected.fill(frm->palette().color(QPalette::Window));
        {
            QPainter p(&expected);
            // The source rectangle in the sheet is scaled by the same ratio, since
            // TileSheet::draw(r) renders the sheet at that ratio while tileRect gives it in
            // unscaled units.
            p.drawImage(QRect(QPoint(0, 0), target.size()), sheet,
                        QRect(int(src.x() * r), int(src.y() * r), int(src.width() * r), int(src.height() * r)));
        }
        // The cut-out of the canvas is converted to the same format as the expected image, so that
        // only pixels decide the comparison.
        return canvas.copy(target).convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected;
    }

    void pressAt(const QPoint& p)
    {
        // Clicks are sent to the surface widget, not the window, because hot-area coordinates are
        // relative to the surface.
        QTest::mouseClick(frm->surface(), Qt::LeftButton, Qt::NoModifier, p);
    }

    void moveTo(QWidget* w, const QPoint& p)
    {
        // A plain move with no button held, built by hand and sent synchronously: when sendEvent
        // returns, the widget's move handler has already run and helpContext() can be read at
        // once.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    /** Rows of a grid as (l, j text, n, energy), the heading left out. */
    static std::vector<QStringList> gridRows(const BoundGrid* g)
    {
        // Row 0 is the heading, so reading starts at row 1 and the result has rows() - 1 entries;
        // a grid holding only its heading gives an empty vector.
        std::vector<QStringList> rows;
        for (int r = 1; r < g->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->columnCount(); ++c)
                cells << g->cellText(r, c);
            rows.push_back(cells);
        }
        return rows;
    }

private slots:
    // Every test starts from a newly built main window and model, so any state changed by one test
    // is gone for the next.
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    // ------------------------------------------------------------ start-up

    void startsInItalian_data()
    {
        // One row per menu action, named after the action, with the caption it must show in
        // language 1 (Italian), which is the language in force at start.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        for (std::size_t i = 0; i < std::size(MenuNames); ++i)
            QTest::newRow(MenuNames[i]) << QString::fromLatin1(MenuNames[i]) << qs(text(MenuTexts[i], 1));
    }
    void startsInItalian()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QAction* a = frm->menuAction(name);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        // The title is checked in every row as well; it is independent of the row's action.
        QCOMPARE(frm->windowTitle(), QStringLiteral("Modello a Particelle Indipendenti"));
    }

    void startUpState()
    {
        QCOMPARE(model->Lang, Language::Italian);
        QCOMPARE(model->LangShown, Language::Italian);
        QCOMPARE(qs(model->CapTxt[11]), QStringLiteral("Livelli Energetici"));
        // The start-up tiles are the same as the "plain" row of tileFormulas: no search display,
        // no colour and no results, so slots 2 to 4 show the blank tile 16.
        QCOMPARE(tiles(), (std::array<int, 7>{15, 16, 16, 16, 12, 13, 14}));
        for (int slot = 1; slot <= 7; ++slot)
            QVERIFY2(slotShows(slot, tiles()[std::size_t(slot - 1)]), qPrintable(QString::number(slot)));
        // The four figure commands need results, and ResOK is false at start, so they begin
        // disabled.
        for (const char* name : {"GraMnuLev", "GraMnuWav", "GraMnuDen", "GraMnuCmp"})
            QVERIFY2(!act(name)->isEnabled(), name);
        for (const char* name : {"NucMnu", "ParMnu", "CalMnu", "GraMnuSrc", "GraMnuCol", "GraMnuIng", "HlpMnuGui"})
            QVERIFY2(act(name)->isEnabled(), name);
        QVERIFY(!act("GraMnuSrc")->isChecked());
        QVERIFY(!act("GraMnuCol")->isChecked());
        QVERIFY(act("HlpMnuIta")->isChecked());
        QVERIFY(!act("HlpMnuEng")->isChecked());
        // Exactly one shape item is checked, the Woods-Saxon one, matching PotType.
        for (const char* name : {"PotMnuImp", "PotMnuBuc", "PotMnuOsc", "PotMnuTrn"})
            QVERIFY2(!act(name)->isChecked(), name);
        QVERIFY(act("PotMnuSxn")->isChecked());
        QCOMPARE(model->ZPro, 20);
        QCOMPARE(model->NNeu, 20);
        QCOMPARE(model->PotType, Shape::WoodsSaxon);
        QVERIFY(!model->ResOK);
        QVERIFY(!model->SrcShow);
        QVERIFY(!model->UseCol);
        // the letter size of Arial 11 on this screen
        const QFontMetrics fm(QFont(QStringLiteral("Liberation Sans"), 11));
        // ChrW and ChrH must equal the advance of 'A' and the line height of this font as measured
        // on the running screen, so the check holds at any screen resolution.
        QCOMPARE(int(model->ChrW), fm.horizontalAdvance(QLatin1Char('A')));
        QCOMPARE(int(model->ChrH), fm.height());
        QVERIFY(frm->helpFile().endsWith(QLatin1String("/kerno_It")));
        // both grids shown with the four headings of the spin-orbit term
        for (int i = 0; i < 2; ++i) {
            BoundGrid* g = frm->grid(i);
            QVERIFY(g->isVisible());
            // One row means the heading alone: no results yet.
            QCOMPARE(g->rows(), 1);
            QCOMPARE(g->columnCount(), 4);
            QCOMPARE(g->cellText(0, 0), QStringLiteral("l"));
            QCOMPARE(g->cellText(0, 1), QStringLiteral("j"));
            QCOMPARE(g->cellText(0, 2), QStringLiteral("n"));
            QCOMPARE(g->cellText(0, 3), QStringLiteral("E"));
            for (int c = 0; c < 4; ++c)
                QCOMPARE(g->cellAlignment(0, c), Qt::Alignment(Qt::AlignCenter));
        }
        QCOMPARE(frm->calculatePicture()->caption(), QStringLiteral("Calcolo"));
    }

    void menuTreeInOrder()
    {
        QStringList top;
        for (QAction* a : frm->menuBar()->actions())
            top << a->objectName();
        // Top-level order of the menu bar, by object name.
        QCOMPARE(top, (QStringList{"NucMnu", "PotMnu", "ParMnu", "GraMnu", "CalMnu", "HlpMnu"}));
        auto items = [](QAction* menuAction) {
            QStringList names;
            for (QAction* a : menuAction->menu()->actions())
                names << a->objectName();
            return names;
        };
        QCOMPARE(items(act("PotMnu")), (QStringList{"PotMnuImp", "PotMnuBuc", "PotMnuOsc", "PotMnuTrn", "PotMnuSxn"}));
        // The figure menu also holds GraMnuCor and a separator, neither of which appears in
        // MenuNames, so their captions are not checked by the language tests.
        QCOMPARE(items(act("GraMnu")), (QStringList{"GraMnuSrc", "GraMnuLev", "GraMnuWav", "GraMnuDen", "GraMnuCmp",
                                                    "GraMnuCor", "GraMnuSep", "GraMnuCol", "GraMnuIng"}));
        QCOMPARE(items(act("HlpMnu")), (QStringList{"HlpMnuInf", "HlpMnuGui", "HlpMnuSep", "HlpMnuIta", "HlpMnuEng"}));
        QVERIFY(act("GraMnuSep")->isSeparator());
        QVERIFY(act("HlpMnuSep")->isSeparator());
    }

    void gridColumnsFollowTheUnit()
    {
        // Column widths are whole multiples of this unit, rounded: with u = 8 the first three
        // columns are 32, 48 and 32 pixels and the energy column at least 72.
        const double u = frm->columnUnit();
        QVERIFY(u > 5.0);
        BoundGrid* g = frm->grid(0);
        QCOMPARE(g->columnWidth(0), qRound(4 * u));
        QCOMPARE(g->columnWidth(1), qRound(6 * u));
        QCOMPARE(g->columnWidth(2), qRound(4 * u));
        // The energy column is only bounded from below, since it may stretch over room left free
        // in the grid.
        QVERIFY(g->columnWidth(3) >= qRound(9 * u));
        // the two grids stand side by side in the result area, each under its title
        QVERIFY(frm->grid(0)->geometry().right() < frm->grid(1)->geometry().left());
        for (int i = 0; i < 2; ++i) {
            QVERIFY(frm->gridTitleRect(i).bottom() <= frm->grid(i)->geometry().top());
            QVERIFY(frm->resultHeadingRect().bottom() <= frm->gridTitleRect(i).top());
        }
        // The grids begin at least one margin to the right of the model area.
        QVERIFY(frm->grid(0)->geometry().left() >= frm->modelArea().right() + KernoFrm::Margin);
    }

    void gridsGrowWithTheWindow()
    {
        const int before = frm->grid(0)->height();
        frm->resize(frm->width() + 100, frm->height() + 150);
        // The resize reaches the layout through events, so the check is retried until the grid has
        // grown by at least the 150 extra pixels.
        QTRY_VERIFY(frm->grid(0)->height() >= before + 150);
        // QRect::bottom() is top + height - 1, hence the + 1: the grid ends exactly one margin
        // above the bottom of the surface.
        QCOMPARE(frm->grid(0)->geometry().bottom() + 1, frm->surface()->height() - KernoFrm::Margin);
    }

    // ------------------------------------------------------------ languages

    void languageSwitchRenamesEverything()
    {
        // Counts emissions of languageApplied; each real switch must emit it exactly once.
        QSignalSpy applied(frm.get(), &KernoFrm::languageApplied);
        act("HlpMnuEng")->trigger();
        QCOMPARE(applied.count(), 1);
        QCOMPARE(model->LangShown, Language::English);
        QCOMPARE(frm->windowTitle(), QStringLiteral("Kerno Model"));
        for (std::size_t i = 0; i < std::size(MenuNames); ++i)
            QCOMPARE(act(MenuNames[i])->text(), qs(text(MenuTexts[i], 2)));
        // The trailing space is part of the English caption text and must be kept.
        QCOMPARE(act("ParMnu")->text(), QStringLiteral("Potential &Parameters "));
        QCOMPARE(qs(model->CapTxt[5]), QStringLiteral("Protons"));
        // PotTitle is indexed by shape number; 5 is Woods-Saxon.
        QCOMPARE(qs(model->PotTitle[5]), QStringLiteral("Potential: Saxon-Woods"));
        QCOMPARE(frm->calculatePicture()->caption(), QStringLiteral("Calculate"));
        QVERIFY(frm->helpFile().endsWith(QLatin1String("/kerno_En")));
        QVERIFY(act("HlpMnuEng")->isChecked());
        QVERIFY(!act("HlpMnuIta")->isChecked());
        // Qt's own texts back in English
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

        // Switching back must restore every Italian text, proving the switch is not one-way.
        act("HlpMnuIta")->trigger();
        QCOMPARE(applied.count(), 2);
        QCOMPARE(frm->windowTitle(), QStringLiteral("Modello a Particelle Indipendenti"));
        for (std::size_t i = 0; i < std::size(MenuNames); ++i)
            QCOMPARE(act(MenuNames[i])->text(), qs(text(MenuTexts[i], 1)));
        QCOMPARE(qs(model->CapTxt[5]), QStringLiteral("Protoni"));
        QVERIFY(act("HlpMnuIta")->isChecked());
        QVERIFY(!act("HlpMnuEng")->isChecked());
        QCOMPARE(frm->calculatePicture()->caption(), QStringLiteral("Calcolo"));
    }

    void qtDialogsFollowTheLanguage()
    {
        // Italian at start: Qt's standard buttons speak Italian
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
        act("HlpMnuEng")->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        act("HlpMnuIta")->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    }

    void languageInForceDoesNothing_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("item");
        QTest::newRow("Italian again") << 1 << "HlpMnuIta";
        QTest::newRow("English again") << 2 << "HlpMnuEng";
    }
    void languageInForceDoesNothing()
    {
        QFETCH(int, lang);
        QFETCH(QString, item);
        // For the English row the window is first switched to English, so the repeated trigger
        // that follows hits the language already in force.
        if (lang == Language::English)
            act("HlpMnuEng")->trigger();
        // The spy starts after any preparatory switch, so it counts only what the repeated trigger
        // emits.
        QSignalSpy applied(frm.get(), &KernoFrm::languageApplied);
        const QString title = frm->windowTitle();
        frm->menuAction(item)->trigger();
        QCOMPARE(applied.count(), 0);
        QCOMPARE(frm->windowTitle(), title);
        // LangShown is a 16-bit integer field, hence the cast of the row's language number.
        QCOMPARE(model->LangShown, std::int16_t(lang));
        // its check mark stays as it was
        QVERIFY(frm->menuAction(item)->isChecked());
        QCOMPARE(act("HlpMnuIta")->isChecked(), lang == Language::Italian);
        QCOMPARE(act("HlpMnuEng")->isChecked(), lang == Language::English);
    }

    // ------------------------------------------------------------ shapes

    void shapeCommand_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<float>>("defaults");
        // Parameter defaults per shape: both depths and then the radius 4.10. The two oscillators
        // take their depth from oscillatorDepth for 20 protons and 20 neutrons instead of a fixed
        // 60.
        const float r = 4.10f;
        const float osc = float(oscillatorDepth(20, 20));
        // Shapes 1 to 4 each yield a three-column grid, without the j column of the spin-orbit
        // term.
        QTest::newRow("infinite well") << 1 << "PotMnuImp" << 3 << QList<float>{60, 60, r};
        QTest::newRow("finite well") << 2 << "PotMnuBuc" << 3 << QList<float>{60, 60, r};
        QTest::newRow("oscillator") << 3 << "PotMnuOsc" << 3 << QList<float>{osc, osc, r};
        QTest::newRow("truncated oscillator") << 4 << "PotMnuTrn" << 3 << QList<float>{osc, osc, r};
    }
    void shapeCommand()
    {
        QFETCH(int, shape);
        QFETCH(QString, item);
        QFETCH(int, columns);
        QFETCH(QList<float>, defaults);
        // the user's earlier values of that shape are replaced by its defaults
        model->ParTab[1][std::size_t(shape)] = 1.5f;
        frm->menuAction(item)->trigger();
        QCOMPARE(model->PotType, std::int16_t(shape));
        // PotTypeOld keeps the shape that was in force before the command, here the start-up
        // Woods-Saxon.
        QCOMPARE(model->PotTypeOld, Shape::WoodsSaxon);
        for (int s = 1; s <= 5; ++s)
            QCOMPARE(frm->menuAction(QLatin1String(MenuNames[2 + s - 1]))->isChecked(), s == shape);
        for (int p = 1; p <= 3; ++p)
            QCOMPARE(model->ParTab[std::size_t(p)][std::size_t(shape)], defaults[p - 1]);
        if (shape == Shape::Oscillator || shape == Shape::TruncatedOscillator)
            QVERIFY(std::abs(model->ParTab[1][std::size_t(shape)] - 109.975f) < 0.01f);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(frm->grid(i)->columnCount(), columns);
            // With three columns the heading reads l, n, E, so n moves to column 1 and E to column
            // 2.
            QCOMPARE(frm->grid(i)->cellText(0, 1), QStringLiteral("n"));
            QCOMPARE(frm->grid(i)->cellText(0, 2), QStringLiteral("E"));
        }
        // A shape change leaves no results, so the figure commands stay disabled.
        QVERIFY(!act("GraMnuLev")->isEnabled());

        // back to Woods-Saxon: four columns and its own defaults
        act("PotMnuSxn")->trigger();
        QCOMPARE(model->PotType, Shape::WoodsSaxon);
        QVERIFY(act("PotMnuSxn")->isChecked());
        QVERIFY(!frm->menuAction(item)->isChecked());
        QCOMPARE(frm->grid(1)->columnCount(), 4);
        // Woods-Saxon defaults are restored as well: its third parameter 10 and its sixth 0.5.
        QCOMPARE(model->ParTab[3][5], 10.0f);
        QCOMPARE(model->ParTab[6][5], 0.5f);
    }

    void shapeInForceKeepsItsValues()
    {
        // Planted value for Woods-Saxon, the shape in force; picking that shape again must keep it
        // and not reload defaults.
        model->ParTab[1][5] = 42.0f;
        QSignalSpy applied(frm.get(), &KernoFrm::languageApplied);
        act("PotMnuSxn")->trigger();
        QCOMPARE(model->ParTab[1][5], 42.0f);
        QVERIFY(act("PotMnuSxn")->isChecked());
        for (const char* name : {"PotMnuImp", "PotMnuBuc", "PotMnuOsc", "PotMnuTrn"})
            QVERIFY(!act(name)->isChecked());
    }

    void shapeCommandDisablesFigureCommands()
    {
        ModalDriver driver(1);
        act("CalMnu")->trigger();
        // A successful calculation first, so that there are results for the shape change to throw
        // away.
        QVERIFY(model->ResOK);
        QVERIFY(act("GraMnuLev")->isEnabled());
        act("PotMnuBuc")->trigger();
        QVERIFY(!model->ResOK);
        for (const char* name : {"GraMnuLev", "GraMnuWav", "GraMnuDen", "GraMnuCmp"})
            QVERIFY2(!act(name)->isEnabled(), name);
        // and the figure tiles are blank again
        QCOMPARE(tiles()[1], 16);
        QCOMPARE(tiles()[2], 16);
        QCOMPARE(tiles()[3], 16);
        QCOMPARE(frm->grid(0)->rows(), 1);
        // Neither the calculation nor the shape change may open a modal window.
        QCOMPARE(driver.handled(), 0);
    }

    // ------------------------------------------------------------ calculate

    void calculateFillsBothGrids_data()
    {
        QTest::addColumn<bool>("fromPicture");
        QTest::addColumn<bool>("colour");
        QTest::newRow("menu, plain") << false << false;
        QTest::newRow("picture, colour") << true << true;
    }
    void calculateFillsBothGrids()
    {
        QFETCH(bool, fromPicture);
        QFETCH(bool, colour);
        if (colour)
            act("GraMnuCol")->trigger();
        ModalDriver driver(1);
        QSignalSpy finished(frm.get(), &KernoFrm::calculationFinished);
        // Calculate can be started from the menu or by a click inside the calculate picture; both
        // routes must behave alike.
        if (fromPicture)
            QTest::mouseClick(frm->calculatePicture(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 70));
        else
            act("CalMnu")->trigger();
        QCOMPARE(driver.handled(), 0); // no message
        QCOMPARE(finished.count(), 1);
        // The signal's first argument reports success.
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QVERIFY(model->ResOK);
        for (const char* name : {"GraMnuLev", "GraMnuWav", "GraMnuDen", "GraMnuCmp"})
            QVERIFY2(act(name)->isEnabled(), name);
        // Tile formula for slots 2 to 4: index + 7 + 7 * c, with c = -1 in colour. Slot 2 without
        // colour gives 2 + 7 = 9; in colour 2 + 7 - 7 = 2, the colour tiles lying seven below the
        // plain ones.
        const int c = colour ? -1 : 0;
        QCOMPARE(tiles()[1], 2 + 7 + 7 * c);
        QCOMPARE(tiles()[2], 3 + 7 + 7 * c);
        QCOMPARE(tiles()[3], 4 + 7 + 7 * c);
        for (int slot = 2; slot <= 4; ++slot)
            QVERIFY(slotShows(slot, tiles()[std::size_t(slot - 1)]));

        for (int kind = 1; kind <= 2; ++kind) {
            const BoundGrid* g = frm->grid(kind - 1);
            const auto rows = gridRows(g);
            // 40Ca: 20 nucleons of each kind need at least 1s, 1p and 1d-2s
            QVERIFY(rows.size() >= 6);
            // Grid 0 holds the protons (kind 1) and grid 1 the neutrons (kind 2), one row per
            // bound state found.
            QCOMPARE(int(rows.size()), int(results->NStates[std::size_t(kind)]));
            // the first state found is 1s1/2, the deepest one
            QCOMPARE(rows.front(), (QStringList{"0", "1/2", "1", rows.front()[3]}));
            // rows in the order of discovery: by l, then j = l + 1/2 before l - 1/2, then n
            std::set<std::tuple<int, int, int, float>> fromGrid, fromResults;
            // places adds up 2j + 1 over the rows, the number of nucleons each state can hold;
            // 1s1/2 with 2j = 1 holds 2.
            int places = 0;
            // The start key is below any real row, since every l is at least 0.
            std::tuple<int, int, int> previous{-1, 0, 0};
            for (const QStringList& row : rows) {
                QCOMPARE(row.size(), 4);
                const int l = row[0].toInt();
                const int twoJ = row[1].section(QLatin1Char('/'), 0, 0).toInt();
                QVERIFY(row[1].endsWith(QLatin1String("/2")));
                const int n = row[2].toInt();
                bool ok = false;
                const float e = row[3].toFloat(&ok);
                QVERIFY(ok);
                QVERIFY(e < 0.0f);
                QVERIFY(twoJ == 2 * l + 1 || twoJ == 2 * l - 1);
                // Keys must rise strictly. Negating 2j puts j = l + 1/2 first: for l = 1, 2j = 3
                // gives -3, which sorts before -1 for j = 1/2. Equal l and j must then rise in n.
                const std::tuple<int, int, int> key{l, -twoJ, n};
                QVERIFY(key > previous);
                previous = key;
                places += twoJ + 1;
                fromGrid.insert({l, twoJ, n, e});
            }
            QVERIFY(places >= 20);
            // Result arrays are indexed from 1. QNum[kind][1..3][i] must hold l, 2j and n, since
            // they are compared with the grid's l, 2j and n.
            for (int i = 1; i <= results->NStates[std::size_t(kind)]; ++i) {
                const auto& q = results->QNum[std::size_t(kind)];
                const float e = results->EBound[std::size_t(kind)][std::size_t(i)];
                fromResults.insert({q[1][std::size_t(i)], q[2][std::size_t(i)], q[3][std::size_t(i)],
                                    std::round(e * 100.0f) / 100.0f});
            }
            // the grid rounds to two decimals
            std::set<std::tuple<int, int, int, float>> gridRounded;
            // Both sides are rounded to two decimals before the sets are compared, so the check
            // does not depend on the grid printing the exact float.
            for (const auto& [l, j, n, e] : fromGrid)
                gridRounded.insert({l, j, n, std::round(e * 100.0f) / 100.0f});
            QCOMPARE(gridRounded, fromResults);
            for (int r = 1; r < g->rows(); ++r) {
                QCOMPARE(g->cellAlignment(r, 0), Qt::Alignment(Qt::AlignCenter));
                QCOMPARE(g->cellAlignment(r, 1), Qt::Alignment(Qt::AlignCenter));
                QCOMPARE(g->cellAlignment(r, 2), Qt::Alignment(Qt::AlignCenter));
                // The first three columns are centred, while energies are right-aligned so that
                // their decimals line up.
                QCOMPARE(g->cellAlignment(r, 3), Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            }
        }
        // protons are less bound than neutrons in 40Ca (Coulomb)
        QVERIFY(results->EBound[1][1] > results->EBound[2][1]);
    }

    void rowsAppearWhileTheSearchRuns()
    {
        // each state reaches its grid as soon as it is found, one row at a time
        std::array<int, 2> insertions{};
        // duringSearch counts insertions that happen while calculating() is still true, which
        // proves rows arrive before the search ends.
        std::array<int, 2> duringSearch{};
        QList<int> order;
        for (int i = 0; i < 2; ++i)
            connect(frm->grid(i)->model(), &QAbstractItemModel::rowsInserted, this,
                    [&, i](const QModelIndex&, int first, int last) {
                        // Every insertion must add a single row, first == last.
                        QCOMPARE(last, first);
                        ++insertions[std::size_t(i)];
                        order << i;
                        // The lambda captures the counters by reference; they outlive the
                        // calculation, which runs to its end inside trigger().
                        duringSearch[std::size_t(i)] += frm->calculating() ? 1 : 0;
                    });
        ModalDriver driver(1);
        act("CalMnu")->trigger();
        for (int i = 0; i < 2; ++i) {
            // Every row after the heading came through its own insertion.
            QCOMPARE(insertions[std::size_t(i)], frm->grid(i)->rows() - 1);
            QCOMPARE(duringSearch[std::size_t(i)], insertions[std::size_t(i)]);
        }
        // protons first: the first neutron row comes after the last proton row
        QVERIFY(insertions[0] > 0 && insertions[1] > 0);
        // order records the grid of each insertion, so being sorted means every 0 (proton) comes
        // before every 1 (neutron).
        QVERIFY(std::is_sorted(order.begin(), order.end()));
    }

    void searchHooksReachAnAttachedDisplay()
    {
        // A display that counts what it is shown and stops after the first (l, j).
        struct CountingDisplay : SearchObserver {
            // Counters filled by the observer hooks during the search.
            int started = 0, trials = 0, accepted = 0, pauses = 0;
            void partialWaveStarted(const SolverWork&, std::int16_t, double) override { ++started; }
            void trialSolution(const SolverWork&, double, bool isAccepted, bool) override
            {
                ++trials;
                accepted += isAccepted ? 1 : 0;
            }
            PauseAnswer partialWaveDone(std::int16_t, std::int16_t, double) override
            {
                ++pauses;
                // Returning StopDisplaying after the first partial wave ends the display; the
                // search itself goes on to its results.
                return PauseAnswer::StopDisplaying;
            }
        } display;

        act("GraMnuSrc")->trigger();
        QVERIFY(model->SrcShow);
        // Detaching the window's own display leaves nothing to show on, so the calculation reports
        // that it is not displaying the search even with SrcShow set.
        QVERIFY(frm->searchDisplay() != nullptr); // the window's own display is attached from the start
        frm->setSearchDisplay(nullptr);
        QVERIFY(!static_cast<SearchObserver&>(*frm->calculation()).displayingSearch()); // nothing to show it on: plain scan
        // Attaching the counting display turns displaying back on.
        frm->setSearchDisplay(&display);
        QVERIFY(static_cast<SearchObserver&>(*frm->calculation()).displayingSearch());
        {
            ModalDriver driver(1);
            act("CalMnu")->trigger();
        }
        // The display is detached before the local object goes out of scope.
        frm->setSearchDisplay(nullptr);
        QVERIFY(model->ResOK);
        // Only one partial wave is displayed, since the observer stops the display at its first
        // pause.
        QCOMPARE(display.started, 1);
        QCOMPARE(display.pauses, 1);
        QVERIFY(display.trials > 0);
        QCOMPARE(display.accepted, 2); // 1s1/2 and 2s1/2 of the 40Ca protons
        // Stopping the display also clears SrcShow, unchecks its menu item and returns slot 1 to
        // tile 15, its tile with search off.
        QVERIFY(!model->SrcShow);      // "Exit" leaves the rest of the search undisplayed
        QVERIFY(!act("GraMnuSrc")->isChecked());
        QCOMPARE(int(model->BarTile[1]), 15);
    }

    void confirmedDialogsClearTheResults_data()
    {
        QTest::addColumn<bool>("defaultsRefilled");
        QTest::newRow("same mass number") << false;
        QTest::newRow("defaults refilled") << true;
    }
    void confirmedDialogsClearTheResults()
    {
        QFETCH(bool, defaultsRefilled);
        {
            ModalDriver driver(1);
            act("CalMnu")->trigger();
        }
        QVERIFY(model->ResOK);
        // a confirmed dialog writes the model and clears ResOK
        model->ResOK = false;
        emit frm->inputDialog()->applied(defaultsRefilled);
        // the figure tiles go blank and the grids lose their rows ...
        QCOMPARE(tiles()[1], 16);
        QCOMPARE(tiles()[3], 16);
        QCOMPARE(frm->grid(0)->rows(), 1);
        QCOMPARE(frm->grid(1)->rows(), 1);
        // ... while the menu items stay enabled unless the default rule ran
        for (const char* name : {"GraMnuLev", "GraMnuWav", "GraMnuDen", "GraMnuCmp"})
            QCOMPARE(act(name)->isEnabled(), !defaultsRefilled);
        // and the commands do nothing either way
        ModalDriver driver(1);
        act("GraMnuLev")->trigger();
        act("GraMnuWav")->trigger();
        act("GraMnuDen")->trigger();
        act("GraMnuCmp")->trigger();
        QCOMPARE(driver.handled(), 0);
    }

    void surfaceIsInertWhileTheValueDialogIsOpen_data()
    {
        QTest::addColumn<int>("area");
        // Hot areas 6, 7 and 10 are tool-bar slots 2, 3 and 6; area 3 is the parameter panel.
        QTest::newRow("levels tile") << 6;
        QTest::newRow("waves tile") << 7;
        QTest::newRow("parameter panel") << 3;
        QTest::newRow("zoom tile") << 10;
    }
    void surfaceIsInertWhileTheValueDialogIsOpen()
    {
        // the dialog keeps the main window for itself: a click on a tile or
        // a panel opens no figure and no other dialog
        QFETCH(int, area);
        ModalDriver driver(1);
        act("CalMnu")->trigger();
        QVERIFY(model->ResOK);
        act("NucMnu")->trigger();
        QVERIFY(frm->inputDialog()->isVisible());
        // While the value dialog is open the main window is disabled.
        QVERIFY(!frm->isEnabled());
        const HotRect h = frm->hotArea(area);
        // The area must exist, or the click would prove nothing.
        QVERIFY(!h.isEmpty());
        QTest::mouseClick(frm->surface(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((h.left + h.right) / 2, (h.top + h.bottom) / 2));
        // Pending events are processed so that any reaction to the click would have happened
        // before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(driver.handled(), 0);
        for (FigureKind kind : {FigureKind::Levels, FigureKind::Waves})
            QVERIFY(!frm->figures()->window(kind));
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(frm->inputDialog()->isVisible());
        // The dialog title is the caption of the nucleus item with its '&' mnemonic marker
        // removed.
        QCOMPARE(frm->inputDialog()->windowTitle(), qs(text(Txt::NucMnu, model->Lang)).remove(QLatin1Char('&')));
        frm->inputDialog()->close();
    }

    void closingTheMainWindowClosesTheOthers()
    {
        act("NucMnu")->trigger();
        QVERIFY(frm->inputDialog()->isVisible());
        QSignalSpy closing(frm.get(), &KernoFrm::closing);
        frm->close();
        QCOMPARE(closing.count(), 1);
        // Retried, since the dialog may be hidden through events after the main window closes.
        QTRY_VERIFY(!frm->inputDialog()->isVisible());
    }

    void waveFunctionsOpenAtTheirZoomFactor()
    {
        ModalDriver driver(1);
        act("CalMnu")->trigger();
        QVERIFY(model->ResOK);
        // A zoom factor of 2 is set for the wave figure before it opens.
        model->ZoomFct[2] = 2.0f;
        act("GraMnuWav")->trigger();
        GralFrm* w = frm->figures()->window(FigureKind::Waves);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // The title names the nucleus and the six Woods-Saxon parameters in order, with the radius
        // and the last parameter printed to two decimals.
        QCOMPARE(w->windowTitle(), QStringLiteral("Funzioni d'Onda (40Ca, Saxon-Woods 60 / 60 / 10 / 10 / 4.10 / 0.50)"));
        // The figure's text factor is 1.0 even though ZoomFct[2] was set to 2.
        QCOMPARE(w->gral().TextFact(), 1.0f); // the page at full size
        // the proton lobes are filled grey, the page around them stays white
        const QImage& im = w->surface().picture();
        int grey = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                grey += (im.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0;
        // At least one pixel in fifty must be grey: on a 600 by 400 picture that is 4800 pixels.
        QVERIFY2(grey > im.width() * im.height() / 50, qPrintable(QString::number(grey)));
        // A pixel near the top-left corner must be white.
        QCOMPARE(im.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(driver.handled(), 0);
    }

    // After a calculation both tables are read from their first row, with no
    // row picked out, however many rows the search appended below the view.
    void calculationLeavesGridsAtTheirFirstRow_data()
    {
        QTest::addColumn<int>("Z");
        QTest::addColumn<int>("N");
        QTest::newRow("208Pb: longer than the view") << 82 << 126;
        QTest::newRow("16O: fits") << 8 << 8;
    }
    void calculationLeavesGridsAtTheirFirstRow()
    {
        QFETCH(int, Z);
        QFETCH(int, N);
        // The nucleus is changed in the model and the window refreshed before the calculation.
        applyNucleus(*model, Z, N);
        frm->KernoFrmRefresh();
        ModalDriver driver(1);
        act("CalMnu")->trigger();
        QCOMPARE(driver.handled(), 0);
        QVERIFY(model->ResOK);
        bool someScrolled = false;
        for (int i = 0; i < 2; ++i) {
            BoundGrid* g = frm->grid(i);
            QVERIFY(g->rows() > 1);
            // Tracks whether any grid has more rows than fit in its view.
            someScrolled = someScrolled || g->verticalScrollBar()->maximum() > 0;
            QCOMPARE(g->verticalScrollBar()->value(), 0);
            // The first row is at the top of the view, the scroll bar is at 0, and no row is
            // selected or current.
            QCOMPARE(g->rowAt(0), 0);
            QVERIFY(g->selectedItems().isEmpty());
            QVERIFY(!g->currentIndex().isValid());
        }
        // For 208Pb at least one grid must overflow its view, so the scroll position checked above
        // had room to move.
        if (Z == 82)
            QVERIFY(someScrolled); // the case is only worth its name if the rows overflow
    }

    void calculateWithoutSpinOrbitHasThreeColumns()
    {
        // With the third and fourth parameters zero the model reports no spin-orbit term, and the
        // grids lose their j column.
        applyParameters(*model, {60, 60, 0, 0, 4.1, 0.5});
        QVERIFY(!model->SpinOrb);
        ModalDriver driver(1);
        act("CalMnu")->trigger();
        QVERIFY(model->ResOK);
        for (int i = 0; i < 2; ++i) {
            const BoundGrid* g = frm->grid(i);
            QCOMPARE(g->columnCount(), 3);
            QCOMPARE(g->cellText(0, 1), QStringLiteral("n"));
            const auto rows = gridRows(g);
            QVERIFY(!rows.empty());
            // Only l and n are checked, since the energy of the first row varies; for three
            // columns these are l = 0 and n = 1.
            QCOMPARE(rows.front().mid(0, 2), (QStringList{"0", "1"}));
            QCOMPARE(g->cellAlignment(1, 2), Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
    }

    void failingCalculateShowsMessage3_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("button");
        // The message text differs per language, and so does the one button, whose '&' is its
        // mnemonic.
        QTest::newRow("Italian") << 1 << "Ricerca degli Stati Legati" << "Il Potenziale NON può Accomodare 20 Protoni"
                                 << "&Continua";
        QTest::newRow("English") << 2 << "Bound State Search" << "The Potential Cannot Accommodate 20 Protons"
                                 << "&Continue";
    }
    void failingCalculateShowsMessage3()
    {
        QFETCH(int, lang);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, button);
        if (lang == Language::English)
            act("HlpMnuEng")->trigger();
        // a successful calculation first, so that there is something to lose
        {
            // The first ModalDriver lives only in this block, so the driver below counts only the
            // failing run.
            ModalDriver none(1);
            act("CalMnu")->trigger();
            QVERIFY(model->ResOK);
            QVERIFY(frm->grid(0)->rows() > 1);
        }
        // a shallow well holds fewer than 20 protons
        applyParameters(*model, {1, 1, 1, 1, 4.1, 0.5});
        QStringList shownText;
        int picture = 0;
        bool ownerDisabled = false;
        // The callback runs while the message box is up and records its lines, its picture number
        // and whether it is the active modal window.
        ModalDriver driver(1, [&](QWidget*) {
            for (const auto& line : FrmMsg::instance().printedLines())
                shownText << line.text;
            picture = FrmMsg::instance().pictureShown();
            ownerDisabled = QApplication::activeModalWidget() == &FrmMsg::instance() && FrmMsg::instance().isModal();
        });
        QSignalSpy finished(frm.get(), &KernoFrm::calculationFinished);
        act("CalMnu")->trigger();
        // Exactly one message appears.
        QCOMPARE(driver.handled(), 1);
        QCOMPARE(driver.lastTitle(), title);
        QCOMPARE(shownText.join(QLatin1Char(' ')), message);
        QCOMPARE(driver.lastButtons(), QStringList{button});
        // The failure message shows picture 2.
        QCOMPARE(picture, 2);
        QVERIFY(ownerDisabled);
        QCOMPARE(finished.count(), 1);
        // calculationFinished is still emitted once, with false as its first argument.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!model->ResOK);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(frm->grid(i)->rows(), 1);
            // The grids go back to heading only, still with four columns, since the shape has not
            // changed.
            QCOMPARE(frm->grid(i)->columnCount(), 4);
        }
        QCOMPARE(tiles()[1], 16);
        QCOMPARE(tiles()[2], 16);
        QCOMPARE(tiles()[3], 16);
        for (int slot = 2; slot <= 4; ++slot)
            QVERIFY(slotShows(slot, 16));
        // the figure commands do nothing now, whatever their menu state
        act("GraMnuLev")->trigger();
        QCOMPARE(driver.handled(), 1);
    }

    // ------------------------------------------------------------ tool bar

    void tileFormulas_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("results");
        QTest::addColumn<QList<int>>("expected");
        // Tile rules per slot. Slot 1: 15 with search off, else 8 plain or 1 in colour. Slots 2 to
        // 4: 16 without results, else 9 to 11 plain or 2 to 4 in colour. Slots 5 and 6: 12 and 13
        // plain, 5 and 6 in colour. Slot 7: always 14.
        QTest::newRow("plain") << false << false << false << QList<int>{15, 16, 16, 16, 12, 13, 14};
        QTest::newRow("colour") << false << true << false << QList<int>{15, 16, 16, 16, 5, 6, 14};
        QTest::newRow("search, plain") << true << false << false << QList<int>{8, 16, 16, 16, 12, 13, 14};
        QTest::newRow("search, colour") << true << true << false << QList<int>{1, 16, 16, 16, 5, 6, 14};
        QTest::newRow("plain, results") << false << false << true << QList<int>{15, 9, 10, 11, 12, 13, 14};
        QTest::newRow("colour, results") << false << true << true << QList<int>{15, 2, 3, 4, 5, 6, 14};
        QTest::newRow("search, plain, results") << true << false << true << QList<int>{8, 9, 10, 11, 12, 13, 14};
        QTest::newRow("search, colour, results") << true << true << true << QList<int>{1, 2, 3, 4, 5, 6, 14};
    }
    void tileFormulas()
    {
        QFETCH(bool, search);
        QFETCH(bool, colour);
        QFETCH(bool, results);
        QFETCH(QList<int>, expected);
        // The calculation runs first, before either switch, so results are present while the
        // switches are set.
        if (results) {
            ModalDriver driver(1);
            act("CalMnu")->trigger();
            QVERIFY(model->ResOK);
        }
        if (search)
            act("GraMnuSrc")->trigger();
        if (colour)
            act("GraMnuCol")->trigger();
        QCOMPARE(model->SrcShow, search);
        QCOMPARE(model->UseCol, colour);
        QCOMPARE(act("GraMnuSrc")->isChecked(), search);
        QCOMPARE(act("GraMnuCol")->isChecked(), colour);
        for (int slot = 1; slot <= 7; ++slot) {
            // Both the stored tile number and the drawn tile must match.
            QCOMPARE(int(model->BarTile[std::size_t(slot)]), expected[slot - 1]);
            QVERIFY2(slotShows(slot, expected[slot - 1]), qPrintable(QString::number(slot)));
        }
        // the same in the other order of the two switches, and after a redraw
        if (search)
            act("GraMnuSrc")->trigger();
        if (colour)
            act("GraMnuCol")->trigger();
        if (colour)
            act("GraMnuCol")->trigger();
        if (search)
            act("GraMnuSrc")->trigger();
        frm->KernoFrmRefresh();
        for (int slot = 1; slot <= 7; ++slot)
            QCOMPARE(int(model->BarTile[std::size_t(slot)]), expected[slot - 1]);
    }

    void searchOffShowsTile15WhateverTheColour()
    {
        act("GraMnuCol")->trigger();
        act("GraMnuSrc")->trigger();
        // With colour on, search on shows tile 1.
        QCOMPARE(int(model->BarTile[1]), 1);
        act("GraMnuSrc")->trigger();
        // With search off slot 1 shows 15 whatever the colour; there is no colour form of that
        // tile.
        QCOMPARE(int(model->BarTile[1]), 15);
        QVERIFY(slotShows(1, 15));
    }

    void toolBarSlotsFormAnL()
    {
        const int M = KernoFrm::Margin, W = KernoFrm::TileSize;
        // Slots 1 to 4 run down from (M, M) one tile at a time, and slots 5 to 7 run right along
        // the row of slot 4. With M = 10 and W = 50, slot 4 is at (10, 160) and slot 7 at (160,
        // 160).
        const QPoint corners[] = {{M, M}, {M, M + W}, {M, M + 2 * W}, {M, M + 3 * W},
                                  {M + W, M + 3 * W}, {M + 2 * W, M + 3 * W}, {M + 3 * W, M + 3 * W}};
        for (int slot = 1; slot <= 7; ++slot) {
            const HotRect h = frm->hotArea(slot + 4);
            QCOMPARE(QPoint(h.left, h.top), corners[slot - 1]);
            QCOMPARE(h.right - h.left, W);
            QCOMPARE(h.bottom - h.top, W);
        }
        // Hot area 4 lies between the panels (1 to 3) and the slots (5 to 11) and is empty.
        QVERIFY(frm->hotArea(4).isEmpty());
        // the calculate picture lies in the crook of the L
        const QRect image = frm->calculatePicture()->geometry();
        // The picture starts right of the slot column and ends above the row of slots 5 to 7.
        QVERIFY(image.left() >= M + W);
        QVERIFY(image.bottom() < M + 3 * W);
    }

    // ------------------------------------------------------------ size and tooltips

    // At its minimum size the window shows everything whole, in either
    // language and for every shape: the panels, the grid titles, every column.
    void minimumSizeCutsNothing_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("shape");
        QTest::newRow("Italian, Woods-Saxon") << 1 << 5;
        QTest::newRow("English, Woods-Saxon") << 2 << 5;
        QTest::newRow("English, truncated oscillator") << 2 << 4;
        QTest::newRow("Italian, infinite well") << 1 << 1;
    }
    void minimumSizeCutsNothing()
    {
        QFETCH(int, lang);
        QFETCH(int, shape);
        // Language and shape are set by direct calls instead of menu actions.
        frm->languageCommand(lang);
        frm->shapeCommand(shape);
        frm->resize(frm->minimumSize());
        QCOMPARE(frm->size(), frm->minimumSize());
        // The minimum width also leaves room for the whole menu bar.
        QVERIFY(frm->minimumWidth() >= frm->menuBar()->sizeHint().width());
        // A short wait lets the resize and layout events be processed.
        QTest::qWait(20);
        const QRect surface = frm->surface()->rect();
        QCOMPARE(frm->surface()->size(), frm->surfaceMinimumSize());
        // the whole surface is in view: no scroll bars
        QVERIFY(frm->surface()->visibleRegion().boundingRect() == surface);
        for (int n = 1; n <= 3; ++n) {
            const HotRect h = frm->hotArea(n);
            QVERIFY2(!h.isEmpty() && surface.contains(QRect(h.left, h.top, h.right - h.left, h.bottom - h.top)),
                     qPrintable(QString("panel %1").arg(n)));
        }
        for (int slot = 1; slot <= 7; ++slot) {
            const HotRect h = frm->hotArea(slot + 4);
            QVERIFY(surface.contains(QRect(h.left, h.top, h.right - h.left, h.bottom - h.top)));
        }
        QVERIFY(surface.contains(frm->calculatePicture()->geometry()));
        QFont titleFont = frm->surface()->font();
        titleFont.setBold(true);
        for (int i = 0; i < 2; ++i) {
            BoundGrid* g = frm->grid(i);
            QVERIFY(surface.contains(g->geometry()));
            // the columns (23 units; the energy column stretches over the room
            // of an absent scroll bar) fit beside a scroll bar, and the widest
            // energy fits its column
            QVERIFY(int(std::lround(23 * g->columnUnit())) + g->chromeWidth() <= g->width() + 1);
            const QFontMetrics fm(g->font());
            // "-0000.00" stands for the widest energy text, four digits before the point and a
            // sign, and must fit the last column.
            QVERIFY(fm.horizontalAdvance(QStringLiteral("-0000.00")) < g->columnWidth(g->columnCount() - 1));
            // the grid's title and the heading of the result area fit their rectangles
            QVERIFY(surface.contains(frm->gridTitleRect(i)));
            // Grid 0 is titled with CapTxt[5] and grid 1 with CapTxt[4]; each title in bold must
            // fit its rectangle.
            QVERIFY(QFontMetrics(titleFont).horizontalAdvance(qs(model->CapTxt[i == 0 ? 5 : 4])) <=
                    frm->gridTitleRect(i).width());
            // at least a few rows are in view under the heading
            QVERIFY(g->viewport()->height() >= 5 * g->verticalHeader()->defaultSectionSize());
        }
        QVERIFY(surface.contains(frm->resultHeadingRect()));
    }

    // Made smaller than its minimum (a desktop that ignores the minimum, a
    // small screen) the window scrolls its surface instead of cutting it.
    void smallerThanMinimumScrolls()
    {
        const QSize minimum = frm->surfaceMinimumSize();
        // The minimum size is lifted so the window can be made smaller than the surface needs.
        frm->setMinimumSize(0, 0);
        frm->resize(minimum.width() * 2 / 3, minimum.height() * 2 / 3);
        QTest::qWait(20);
        // The surface keeps its minimum size, and the scroll area around it shows scroll bars
        // instead.
        QCOMPARE(frm->surface()->size(), minimum);
        auto* area = frm->findChild<QScrollArea*>();
        QVERIFY(area);
        QVERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        // Both scroll bars are moved to their ends so the bottom-right corner of the surface comes
        // into view.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        // the far corner of the grids comes into view
        const BoundGrid* g = frm->grid(1);
        // The last pixel of grid 1 is mapped into surface coordinates and must lie in the visible
        // region.
        const QPoint corner = g->mapTo(frm->surface(), QPoint(g->width() - 1, g->height() - 1));
        QVERIFY(frm->surface()->visibleRegion().contains(corner));
    }

    void toolTipsOfTheSlots_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<bool>("results");
        QTest::newRow("Italian, no results") << 1 << false;
        QTest::newRow("English, no results") << 2 << false;
        QTest::newRow("English, after a calculation") << 2 << true;
    }
    void toolTipsOfTheSlots()
    {
        QFETCH(int, lang);
        QFETCH(bool, results);
        frm->languageCommand(lang);
        if (results) {
            ModalDriver driver(1);
            act("CalMnu")->trigger();
            QVERIFY(model->ResOK);
        }
        // Tip keys in slot order, slot 1 to 7.
        const Txt tips[] = {Txt::TipSrc, Txt::TipLev, Txt::TipWav, Txt::TipDen, Txt::TipCol, Txt::TipIng, Txt::TipHlp};
        QSet<QString> seen;
        for (int slot = 1; slot <= 7; ++slot) {
            const QString tip = frm->toolTipAt(centre(frm->hotArea(slot + 4)));
            QVERIFY(tip.startsWith(qs(text(tips[slot - 1], std::int16_t(lang)))));
            // Slots 2 to 4 need results; without them their tip also carries the "needs results"
            // text.
            const bool waits = slot >= 2 && slot <= 4 && !results;
            QCOMPARE(tip.contains(qs(text(Txt::TipNeedsResults, std::int16_t(lang)))), waits);
            seen.insert(tip);
        }
        // The seven tips all differ.
        QCOMPARE(seen.size(), 7);
        // outside the tool bar there is none
        QVERIFY(frm->toolTipAt(centre(frm->hotArea(1))).isEmpty());
        QVERIFY(frm->toolTipAt(QPoint(2, 2)).isEmpty());

        // the platform's tooltip event shows it, and it follows the language switch
        const QPoint at = centre(frm->hotArea(6 + 4));
        QHelpEvent help(QEvent::ToolTip, at, frm->surface()->mapToGlobal(at));
        QApplication::sendEvent(frm->surface(), &help);
        // Retried, since the tooltip appears through the event loop.
        QTRY_COMPARE(QToolTip::text(), qs(text(Txt::TipIng, std::int16_t(lang))));
        // The language is switched to the other one and the same event is sent again; the tip must
        // now be in the new language.
        frm->languageCommand(lang == 1 ? 2 : 1);
        QApplication::sendEvent(frm->surface(), &help);
        QTRY_COMPARE(QToolTip::text(), qs(text(Txt::TipIng, std::int16_t(lang == 1 ? 2 : 1))));
        // The tip is hidden so it does not remain on screen into the next test.
        QToolTip::hideText();
    }

    // ------------------------------------------------------------ hot areas

    void hotAreaPresses_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<int>("modalWindows");
        // Presses on slots 1 and 5 toggle search and colour. Slots 2 to 4 do nothing without
        // results, slot 6 opens one modal window, and slot 7 opens help without one.
        QTest::newRow("slot 1: search display") << 1 << true << false << 0;
        QTest::newRow("slot 5: colour") << 5 << false << true << 0;
        QTest::newRow("slot 2: levels, no results") << 2 << false << false << 0;
        QTest::newRow("slot 3: waves, no results") << 3 << false << false << 0;
        QTest::newRow("slot 4: density, no results") << 4 << false << false << 0;
        QTest::newRow("slot 6: zoom dialog") << 6 << false << false << 1;
        QTest::newRow("slot 7: help") << 7 << false << false << 0;
    }
    void hotAreaPresses()
    {
        QFETCH(int, slot);
        QFETCH(bool, search);
        QFETCH(bool, colour);
        QFETCH(int, modalWindows);
        ModalDriver driver(1);
        // Slot s is hot area s + 4.
        pressAt(centre(frm->hotArea(slot + 4)));
        QCOMPARE(model->SrcShow, search);
        QCOMPARE(act("GraMnuSrc")->isChecked(), search);
        QCOMPARE(model->UseCol, colour);
        QCOMPARE(act("GraMnuCol")->isChecked(), colour);
        QCOMPARE(driver.handled(), modalWindows);
        // No press on a slot computes anything.
        QVERIFY(!model->ResOK);
        // a second press switches back
        pressAt(centre(frm->hotArea(slot + 4)));
        QVERIFY(!model->SrcShow);
        QVERIFY(!model->UseCol);
        // The second press toggles search and colour back off, and slot 6 opens its window again,
        // doubling the count.
        QCOMPARE(driver.handled(), 2 * modalWindows);
    }

    void panelPressesOpenTheDialogs_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("inpMode");
        QTest::addColumn<int>("values");
        // Area 1 opens the dialog in input mode 1 with two values, and area 3 in mode 3 with six
        // values, one per Woods-Saxon parameter.
        QTest::newRow("nucleus") << 1 << 1 << 2;
        QTest::newRow("parameters") << 3 << 3 << 6;
    }
    void panelPressesOpenTheDialogs()
    {
        QFETCH(int, area);
        QFETCH(int, inpMode);
        QFETCH(int, values);
        pressAt(centre(frm->hotArea(area)));
        QVERIFY(frm->inputDialog()->isOpen());
        QCOMPARE(int(model->InpMode), inpMode);
        QCOMPARE(frm->inputDialog()->valueCount(), values);
        QVERIFY(!frm->isEnabled());
        frm->inputDialog()->cancel();
        // Retried, since the window is re-enabled after the dialog closes through events.
        QTRY_VERIFY(frm->isEnabled());
    }

    void modelDisplayPanelsAreHotAreas()
    {
        const QRect area = frm->modelArea();
        int previousBottom = area.top();
        for (int n = 1; n <= 3; ++n) {
            const HotRect h = frm->hotArea(n);
            QVERIFY2(!h.isEmpty(), qPrintable(QString::number(n)));
            // inside the model area, nucleus above shape above parameters
            QVERIFY(h.left >= area.left() && h.right <= area.left() + area.width());
            // Each panel starts at or below the bottom of the one before, so they are stacked
            // without overlap.
            QVERIFY(h.top >= previousBottom);
            previousBottom = h.bottom;
        }
        // shape 2 has three parameters: a smaller panel 3 than Woods-Saxon's six
        const int sixHigh = frm->hotArea(3).bottom - frm->hotArea(3).top;
        act("PotMnuBuc")->trigger();
        const int threeHigh = frm->hotArea(3).bottom - frm->hotArea(3).top;
        QVERIFY(threeHigh > 0);
        QVERIFY(threeHigh <= sixHigh);
    }

    void edgesOfHotAreasAreOutside_data()
    {
        QTest::addColumn<QPoint>("point");
        const int M = KernoFrm::Margin, W = KernoFrm::TileSize;
        // A point exactly on the left, top or right edge of a slot, or on the edge shared by two
        // slots, is in no hot area; 25 pixels places the point part way along that edge.
        QTest::newRow("left edge of slot 1") << QPoint(M, M + 25);
        QTest::newRow("top edge of slot 1") << QPoint(M + 25, M);
        QTest::newRow("edge between slots 1 and 2") << QPoint(M + 25, M + W);
        QTest::newRow("right edge of slot 1") << QPoint(M + W, M + 25);
        QTest::newRow("edge between slots 4 and 5") << QPoint(M + W, M + 3 * W + 25);
        QTest::newRow("outside everything") << QPoint(M + 300, M + 300);
    }
    void edgesOfHotAreasAreOutside()
    {
        QFETCH(QPoint, point);
        // hotAreaAt returns 0 outside every area, and a press there toggles nothing.
        QCOMPARE(frm->hotAreaAt(point), 0);
        pressAt(point);
        QVERIFY(!model->SrcShow);
        QVERIFY(!model->UseCol);
        // one pixel inside slot 1 is inside
        const int M = KernoFrm::Margin;
        // One pixel in from the top-left corner of slot 1 is inside it, hot area 5.
        QCOMPARE(frm->hotAreaAt(QPoint(M + 1, M + 1)), 5);
    }

    void helpMenuOpensTheContents()
    {
        // the help is part of the program: no message, its own window at topic 10
        ModalDriver driver(1);
        act("HlpMnuGui")->trigger();
        QCOMPARE(driver.handled(), 0);
        QVERIFY(frm->helpWindow());
        QVERIFY(frm->helpWindow()->isVisible());
        // The help window opens at anchor "h10".
        QCOMPARE(frm->helpWindow()->currentAnchor(), QStringLiteral("h10"));
    }

    void figureSlotsWorkOnlyWithResults()
    {
        // without results the figure commands do nothing: no window, no message
        ModalDriver driver(1);
        for (int slot = 2; slot <= 4; ++slot)
            pressAt(centre(frm->hotArea(slot + 4)));
        QCOMPARE(driver.handled(), 0);
        const auto windows = QApplication::topLevelWidgets();
        // Only the main window may be visible afterwards.
        QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }), 1);
    }

    void picturePressCalculatesButAreaFourNever()
    {
        ModalDriver driver(1);
        // hot area 4 stays empty: no point of the window is inside it
        for (int x = 0; x < frm->surface()->width(); x += 7)
            for (int y = 0; y < frm->surface()->height(); y += 7)
                QVERIFY(!frm->hotArea(4).contains(QPoint(x, y)));
        // A point inside no hot area; pressing it must not calculate.
        const QPoint nowhere(KernoFrm::Margin + 420, KernoFrm::Margin + 300);
        QCOMPARE(frm->hotAreaAt(nowhere), 0);
        pressAt(nowhere);
        QVERIFY(!model->ResOK);
        QCOMPARE(frm->grid(0)->rows(), 1);
        // A click inside the calculate picture runs the calculation and fills grid 0.
        QTest::mouseClick(frm->calculatePicture(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY(model->ResOK);
        QVERIFY(frm->grid(0)->rows() > 1);
    }

    void modelDisplayRecordsHotAreas()
    {
        QRect seenArea;
        int calls = 0;
        // The hook stands in for the drawing of the model panels: it draws one rectangle and
        // records three hot areas at fixed offsets from the area it is given.
        frm->setModelDisplayHook([&](QPainter& p, const QRect& area) {
            ++calls;
            seenArea = area;
            const QRect nucleus(area.left(), area.top(), 200, 40);
            const QRect shape(area.left(), area.top() + 50, 300, 40);
            const QRect params(area.left(), area.top() + 100, 300, 120);
            p.drawRect(nucleus);
            frm->setHotArea(1, nucleus);
            frm->setHotArea(2, shape);
            frm->setHotArea(3, params);
        });
        frm->KernoFrmRefresh();
        // One refresh calls the hook exactly once.
        QCOMPARE(calls, 1);
        QCOMPARE(seenArea, frm->modelArea());
        QCOMPARE(seenArea.left(), KernoFrm::Margin);
        // The model area starts one margin in from the left and 220 pixels below the top margin,
        // and ends one margin above the bottom of the surface.
        QCOMPARE(seenArea.top(), KernoFrm::Margin + 220);
        QCOMPARE(seenArea.bottom() + 1, frm->surface()->height() - KernoFrm::Margin);
        QCOMPARE(frm->hotArea(1).left, seenArea.left());
        QCOMPARE(frm->hotArea(2).top, seenArea.top() + 50);

        // area 2 opens the shape menu at the pointer
        pressAt(centre(frm->hotArea(2)));
        // Retried, since the menu opens through the event loop; it is closed so it does not stay
        // open.
        QTRY_VERIFY(frm->shapeMenu()->isVisible());
        frm->shapeMenu()->close();

        // a refresh without the panels leaves areas 1 to 3 empty
        frm->setModelDisplayHook({});
        frm->KernoFrmRefresh();
        for (int n = 1; n <= 3; ++n)
            QVERIFY(frm->hotArea(n).isEmpty());
    }

    void helpContextFollowsTheMouse_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("context");
        // Help context per hot area: 220, 230 and 240 for the panels, 340 to 390 in steps of 10
        // for slots 1 to 6 (areas 5 to 10), and 0 for the help slot.
        QTest::newRow("nucleus") << 1 << 220;
        QTest::newRow("shape") << 2 << 230;
        QTest::newRow("parameters") << 3 << 240;
        QTest::newRow("search") << 5 << 340;
        QTest::newRow("levels") << 6 << 350;
        QTest::newRow("waves") << 7 << 360;
        QTest::newRow("density") << 8 << 370;
        QTest::newRow("colour") << 9 << 380;
        QTest::newRow("zoom") << 10 << 390;
        QTest::newRow("help") << 11 << 0;
    }
    void helpContextFollowsTheMouse()
    {
        QFETCH(int, area);
        QFETCH(int, context);
        // Three stacked panels are recorded so that areas 1 to 3 exist for the mouse to reach.
        frm->setModelDisplayHook([this](QPainter&, const QRect& a) {
            frm->setHotArea(1, QRect(a.left(), a.top(), 100, 30));
            frm->setHotArea(2, QRect(a.left(), a.top() + 40, 100, 30));
            frm->setHotArea(3, QRect(a.left(), a.top() + 80, 100, 30));
        });
        frm->KernoFrmRefresh();
        moveTo(frm->calculatePicture(), QPoint(30, 30));
        // Over the calculate picture the context is 250.
        QCOMPARE(frm->helpContext(), 250);
        moveTo(frm->surface(), centre(frm->hotArea(area)));
        QCOMPARE(frm->helpContext(), context);
        // The same number is exposed as the window's "helpContext" property.
        QCOMPARE(frm->property("helpContext").toInt(), context);
        moveTo(frm->surface(), QPoint(KernoFrm::Margin + 300, 5));
        // A point near the top edge, right of the tool bar and in no hot area, gives 0.
        QCOMPARE(frm->helpContext(), 0);
    }

    // ------------------------------------------------------------ about

    void aboutInBothLanguages_data()
    {
        QTest::addColumn<int>("lang");
        QTest::newRow("Italian") << 1;
        QTest::newRow("English") << 2;
    }
    void aboutInBothLanguages()
    {
        QFETCH(int, lang);
        if (lang == Language::English)
            act("HlpMnuEng")->trigger();
        int picture = 0;
        QString shown;
        // The callback records the picture number and the text lines of the message while it is
        // shown.
        ModalDriver driver(1, [&](QWidget*) {
            picture = FrmMsg::instance().pictureShown();
            for (const auto& l : FrmMsg::instance().printedLines())
                shown += l.text + QLatin1Char(' ');
        });
        act("HlpMnuInf")->trigger();
        QCOMPARE(driver.handled(), 1);
        QCOMPARE(driver.lastTitle(), qs(text(Txt::AboutTitle, std::int16_t(lang))));
        QCOMPARE(driver.lastButtons(), QStringList{qs(text(Txt::MsgContinue, std::int16_t(lang)))});
        // The about message shows picture 3.
        QCOMPARE(picture, 3);
        // every paragraph is there, wrapped or not
        QString expected = qs(text(Txt::AboutText, std::int16_t(lang)));
        // Line breaks in the stored text, character 13, become spaces. After simplified() both
        // sides compare equal whatever the wrapping of the lines.
        expected.replace(QChar(13), QLatin1Char(' '));
        QCOMPARE(shown.simplified(), expected.simplified());
        QVERIFY(shown.contains(lang == 1 ? QLatin1String("sviluppatori di Kerno") : QLatin1String("Kerno developers")));
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs every private slot.
// The moc include is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestKernoFrm)
#include "tst_kernofrm.moc"
