// The figure commands of the main window: each opens its figure in a new graph
// window captioned with the figure and the shape, at the zoom of its kind; an
// older window keeps its picture; nothing opens without valid results.
#include "displays/figures.h"
#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "mainwin/figurecommands.h"
#include "mainwin/kernofrm.h"
#include "mainwindowfixture.h"
#include "modaldriver.h"
#include "model/commands.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QAction>
#include <QtTest>

#include <memory>

// The declaration lets FigureKind serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(kerno::FigureKind)

using namespace kerno;

// Each test gets a fresh main window from the fixture; graphWindows counts the graph windows owned
// by the main window.
class TestFigureCommands : public QObject, protected kerno::test::MainWindowFixture {
    Q_OBJECT

    QList<GralFrm*> graphWindows() const { return frm->findChildren<GralFrm*>(); }

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    // Without a calculation, neither the command called directly nor its menu entry opens a window
    // or fills the Levels slot.
    void nothingOpensWithoutResults()
    {
        frm->levelsCommand();
        frm->menuAction(QStringLiteral("GraMnuLev"))->trigger();
        QCOMPARE(graphWindows().size(), 0);
        QVERIFY(!frm->figures()->window(FigureKind::Levels));
    }

    // lang is the number passed to languageCommand, with 1 for Italian and 2 for English; %1 in
    // the caption is filled in with the nucleus and shape text, and the density caption comes from
    // capTxt(7, lang).
    void figuresOpenCaptionedAtTheirZoom_data()
    {
        QTest::addColumn<FigureKind>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addRow("levels, Italian") << FigureKind::Levels << "GraMnuLev" << 1 << QStringLiteral("Livelli Energetici (%1)");
        QTest::addRow("levels, English") << FigureKind::Levels << "GraMnuLev" << 2 << QStringLiteral("Energy Levels (%1)");
        QTest::addRow("waves, Italian") << FigureKind::Waves << "GraMnuWav" << 1 << QStringLiteral("Funzioni d'Onda (%1)");
        QTest::addRow("waves, English") << FigureKind::Waves << "GraMnuWav" << 2 << QStringLiteral("Wave Functions (%1)");
        QTest::addRow("density, Italian") << FigureKind::Density << "GraMnuDen" << 1
                                          << QString::fromStdString(capTxt(7, 1)) + QStringLiteral(" (%1)");
        QTest::addRow("density, English") << FigureKind::Density << "GraMnuDen" << 2
                                          << QString::fromStdString(capTxt(7, 2)) + QStringLiteral(" (%1)");
    }

    void figuresOpenCaptionedAtTheirZoom()
    {
        QFETCH(FigureKind, kind);
        QFETCH(QString, item);
        QFETCH(int, lang);
        QFETCH(QString, caption);
        frm->languageCommand(lang);
        frm->calculateCommand();
        QVERIFY(model->ResOK);
        frm->menuAction(item)->trigger();
        GralFrm* first = frm->figures()->window(kind);
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // the title names the nucleus and the parameters
        QCOMPARE(first->windowTitle(), caption.arg(QStringLiteral("40Ca, Saxon-Woods 60 / 60 / 10 / 10 / 4.10 / 0.50")));
        const QSize small = first->surface().logicalSize();

        // a second run at twice the zoom opens a second, larger window
        const QImage before = first->surface().picture();
        // figureZoomIndex picks the ZoomFct entry of the kind; doubling it must make the new
        // window more than 1.9 times as wide, which leaves room for rounding.
        model->ZoomFct[std::size_t(figureZoomIndex(kind))] = 2.0f;
        frm->menuAction(item)->trigger();
        GralFrm* second = frm->figures()->window(kind);
        QVERIFY(second && second != first);
        QCOMPARE(graphWindows().size(), 2);
        QVERIFY(second->surface().logicalSize().width() > small.width() * 19 / 10);
        QVERIFY(first->isVisible());
        // The older window must keep the exact picture it had before, rather than being redrawn at
        // the new zoom.
        QCOMPARE(first->surface().picture(), before);
    }

    void windowsOpenRightOfTheToolBar()
    {
        // the next click on a tile must land on the tile, not on a figure
        model->ZoomFct[std::size_t(figureZoomIndex(FigureKind::Levels))] = 0.4f;
        frm->calculateCommand();
        QRect bar;
        for (int area = 5; area <= KernoFrm::HotAreaCount; ++area) {
            const HotRect h = frm->hotArea(area);
            // Hot areas 5 to HotAreaCount are joined into one tool bar rectangle; right and bottom
            // are taken as exclusive, so 1 is subtracted to build the inclusive QRect.
            bar = bar.united(QRect(QPoint(h.left, h.top), QPoint(h.right - 1, h.bottom - 1)));
        }
        // Only the top-left corner is mapped from the main surface to screen coordinates; the size
        // stays the same.
        bar = QRect(frm->surface()->mapToGlobal(bar.topLeft()), bar.size());
        for (int i = 0; i < 3; ++i) {
            frm->levelsCommand();
            GralFrm* w = frm->figures()->window(FigureKind::Levels);
            QVERIFY2(w->frameGeometry().left() > bar.right(),
                     qPrintable(QStringLiteral("window at %1, tool bar ends at %2").arg(w->frameGeometry().left()).arg(bar.right())));
        }
    }

