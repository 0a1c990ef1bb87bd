// The zoom-factor dialog: labels of the positions, factors that take effect
// at once, OK, and Cancel returning to the factors in force at opening.
#include "mainwin/frmfct.h"
#include "model/model.h"

#include "modaldriver.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kerno;

// Tests the zoom dialog against a fresh Model and owner window; QtTest runs init before and
// cleanup after every test slot, and runs each test once per row of its _data slot.
class TestFrmFct : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void factorText_data();
    void factorText();
    void startsAtOne();
    void endsOfTheBars();
    void upRaisesTheFactor_data();
    void upRaisesTheFactor();
    void okKeepsWhatIsShown();
    void okWithoutMovingLeavesFactors();
    void cancelRestoresFactorsAndBars();
    void escapeIsCancel();
    void rExtentBesideTheFactors();
    void placedOverOwner();
    void captionsFollowLanguage();

private:
    /** Runs the dialog modally; act is called while it is up and closes it. */
    int runWith(const std::function<void()>& act);
    QStringList labels() const;
    QList<int> positions() const;

    // Rebuilt for each test, so factors never carry over from one test to the next.
    std::unique_ptr<Model> model;
    QMainWindow* owner = nullptr;
    // Not deleted on its own: cleanup deletes the owner, which the dialog was given as parent, and
    // only clears this pointer.
    FrmFct* dlg = nullptr;
};

void TestFrmFct::init()
{
    model = std::make_unique<Model>();
    owner = new QMainWindow;
    // A shown owner at a known place, so placedOverOwner can measure the dialog against it.
    owner->setGeometry(100, 80, 800, 600);
    owner->show();
    // Built but not shown; the tests open it only through runWith.
    dlg = new FrmFct(*model, owner);
}

void TestFrmFct::cleanup()
{
    delete owner;
    owner = nullptr;
    dlg = nullptr;
    model.reset();
}

int TestFrmFct::runWith(const std::function<void()>& act)
{
    // Answers only the dialog's own window: act runs while it is up and must close it, and true
    // tells the driver it was dealt with; any other modal window gets false.
    test::ModalDriver click(1, [&](QWidget* w) {
        if (w != dlg)
            return false;
        act();
        return true;
    });
    // Blocks until act has closed the dialog and returns the code the tests compare with
    // QDialog::Accepted or Rejected.
    const int result = dlg->run();
    // Exactly one answered window, the dialog itself, is expected.
    if (click.handled() != 1)
        qWarning("the dialog was not shown modally");
    return result;
}

QStringList TestFrmFct::labels() const
{
    QStringList l;
    for (int i = 0; i < 4; ++i)
        l << dlg->valueLabel(i)->text();
    return l;
}

QList<int> TestFrmFct::positions() const
{
    QList<int> p;
    for (int i = 0; i < 4; ++i)
        p << dlg->scrollBar(i)->value();
    return p;
}

void TestFrmFct::factorText_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<QString>("shown");
    // Factors below 1 lose the zero before the point, whole factors keep one decimal: 0.5 is '.5',
    // 2 is '2.0'.
    QTest::newRow("0.5") << 0.5f << ".5";
    QTest::newRow("0.7") << 0.7f << ".7";
    QTest::newRow("1") << 1.0f << "1.0";
    QTest::newRow("1.3") << 1.3f << "1.3";
    QTest::newRow("2") << 2.0f << "2.0";
}

void TestFrmFct::factorText()
{
    QFETCH(float, factor);
    QFETCH(QString, shown);
    QCOMPARE(FrmFct::factorText(factor), shown);
}

void TestFrmFct::startsAtOne()
{
    QCOMPARE(labels(), (QStringList{"1.0", "1.0", "1.0", "1.0"}));
    // A position is ten times the factor: the bars run from 5 to 20, factor 0.5 to 2.0, and 10
    // means 1.0.
    QCOMPARE(positions(), (QList<int>{10, 10, 10, 10}));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(dlg->scrollBar(i)->minimum(), 5);
        QCOMPARE(dlg->scrollBar(i)->maximum(), 20);
        QCOMPARE(dlg->scrollBar(i)->orientation(), Qt::Vertical);
    }
    // Constructing the dialog does not show it.
    QVERIFY(!dlg->isVisible());
}

