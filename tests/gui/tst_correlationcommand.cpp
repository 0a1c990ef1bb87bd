// The correlation diagram from the main window: its menu entry follows the
// results, its dialog refuses what cannot be drawn and stays open, its
// window opens at the fifth zoom factor without touching the model or the
// results, and a sweep where every step fails opens nothing.
#include "displays/gralfrm.h"
#include "mainwin/correlationdialog.h"
#include "mainwin/figurecommands.h"
#include "mainwin/frmfct.h"
#include "mainwin/kernofrm.h"
#include "mainwindowfixture.h"
#include "modaldriver.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/results.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace kerno;
using kerno::test::ModalDriver;

// Qt Test calls init before and cleanup after every private slot, so each test starts from a fresh
// main window from the fixture, with the default model, no results and the Italian texts.
class TestCorrelationCommand : public QObject, protected kerno::test::MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void menuEntryFollowsTheResults()
    {
        // The menu entry is found by its object name; before any calculation it must be disabled,
        // and its Italian text carries the & mnemonic.
        QAction* a = frm->menuAction(QStringLiteral("GraMnuCor"));
        QVERIFY(a);
        QVERIFY(!a->isEnabled());
        QCOMPARE(a->text(), QStringLiteral("Diagramma di Correla&zione"));
        frm->calculateCommand();
        QVERIFY(a->isEnabled());
        frm->languageCommand(Language::English);
        QCOMPARE(a->text(), QStringLiteral("Co&rrelation Diagram"));
        // without results the command does nothing, not even its dialog
        model->ResOK = false;
        // The driver would press the second button of any modal window, so a count of zero shows
        // that no dialog or message was shown at all.
        ModalDriver driver(2);
        frm->correlationCommand();
        QCOMPARE(driver.handled(), 0);
    }

    // Each row is an input the dialog refuses, paired with the text it must give; 1 and 401 steps
    // lie just outside the accepted count on each side.
    void dialogRefusesAndStaysOpen_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("refusal");
        // The Txt value is stored as an int column and turned back with Txt(refusal) after QFETCH.
        QTest::addRow("one step") << "0" << "1" << "1" << int(Txt::SwStepsOutOfRange);
        QTest::addRow("401 steps") << "0" << "1" << "401" << int(Txt::SwStepsOutOfRange);
        QTest::addRow("start = end") << ".5" << ".5" << "60" << int(Txt::SwEqualEnds);
        QTest::addRow("not a number") << "x" << "1" << "60" << int(Txt::SwNotANumber);
    }

    void dialogRefusesAndStaysOpen()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, steps);
        QFETCH(int, refusal);
        frm->languageCommand(Language::English);
        CorrelationDialog dialog(*model, frm.get());
        dialog.applyTexts();
        // shown without its modality, so that the driver answers the refusal
        // only, never the dialog behind it
        dialog.setWindowModality(Qt::NonModal);
        dialog.show();
        dialog.fromEdit()->setText(from);
        dialog.toEdit()->setText(to);
        dialog.stepsEdit()->setText(steps);
        QString refusalText;
        // settings returns an empty optional on a refusal and writes the reason into refusalText,
        // with no message of its own.
        QVERIFY(!dialog.settings(&refusalText));
        QCOMPARE(refusalText, QString::fromStdString(text(Txt(refusal), Language::English)));
        ModalDriver driver(1);
        // accept shows the refusal as a modal message; QTRY_COMPARE keeps processing events until
        // the driver has pressed its first button, and the dialog must then still be visible with
        // result 0, not accepted.
        dialog.accept();
        QTRY_COMPARE(driver.handled(), 1);
        QCOMPARE(driver.lastTitle(), QString::fromStdString(text(Txt::SwRefusedTitle, Language::English)));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
    }

    // In a parameter sweep the range is checked by the parameter's own rule, so a start of -5
    // gives a refusal that contains the negative-depth text, while 30 to 60 passes with parameter
    // 1.
    void parameterValueTheParameterDialogRefuses()
    {
        CorrelationDialog dialog(*model, frm.get());
        dialog.sweepButton(SweepKind::Parameter)->setChecked(true);
        dialog.fromEdit()->setText("-5");
        dialog.toEdit()->setText("60");
        QString refusal;
        QVERIFY(!dialog.settings(&refusal));
        QVERIFY(refusal.contains(QString::fromStdString(text(Txt::ParDepthNegative, model->Lang))));
        dialog.fromEdit()->setText("30");
        const std::optional<SweepSettings> s = dialog.settings(&refusal);
        QVERIFY(s);
        QCOMPARE(s->kind, SweepKind::Parameter);
        QCOMPARE(s->param, 1);
    }

    void windowOpensAtTheFifthZoomAndLeavesTheResults()
    {
        frm->calculateCommand();
        // The results and the parameter table are copied now so that the checks at the end can
        // show the sweep left both as they were.
        const Results before = *results;
        const auto parTab = model->ParTab;
        // ZoomFct[4] is the fifth zoom factor: the window opened at 2.0 must be wider than the one
        // opened afterwards at 1.0.
        model->ZoomFct[4] = 2.0f;
        SweepSettings s;
        s.steps = 10;
        // Every call opens a new window, and correlationWindow returns the newest one.
        GralFrm* w = frm->figures()->openCorrelation(s);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(frm->figures()->correlationWindow(), w);
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Diagramma di Correlazione (")));
        const QSize large = w->surface().logicalSize();
        model->ZoomFct[4] = 1.0f;
        GralFrm* small = frm->figures()->openCorrelation(s);
        QVERIFY(small && small != w);
        QVERIFY(small->surface().logicalSize().width() < large.width());
        QCOMPARE(results->EBound, before.EBound);
        QCOMPARE(results->NStates, before.NStates);
        QCOMPARE(model->ParTab, parTab);
        QVERIFY(model->ResOK);
    }

    // A parameter sweep from 0 to 2 in 3 steps in which every step fails gives no window; instead
    // one modal message appears during the call, which the driver answers with its first button.
    void everyStepFailingOpensNothing()
    {
        frm->calculateCommand();
        SweepSettings s;
        s.kind = SweepKind::Parameter;
        s.param = 1;
        s.from = 0;
        s.to = 2;
        s.steps = 3;
        ModalDriver driver(1);
        QVERIFY(!frm->figures()->openCorrelation(s));
        QCOMPARE(driver.handled(), 1);
        QCOMPARE(driver.lastTitle(), QString::fromStdString(text(Txt::SwAllFailedTitle, model->Lang)));
        QVERIFY(!frm->figures()->correlationWindow());
    }

    void zoomDialogHasAFifthLine()
    {
        FrmFct* zoom = frm->zoomDialog();
        // Zoom lines are indexed from 0, so 4 is the fifth; a scroll value of 15 becomes the
        // factor 1.5, the value divided by 10.
        QVERIFY(zoom->scrollBar(4));
        QCOMPARE(zoom->legend(4)->text(), QString::fromStdString(text(Txt::SwTitle, model->Lang)));
        zoom->scrollBar(4)->setValue(15);
        QCOMPARE(model->ZoomFct[4], 1.5f);
    }
};

QTEST_MAIN(TestCorrelationCommand)
#include "tst_correlationcommand.moc"
