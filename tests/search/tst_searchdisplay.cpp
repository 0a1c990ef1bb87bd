// The search display window of the main window: one window per calculation,
// a pause after each partial wave with Continue / Exit / Copy / Print, the same
// states as a calculation without display, and the ways a user can end it
// early (Exit, closing the display, closing the main window).
#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "displays/figures.h"
#include "displays/searchplot.h"
#include "mainwin/boundgrid.h"
#include "mainwin/calcpicture.h"
#include "mainwin/commandtable.h"
#include "mainwin/figurecommands.h"
#include "mainwin/frmfct.h"
#include "mainwin/inpfrm.h"
#include "mainwin/kernofrm.h"
#include "mainwin/searchdisplay.h"
#include "mainwindowfixture.h"
#include "samestates.h"
#include "modaldriver.h"
#include "model/commands.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/searchobserver.h"
#include "solver/solverwork.h"

#include <QClipboard>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

using namespace kerno;
using kerno::test::ModalDriver;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

/** The text of the message on display, its wrapped lines joined again. */
QString printedText()
{
    QStringList lines;
    for (const MsgPrintedLine& line : FrmMsg::instance().printedLines())
        lines << line.text;
    return lines.join(QLatin1Char(' '));
}

/** The pause's question in language lang, naming a kind and a partial wave
 *  (with its j when the spin-orbit term is on). */
QRegularExpression pauseQuestion(int lang)
{
    const QStringList around = qs(text(Txt::SearchPauseQuestion, std::int16_t(lang))).split(QStringLiteral("%1"));
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(around.value(0))
                              + QStringLiteral("\\S+ \\( l = \\d+(, j = \\d+/2)? \\)")
                              + QRegularExpression::escape(around.value(1)) + QStringLiteral("$"));
}

/** Presses the visible button of the modal window captioned caption. */
bool pressButton(QWidget* modal, const QString& caption)
{
    for (QPushButton* b : modal->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == caption) {
            b->click();
            return true;
        }
    return false;
}

/** The same calculation without any window: its states, and how many partial
 *  waves a display would show (the solver's own count of its scans). */
struct Reference {
    Results results;
    int partialWaves = 0;
};

Reference reference(Model model)
{
    struct Counter : SearchObserver {
        int started = 0;
        bool displayingSearch() const override { return true; }
        void partialWaveStarted(const SolverWork&, std::int16_t, double) override { ++started; }
    } counter;
    Reference ref;
    SolverWork work;
    Results shown;
    model.SrcShow = true;
    BoundSearch(model, shown, work, &counter);
    ref.partialWaves = counter.started;
    model.SrcShow = false;
    BoundSearch(model, ref.results, work);
    return ref;
}

/** Empty when the states are the same (by quantum numbers; energies within
 *  the refinement's tolerance). */
QString difference(const Results& a, const Results& b) { return kerno::test::statesDifference(a, b); }

} // namespace

class TstSearchDisplay : public QObject, protected kerno::test::MainWindowFixture {
    Q_OBJECT


    SearchDisplay* display() const { return frm->searchDisplay(); }

    /** Nucleus, language and colour as the user would set them, display on. */
    void prepare(int Z, int N, int lang, bool colour)
    {
        if (model->ZPro != Z || model->NNeu != N) {
            applyNucleus(*model, Z, N);
            frm->defaultRuleRan();
        }
        frm->languageCommand(lang);
        if (colour != model->UseCol)
            act("GraMnuCol")->trigger();
        act("GraMnuSrc")->trigger();
        QVERIFY(model->SrcShow);
    }