void TestFrmFct::endsOfTheBars()
{
    bool atOnce = false;
    runWith([&] {
        dlg->scrollBar(0)->setValue(dlg->scrollBar(0)->minimum());
        dlg->scrollBar(3)->setValue(dlg->scrollBar(3)->maximum());
        // the factor takes effect while the dialog is still open
        atOnce = model->ZoomFct[0] == 0.5f && model->ZoomFct[3] == 2.0f;
        QTest::keyClick(dlg->scrollBar(1), Qt::Key_Up); // one step towards 2.0
        dlg->okButton()->click();
    });
    QVERIFY(atOnce);
    // Bar 1 went from 10 to 11, hence 1.1; bar 2 was left at 1.0.
    QCOMPARE(labels(), (QStringList{".5", "1.1", "1.0", "2.0"}));
    QCOMPARE(model->ZoomFct[0], 0.5f);
    QCOMPARE(model->ZoomFct[1], 1.1f);
    QCOMPARE(model->ZoomFct[2], 1.0f);
    QCOMPARE(model->ZoomFct[3], 2.0f);
}

// Every way of moving a bar agrees with its drawing: up is a larger factor.
void TestFrmFct::upRaisesTheFactor_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    // Each row names a way of moving bar 2, its start and the position expected after; moves stop
    // at 5 and 20, page moves go one position, Home goes to 20 and End to 5.
    QTest::newRow("up arrow") << "arrow up" << 10 << 11;
    QTest::newRow("down arrow") << "arrow down" << 10 << 9;
    QTest::newRow("up arrow at the foot") << "arrow up" << 5 << 6;
    QTest::newRow("up arrow at the top") << "arrow up" << 20 << 20;
    QTest::newRow("down arrow at the foot") << "arrow down" << 5 << 5;
    QTest::newRow("click above the handle") << "page up" << 10 << 11;
    QTest::newRow("click below the handle") << "page down" << 10 << 9;
    QTest::newRow("Up key") << "key up" << 10 << 11;
    QTest::newRow("Down key") << "key down" << 10 << 9;
    QTest::newRow("Page Up key") << "key pageup" << 10 << 11;
    QTest::newRow("Home key") << "key home" << 10 << 20;
    QTest::newRow("End key") << "key end" << 10 << 5;
    QTest::newRow("wheel up") << "wheel up" << 10 << 11;
    QTest::newRow("wheel down") << "wheel down" << 10 << 9;
}

void TestFrmFct::upRaisesTheFactor()
{
    QFETCH(QString, how);
    QFETCH(int, start);
    QFETCH(int, expected);
    int handleBefore = 0, handleAfter = 0;
    runWith([&] {
        QScrollBar* bar = dlg->scrollBar(2);
        bar->setValue(start);
        // Filled from the bar by hand so subControlRect gives where the style draws the arrows and
        // handle for this value, including an inverted appearance.
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        opt.subControls = QStyle::SC_All;
        auto rect = [&](QStyle::SubControl sc) {
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, bar);
        };
        const QRect handle = rect(QStyle::SC_ScrollBarSlider);
        // Widget y grows downward, so a handle moving up has a smaller centre y.
        handleBefore = handle.center().y();
        // Arrow clicks hit the centres of the two arrow areas; page clicks land 2 pixels above or
        // below the handle, on the groove.
        if (how == "arrow up")
            QTest::mouseClick(bar, Qt::LeftButton, {}, rect(QStyle::SC_ScrollBarSubLine).center());
        else if (how == "arrow down")
            QTest::mouseClick(bar, Qt::LeftButton, {}, rect(QStyle::SC_ScrollBarAddLine).center());
        else if (how == "page up")
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(handle.center().x(), handle.top() - 2));
        else if (how == "page down")
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(handle.center().x(), handle.bottom() + 2));
        else if (how.startsWith("key")) {
            // Any key name other than up, down, pageup and home falls through to End.
            const Qt::Key key = how == "key up"       ? Qt::Key_Up
                                : how == "key down"   ? Qt::Key_Down
                                : how == "key pageup" ? Qt::Key_PageUp
                                : how == "key home"   ? Qt::Key_Home
                                                      : Qt::Key_End;
            QTest::keyClick(bar, key);
        } else {
            const QPointF at = handle.center();
            // A delta of 120 is one wheel notch in Qt's eighths of a degree; positive means turned
            // away from the user, the wheel-up row.
            QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, how == "wheel up" ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
        }
        // The option still holds the old value; updating it first makes the next rect the handle's
        // new place.
        opt.sliderPosition = opt.sliderValue = bar->value();
        handleAfter = rect(QStyle::SC_ScrollBarSlider).center().y();
        dlg->okButton()->click();
    });
    // Positions map to factors as position / 10, stored as float: 11 gives 1.1f.
    QCOMPARE(model->ZoomFct[2], float(expected / 10.0));
    QCOMPARE(dlg->valueLabel(2)->text(), FrmFct::factorText(float(expected / 10.0)));
    // the handle goes the way the factor goes: up for larger
    if (expected > start)
        QVERIFY(handleAfter < handleBefore);
    else if (expected < start)
        QVERIFY(handleAfter > handleBefore);
}

