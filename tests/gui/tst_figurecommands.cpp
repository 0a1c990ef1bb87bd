// The figure commands of the main window: each opens its figure in a new graph
// window captioned with the figure and the shape, at the zoom of its kind; an
// older window keeps its picture; nothing opens without valid results.
#include "displays/figures.h"
#include "displays/gralfrm.h"
#include "mainwin/figurecommands.h"
#include "mainwin/kernofrm.h"
#include "mainwindowfixture.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QAction>
#include <QtTest>

#include <memory>

using namespace kerno;

class TestFigureCommands : public QObject, protected kerno::test::MainWindowFixture {
    Q_OBJECT

    QList<GralFrm*> graphWindows() const { return frm->findChildren<GralFrm*>(); }

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void nothingOpensWithoutResults()
    {
        frm->levelsCommand();
        frm->menuAction(QStringLiteral("GraMnuLev"))->trigger();
        QCOMPARE(graphWindows().size(), 0);
        QVERIFY(!frm->figures()->window(FigureKind::Levels));
    }

    void levelsOpenCaptionedAtTheirZoom_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addRow("Italian") << 1 << QStringLiteral("Livelli Energetici (%1)");
        QTest::addRow("English") << 2 << QStringLiteral("Energy Levels (%1)");
    }

    void levelsOpenCaptionedAtTheirZoom()
    {
        QFETCH(int, lang);
        QFETCH(QString, caption);
        frm->languageCommand(lang);
        frm->calculateCommand();
        QVERIFY(model->ResOK);
        frm->menuAction(QStringLiteral("GraMnuLev"))->trigger();
        GralFrm* first = frm->figures()->window(FigureKind::Levels);
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // the title names the nucleus and the parameters
        QCOMPARE(first->windowTitle(), caption.arg(QStringLiteral("40Ca, Saxon-Woods 60 / 60 / 10 / 10 / 4.10 / 0.50")));
        const QSize small = first->surface().logicalSize();

        // a second run at twice the zoom opens a second, larger window
        const QImage before = first->surface().picture();
        model->ZoomFct[1] = 2.0f;
        frm->levelsCommand();
        GralFrm* second = frm->figures()->window(FigureKind::Levels);
        QVERIFY(second && second != first);
        QCOMPARE(graphWindows().size(), 2);
        QVERIFY(second->surface().logicalSize().width() > small.width() * 19 / 10);
        QVERIFY(first->isVisible());
        QCOMPARE(first->surface().picture(), before);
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

    void closingTheMainWindowClosesFigures()
    {
        frm->calculateCommand();
        frm->levelsCommand();
        QPointer<GralFrm> w = frm->figures()->window(FigureKind::Levels);
        QVERIFY(w && w->isVisible());
        frm->close();
        QVERIFY(!w || !w->isVisible());
    }
};

QTEST_MAIN(TestFigureCommands)
#include "tst_figurecommands.moc"