    /** Checks that the end of the calculation released the display and that
     *  the states are those of a calculation without display. */
    void checkEnd(const Reference& ref)
    {
        QVERIFY(display()->window() == nullptr);
        QVERIFY(model->ResOK);
        const QString diff = difference(ref.results, *results);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void checkDisplayOff()
    {
        QVERIFY(!model->SrcShow);
        QVERIFY(!act("GraMnuSrc")->isChecked());
        QCOMPARE(int(model->BarTile[1]), 15);
    }

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void pausePerPartialWave_data()
    {
        QTest::addColumn<int>("Z");
        QTest::addColumn<int>("N");
        QTest::addColumn<int>("lang");
        QTest::addColumn<bool>("colour");
        QTest::addRow("40Ca Italian plain") << 20 << 20 << 1 << false;
        QTest::addRow("40Ca English colour") << 20 << 20 << 2 << true;
        QTest::addRow("208Pb English plain") << 82 << 126 << 2 << false;
        QTest::addRow("208Pb Italian colour") << 82 << 126 << 1 << true;
    }
    void pausePerPartialWave()
    {
        QFETCH(int, Z);
        QFETCH(int, N);
        QFETCH(int, lang);
        QFETCH(bool, colour);
        prepare(Z, N, lang, colour);
        const Reference ref = reference(*model);
        const QStringList buttons{qs(text(Txt::ChoiceContinue, lang)), qs(text(Txt::ChoiceExit, lang)),
                                  qs(text(Txt::ChoiceCopy, lang)), qs(text(Txt::ChoicePrint, lang))};

        QPointer<GralFrm> first;
        int sameWindow = 0, shownOk = 0, levelsSeen = 0;
        QStringList titles;
        ModalDriver driver(1, [&](QWidget* modal) {
            GralFrm* w = display()->window();
            if (!first)
                first = w;
            sameWindow += (w && w == first) ? 1 : 0;
            shownOk += (w && w->isVisible() && w->windowTitle() == qs(figureCaption(*model, FigureKind::Search))
                        && FrmMsg::instance().pictureShown() == 1 && pauseQuestion(lang).match(printedText()).hasMatch())
                           ? 1
                           : 0;
            titles << modal->windowTitle();
            levelsSeen = display()->levelsDrawn();
        });
        QSignalSpy finished(frm.get(), &KernoFrm::calculationFinished);
        const int levelsBefore = display()->levelsDrawn();
        act("CalMnu")->trigger();
        QCOMPARE(finished.count(), 1);

        // one pause per partial wave, all over the one window of the calculation
        QCOMPARE(driver.handled(), ref.partialWaves);
        QCOMPARE(sameWindow, ref.partialWaves);
        QCOMPARE(shownOk, ref.partialWaves);
        QCOMPARE(titles, QStringList(ref.partialWaves, qs(model->CapTxt[14])));
        QCOMPARE(driver.lastButtons(), buttons);
        // one accepted curve per state, each drawn before the pause of its partial wave
        const int states = results->NStates[1] + results->NStates[2];
        QCOMPARE(display()->levelsDrawn() - levelsBefore, states);
        QCOMPARE(levelsSeen - levelsBefore, states);
        checkEnd(ref);
        // Continue leaves the display on for the next calculation
        QVERIFY(model->SrcShow);
        QVERIFY(act("GraMnuSrc")->isChecked());
    }

    void exitInTheMiddle_data()
    {
        QTest::addColumn<int>("exitAt");
        QTest::addRow("first partial wave") << 1;
        QTest::addRow("fifth partial wave") << 5;
    }
    void exitInTheMiddle()
    {
        QFETCH(int, exitAt);
        prepare(20, 20, 2, false);
        const Reference ref = reference(*model);
        int pauses = 0, trialsAtExit = -1;
        ModalDriver driver(1, [&](QWidget* modal) {
            if (++pauses < exitAt)
                return false;
            trialsAtExit = display()->trialsDrawn();
            return pressButton(modal, QStringLiteral("&Exit"));
        });
        // the neutrons come after the exit: the display must be out of sight then
        int rowsWhileShown = 0, rowsAfterExit = 0;
        connect(frm->grid(1)->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            ++rowsAfterExit;
            GralFrm* w = display()->window();
            rowsWhileShown += (w && w->isVisible()) ? 1 : 0;
        });
        act("CalMnu")->trigger();
        QCOMPARE(driver.handled(), exitAt);
        QVERIFY(rowsAfterExit > 0);
        QCOMPARE(rowsWhileShown, 0);
        // nothing more was drawn: the rest of the search ran the plain scan
        QCOMPARE(display()->trialsDrawn(), trialsAtExit);
        checkDisplayOff();
        checkEnd(ref);

        // the next calculation runs without display and without pauses
        ModalDriver none(1);
        act("CalMnu")->trigger();
        QCOMPARE(none.handled(), 0);
        QCOMPARE(display()->trialsDrawn(), trialsAtExit);
    }