void TestFrmFct::okKeepsWhatIsShown()
{
    const int result = runWith([&] {
        dlg->scrollBar(2)->setValue(13);
        dlg->okButton()->click();
    });
    // OK returns Accepted and hides the dialog with the new factor kept.
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(model->ZoomFct[2], 1.3f);
    QVERIFY(!dlg->isVisible());
    // and opening again shows the same
    runWith([&] {
        // Reopening the same dialog object shows the kept factor, position 13 and label '1.3'.
        QCOMPARE(dlg->valueLabel(2)->text(), QStringLiteral("1.3"));
        QCOMPARE(dlg->scrollBar(2)->value(), 13);
        dlg->okButton()->click();
    });
}

void TestFrmFct::okWithoutMovingLeavesFactors()
{
    // Written straight into the model before opening; OK without a move must keep them and show
    // them, 0.8 as '.8'.
    model->ZoomFct = {0.8f, 1.2f, 1.9f, 0.5f};
    runWith([&] { dlg->okButton()->click(); });
    QCOMPARE(model->ZoomFct, (std::array<float, 4>{0.8f, 1.2f, 1.9f, 0.5f}));
    QCOMPARE(labels(), (QStringList{".8", "1.2", "1.9", ".5"}));
}

void TestFrmFct::cancelRestoresFactorsAndBars()
{
    // first set factors other than 1 and confirm them
    runWith([&] {
        dlg->scrollBar(0)->setValue(7);
        dlg->scrollBar(1)->setValue(15);
        dlg->okButton()->click();
    });
    QCOMPARE(model->ZoomFct, (std::array<float, 4>{0.7f, 1.5f, 1.0f, 1.0f}));

    // then move every bar and cancel: back to the factors at opening, not to 1.0
    bool movedMeanwhile = false;
    // Moves the bars to 20, 19, 18 and 17; bar 0 at 2.0 shows the model changed while open, yet
    // Cancel must bring back 0.7 and 1.5 from the last OK, not 1.0.
    const int result = runWith([&] {
        for (int i = 0; i < 4; ++i)
            dlg->scrollBar(i)->setValue(20 - i);
        movedMeanwhile = model->ZoomFct[0] == 2.0f;
        dlg->cancelButton()->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(movedMeanwhile);
    QCOMPARE(model->ZoomFct, (std::array<float, 4>{0.7f, 1.5f, 1.0f, 1.0f}));
    QCOMPARE(model->ZoomSav, model->ZoomFct);
    QCOMPARE(labels(), (QStringList{".7", "1.5", "1.0", "1.0"}));
    // The bars go back too: 0.7 to position 7 and 1.5 to 15.
    QCOMPARE(positions(), (QList<int>{7, 15, 10, 10}));
}

void TestFrmFct::escapeIsCancel()
{
    model->ZoomFct = {1.0f, 1.0f, 0.6f, 1.0f};
    runWith([&] {
        dlg->scrollBar(2)->setValue(18);
        // Escape sent to the dialog is expected to act as Cancel, restoring 0.6 and its label
        // after the bar moved to 1.8.
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    QCOMPARE(model->ZoomFct[2], 0.6f);
    QCOMPARE(dlg->valueLabel(2)->text(), QStringLiteral(".6"));
}

// The r extent of the wave-function and density figures: 1.5 radii at start,
// 1 to 8 radii on its bar, kept by OK, put back by Cancel.
void TestFrmFct::rExtentBesideTheFactors()
{
    QCOMPARE(model->RExtent, 1.5f);
    QCOMPARE(dlg->extentLabel()->text(), QStringLiteral("1.5"));
    // The extent bar holds ten times the number of radii: 10 to 80 for 1 to 8, so 40 is 4.0.
    QCOMPARE(dlg->extentBar()->minimum(), 10);
    QCOMPARE(dlg->extentBar()->maximum(), 80);
    QVERIFY(!dlg->extentLegend()->text().isEmpty());
    runWith([&] {
        dlg->extentBar()->setValue(40);
        // Like the factors, the extent changes in the model while the dialog is open.
        QCOMPARE(model->RExtent, 4.0f);
        dlg->okButton()->click();
    });
    QCOMPARE(model->RExtent, 4.0f);
    QCOMPARE(dlg->extentLabel()->text(), QStringLiteral("4.0"));
    runWith([&] {
        dlg->extentBar()->setValue(80);
        QCOMPARE(dlg->extentLabel()->text(), QStringLiteral("8.0"));
        dlg->cancelButton()->click();
    });
    QCOMPARE(model->RExtent, 4.0f);
    // Cancel returns both model and bar to what the previous OK kept.
    QCOMPARE(dlg->extentBar()->value(), 40);
    // the zoom factors are untouched by it
    QCOMPARE(model->ZoomFct, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
}

void TestFrmFct::placedOverOwner()
{
    QRect where;
    runWith([&] {
        where = dlg->frameGeometry();
        dlg->okButton()->click();
    });
    const QRect o = owner->frameGeometry();
    // 500 twips below the owner's top edge (33 pixels at 96 dots per inch)
    QCOMPARE(where.top() - o.top(), 33);
    // Centred over the owner within one pixel, allowing for halving odd widths; the message shows
    // both placements on failure.
    QVERIFY2(std::abs(where.center().x() - o.center().x()) <= 1,
             qPrintable(QStringLiteral("dialog %1+%2, owner %3+%4")
                            .arg(where.left()).arg(where.width()).arg(o.left()).arg(o.width())));
}

void TestFrmFct::captionsFollowLanguage()
{
    // Texts at construction are the Italian ones.
    QCOMPARE(dlg->legend(0)->text(), QStringLiteral("Ricerca Autovalori"));
    QCOMPARE(dlg->legend(1)->text(), QStringLiteral("Livelli Energetici"));
    QCOMPARE(dlg->legend(2)->text(), QStringLiteral("Funzioni d'Onda"));
    QCOMPARE(dlg->legend(3)->text(), QStringLiteral("Densità"));
    QCOMPARE(dlg->okButton()->text(), QStringLiteral("&Esegui"));
    QCOMPARE(dlg->cancelButton()->text(), QStringLiteral("&Rinuncia"));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Ingrandimento Figure"));
    // The switch to English takes effect through the explicit applyTexts call that follows.
    model->Lang = 2;
    dlg->applyTexts();
    QCOMPARE(dlg->legend(0)->text(), QStringLiteral("Search of Eigenvalues"));
    QCOMPARE(dlg->legend(1)->text(), QStringLiteral("Energy Levels"));
    QCOMPARE(dlg->legend(2)->text(), QStringLiteral("Wave Functions"));
    QCOMPARE(dlg->legend(3)->text(), QStringLiteral("Density"));
    QCOMPARE(dlg->okButton()->text(), QStringLiteral("&OK"));
    QCOMPARE(dlg->cancelButton()->text(), QStringLiteral("&Cancel"));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Zoom Factors"));
}

QTEST_MAIN(TestFrmFct)
#include "tst_frmfct.moc"