    void windowsCascade()
    {
        frm->calculateCommand();
        frm->levelsCommand();
        GralFrm* first = frm->figures()->window(FigureKind::Levels);
        frm->levelsCommand();
        GralFrm* second = frm->figures()->window(FigureKind::Levels);
        // 500 twips right and down: a third of an inch, to the nearest pixel
        const QPoint step = second->pos() - first->pos();
        // 500 twips is 500/1440 inch, which is 33.3 pixels at 96 dots per inch, so a step of 33 or
        // 34 is accepted, and it must be the same in both directions.
        QVERIFY2(step.x() >= 33 && step.x() <= 34 && step.x() == step.y(), qPrintable(QStringLiteral("%1, %2").arg(step.x()).arg(step.y())));
    }

    void pictureShowsTheDiagram()
    {
        frm->calculateCommand();
        frm->levelsCommand();
        const QImage picture = frm->figures()->window(FigureKind::Levels)->surface().picture();
        // the proton column's forbidden region is grey; the rest is mostly white
        int grey = 0, dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                grey += (qRed(c) == 192 && qGreen(c) == 192 && qBlue(c) == 192) ? 1 : 0;
                dark += qGray(c) < 64 ? 1 : 0;
            }
        QVERIFY(grey > 500);
        QVERIFY(dark > 500);
    }

    void compareNeedsResults()
    {
        QAction* cmp = frm->menuAction(QStringLiteral("GraMnuCmp"));
        QVERIFY(cmp);
        QVERIFY(!cmp->isEnabled());
        QCOMPARE(cmp->text(), QStringLiteral("Confronto con l'&Esperimento"));
        frm->calculateCommand();
        QVERIFY(cmp->isEnabled());
        frm->languageCommand(Language::English);
        QCOMPARE(cmp->text(), QStringLiteral("Comparison with &Experiment"));
        // a new nucleus clears the results, as the nucleus dialog's OK does
        applyNucleus(*model, 8, 8);
        frm->defaultRuleRan();
        QVERIFY(!cmp->isEnabled());
    }

    void compareOpensCaptioned_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addRow("Italian") << 1 << QStringLiteral("Confronto con l'Esperimento (%1)");
        QTest::addRow("English") << 2 << QStringLiteral("Comparison with Experiment (%1)");
    }

    void compareOpensCaptioned()
    {
        QFETCH(int, lang);
        QFETCH(QString, caption);
        frm->languageCommand(lang);
        // The compare figure gets its own slot, so both windows stay open and Levels still returns
        // the earlier window.
        frm->calculateCommand(); // 40Ca: measured levels exist
        frm->levelsCommand();
        GralFrm* levels = frm->figures()->window(FigureKind::Levels);
        frm->menuAction(QStringLiteral("GraMnuCmp"))->trigger();
        GralFrm* cmp = frm->figures()->window(FigureKind::Compare);
        QVERIFY(cmp && cmp->isVisible());
        QCOMPARE(cmp->windowTitle(), caption.arg(QStringLiteral("40Ca, Saxon-Woods 60 / 60 / 10 / 10 / 4.10 / 0.50")));
        // its own slot: the level diagram is still the newest of its kind
        QCOMPARE(frm->figures()->window(FigureKind::Levels), levels);
        QCOMPARE(graphWindows().size(), 2);
    }

    void compareWithoutDataNamesTheNuclei()
    {
        // A nucleus made of 6 protons and 6 neutrons has no measured levels, so the compare
        // command shows a message listing the nuclei that do, and opens no window.
        applyNucleus(*model, 6, 6);
        frm->defaultRuleRan();
        frm->calculateCommand();
        QVERIFY(model->ResOK);
        QString shown;
        // The inspect callback reads the message's printed lines before the driver presses its
        // first button, which is the only chance to see them.
        kerno::test::ModalDriver driver(1, [&shown](QWidget* w) {
            if (auto* msg = qobject_cast<FrmMsg*>(w))
                for (const MsgPrintedLine& line : msg->printedLines())
                    shown += line.text + " ";
        });
        frm->compareCommand();
        QCOMPARE(driver.handled(), 1);
        QCOMPARE(driver.lastTitle(), QStringLiteral("Confronto con l'Esperimento"));
        // simplified joins wrapped lines into single spaces, so the list of names can be matched
        // as one string.
        shown = shown.simplified(); // the message wraps its lines
        QVERIFY2(shown.contains("16O, 40Ca, 48Ca, 56Ni, 90Zr, 100Sn, 132Sn, 208Pb"), qPrintable(shown));
        QCOMPARE(graphWindows().size(), 0);
        QVERIFY(!frm->figures()->window(FigureKind::Compare));
    }

    void closingTheMainWindowClosesFigures()
    {
        frm->calculateCommand();
        frm->levelsCommand();
        // QPointer becomes null if the window is deleted, so the check passes whether closing the
        // main window deletes the figure or only hides it.
        QPointer<GralFrm> w = frm->figures()->window(FigureKind::Levels);
        QVERIFY(w && w->isVisible());
        frm->close();
        QVERIFY(!w || !w->isVisible());
    }
};

QTEST_MAIN(TestFigureCommands)
#include "tst_figurecommands.moc"