    void copyAndPrintThenGoOn()
    {
        prepare(20, 20, 1, true);
        const Reference ref = reference(*model);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("search.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        display()->setPrinter(&printer);

        QImage shownAtCopy;
        QStringList seen;
        int pauses = 0;
        ModalDriver driver(1, [&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                seen << QStringLiteral("print dialog");
                dialog->accept();
                return true;
            }
            ++pauses;
            seen << QStringLiteral("pause %1").arg(pauses);
            if (pauses == 1) {
                shownAtCopy = display()->window()->surface().picture();
                return pressButton(modal, QStringLiteral("Co&pia"));
            }
            if (pauses == 2)
                return pressButton(modal, QStringLiteral("&Stampa"));
            return pressButton(modal, QStringLiteral("&Esci"));
        });
        act("CalMnu")->trigger();
        display()->setPrinter(nullptr);
        QCOMPARE(seen, (QStringList{"pause 1", "pause 2", "print dialog", "pause 3"}));

        QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        copied.setDevicePixelRatio(1.0);
        QVERIFY(!shownAtCopy.isNull());
        QCOMPARE(copied, shownAtCopy);
        QVERIFY(QFileInfo(pdf).size() > 0);
        checkDisplayOff();
        checkEnd(ref);
    }

    void pauseStandsBesideTheDisplay()
    {
        // the question is about the frame on display: it must not cover it
        prepare(8, 8, 2, true);
        model->ZoomFct[std::size_t(figureZoomIndex(FigureKind::Search))] = 0.6f;
        int pauses = 0, clear = 0;
        QString where;
        ModalDriver driver(1, [&](QWidget* modal) {
            ++pauses;
            const QRect box = modal->frameGeometry();
            const QRect shown = display()->window()->frameGeometry();
            if (!box.intersects(shown))
                ++clear;
            else
                where = QStringLiteral("box %1,%2 %3x%4 over display %5,%6 %7x%8")
                            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
        });
        act("CalMnu")->trigger();
        QVERIFY(pauses > 0);
        QVERIFY2(clear == pauses, qPrintable(where));
    }

    void placeBesideKeepsClearWhereThereIsRoom_data()
    {
        QTest::addColumn<QRect>("beside");
        QTest::addColumn<QString>("side");
        const QRect screen(0, 0, 1280, 800);
        QTest::newRow("room on the right") << QRect(100, 100, 500, 400) << "right";
        QTest::newRow("room on the left only") << QRect(700, 100, 560, 400) << "left";
        QTest::newRow("room below only") << QRect(100, 50, 1100, 400) << "below";
        QTest::newRow("room above only") << QRect(100, 350, 1100, 440) << "above";
        QTest::newRow("no room: a corner") << screen.adjusted(10, 10, -10, -10) << "corner";
    }
    void placeBesideKeepsClearWhereThereIsRoom()
    {
        QFETCH(QRect, beside);
        QFETCH(QString, side);
        const QRect screen(0, 0, 1280, 800);
        const QSize box(420, 160);
        const QPoint at = FrmMsg::placeBeside(box, beside, screen);
        const QRect placed(at, box);
        QVERIFY(screen.contains(placed));
        if (side == "corner") {
            QVERIFY(placed.right() == screen.right() - 8 || placed.left() == screen.left());
            return;
        }
        QVERIFY(!placed.intersects(beside));
        if (side == "right")
            QVERIFY(placed.left() > beside.right());
        else if (side == "left")
            QVERIFY(placed.right() < beside.left());
        else if (side == "below")
            QVERIFY(placed.top() > beside.bottom());
        else
            QVERIFY(placed.bottom() < beside.top());
    }

    void closingTheDisplayActsAsExit_data()
    {
        QTest::addColumn<bool>("duringPause");
        QTest::addRow("during the scan") << false;
        QTest::addRow("during a pause") << true;
    }
    void closingTheDisplayActsAsExit()
    {
        QFETCH(bool, duringPause);
        prepare(20, 20, 2, false);
        const Reference ref = reference(*model);
        int pauses = 0;
        ModalDriver driver(1, [&](QWidget*) {
            ++pauses;
            if (duringPause && pauses == 2) {
                // the question blocks the main window only: the display, a
                // window of its own, keeps its frame's close button
                const FrmMsg& question = FrmMsg::instance();
                [&] {
                    QCOMPARE(question.windowModality(), Qt::WindowModal);
                    QVERIFY(question.windowHandle());
                    QCOMPARE(question.windowHandle()->transientParent(), frm->windowHandle());
                    QVERIFY(!display()->window()->parentWidget());
                }();
                display()->window()->close(); // the question goes with the window
                return true;
            }
            return false;
        });
        // during the scan: when the first neutron state is found
        bool closedInScan = false;
        connect(frm->grid(1)->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            if (!duringPause && !closedInScan && display()->window()) {
                closedInScan = true;
                display()->window()->close();
                QVERIFY(!display()->window()->isVisible());
                QVERIFY(!model->SrcShow); // the next partial wave runs the plain scan
            }
        });
        QSignalSpy finished(frm.get(), &KernoFrm::calculationFinished);
        act("CalMnu")->trigger();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!FrmMsg::instance().isVisible());
        if (duringPause) {
            QCOMPARE(driver.handled(), 2);
        } else {
            QVERIFY(closedInScan);
            // the protons' partial waves paused, then no more
            QCOMPARE(driver.handled(), pauses);
            QVERIFY(pauses > 0 && pauses < ref.partialWaves);
        }
        checkDisplayOff();
        checkEnd(ref);
    }

    void closingTheMainWindow_data()
    {
        QTest::addColumn<bool>("duringPause");
        QTest::addRow("during a pause") << true;
        QTest::addRow("during the scan") << false;
    }
    void closingTheMainWindow()
    {
        QFETCH(bool, duringPause);
        prepare(82, 126, 2, false);
        QPointer<GralFrm> shown;
        bool displayedAtClose = false;
        ModalDriver driver(1, [&](QWidget*) {
            if (!duringPause || driver.handled() < 2)
                return false;
            shown = display()->window();
            displayedAtClose = shown && shown->isVisible();
            frm->close(); // closes every other window, the question included
            return true;
        });
        // during the scan: when the first neutron state is found
        connect(frm->grid(1)->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            if (!duringPause && frm->isVisible()) {
                shown = display()->window();
                displayedAtClose = shown && shown->isVisible();
                frm->close();
            }
        });
        QSignalSpy finished(frm.get(), &KernoFrm::calculationFinished);
        act("CalMnu")->trigger();
        // the calculation unwound without asking again, and the windows are gone
        QCOMPARE(finished.count(), 1);
        if (duringPause)
            QCOMPARE(driver.handled(), 2);
        else
            QVERIFY(driver.handled() > 0);
        const int pauses = driver.handled();
        QVERIFY(!frm->isVisible());
        QVERIFY(!FrmMsg::instance().isVisible());
        QVERIFY(displayedAtClose);
        QVERIFY(shown.isNull()); // released with the end of the calculation
        QVERIFY(display()->window() == nullptr);
        QVERIFY(!frm->calculating());
        QCOMPARE(display()->pausesShown(), pauses);
    }

    void failureWhileDisplaying()
    {
        // a well too shallow for 20 protons: the message comes over the
        // display, and the display goes with the calculation
        prepare(20, 20, 2, false);
        applyParameters(*model, {30, 30, 5, 5, 4.1, 0.5});
        QStringList titles;
        ModalDriver driver(1, [&](QWidget* modal) {
            titles << modal->windowTitle();
            return false;
        });
        act("CalMnu")->trigger();
        QVERIFY(!model->ResOK);
        QVERIFY(titles.size() >= 2);
        QCOMPARE(titles.back(), QStringLiteral("Bound State Search"));
        QCOMPARE(titles.front(), qs(model->CapTxt[14]));
        QVERIFY(display()->window() == nullptr);
        QCOMPARE(frm->grid(0)->rows(), 1);
    }

    void resultsInvalidAndCommandsDisabledDuringAPause()
    {
        // a calculation that ended well first: its results are valid
        act("CalMnu")->trigger();
        QVERIFY(model->ResOK);
        prepare(20, 20, 2, false);
        bool resultsValid = true, figureDrawn = true, pictureEnabled = true;
        QStringList enabledDuringPause;
        ModalDriver driver(1, [&](QWidget* modal) {
            resultsValid = model->ResOK;
            for (const Command& c : commandTable())
                if (c.kind == Command::Kind::Item && act(c.name)->isEnabled())
                    enabledDuringPause << QLatin1String(c.name);
            // the levels tile is inert as its menu item is greyed
            const HotRect tile = frm->hotArea(6);
            QTest::mouseClick(frm->surface(), Qt::LeftButton, Qt::NoModifier,
                              QPoint((tile.left + tile.right) / 2, (tile.top + tile.bottom) / 2));
            figureDrawn = frm->figures()->window(FigureKind::Levels) != nullptr;
            pictureEnabled = frm->calculatePicture()->isEnabled();
            return pressButton(modal, QStringLiteral("&Exit"));
        });
        act("CalMnu")->trigger();
        QCOMPARE(driver.handled(), 1);
        QVERIFY(!resultsValid);
        QVERIFY(!figureDrawn);
        QVERIFY(!pictureEnabled);
        // what may run beside a calculation: colour, language, help, about
        QCOMPARE(enabledDuringPause,
                 (QStringList{"GraMnuCol", "HlpMnuInf", "HlpMnuGui", "HlpMnuIta", "HlpMnuEng"}));
        // after the calculation every command is back, the figures with valid results
        QVERIFY(model->ResOK);
        for (const Command& c : commandTable())
            if (c.kind == Command::Kind::Item)
                QVERIFY2(act(c.name)->isEnabled(), c.name);
        QVERIFY(frm->calculatePicture()->isEnabled());
    }

    void commandsWaitDuringAPause()
    {
        prepare(20, 20, 2, false);
        const Model before = *model;
        bool busy = false;
        QSignalSpy finished(frm.get(), &KernoFrm::calculationFinished);
        ModalDriver driver(1, [&](QWidget* modal) {
            busy = frm->calculating();
            for (const char* name : {"NucMnu", "ParMnu", "PotMnuImp", "PotMnuOsc", "GraMnuIng", "CalMnu", "GraMnuSrc",
                                     "GraMnuLev", "GraMnuWav", "GraMnuDen"})
                act(name)->trigger();
            QTest::mouseClick(frm->surface(), Qt::LeftButton, Qt::NoModifier,
                              frm->calculatePicture()->geometry().center());
            return pressButton(modal, QStringLiteral("&Exit"));
        });
        act("CalMnu")->trigger();
        QVERIFY(busy);
        QCOMPARE(finished.count(), 1); // no second calculation started
        QCOMPARE(driver.handled(), 1); // nothing else asked anything
        QVERIFY(!frm->inputDialog()->isVisible());
        QVERIFY(!frm->zoomDialog()->isVisible());
        QCOMPARE(model->PotType, before.PotType);
        QCOMPARE(model->ParTab, before.ParTab);
        for (const char* name : {"PotMnuImp", "PotMnuOsc"})
            QVERIFY(!act(name)->isChecked());
        QVERIFY(act("PotMnuSxn")->isChecked());
        QVERIFY(frm->figures()->window(FigureKind::Levels) == nullptr);
    }
};

QTEST_MAIN(TstSearchDisplay)
#include "tst_searchdisplay.moc"
