// The graph window: a figure opened on it, its picture on screen, the click
// choice through the message window, and copy and print of its own picture.
#include "displays/gralfrm.h"
#include "model/model.h"
#include "platform/platformsetup.h"
#include "recordingsurface.h"
#include "sampledrawing.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

/** Drives the modal windows that come up while it lives: step i acts on the
 *  i-th modal window seen. Being an object of the test function, it stops
 *  when the test ends and never acts in a later one. */
class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps))
    {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(10);
    }
    std::size_t stepsDone() const { return next_; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            acted_ = nullptr;
            return;
        }
        if (modal == acted_ || next_ >= steps_.size())
            return;
        acted_ = modal;
        steps_[next_++](modal);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QPointer<QWidget> acted_;
    QTimer timer_;
};

/** A step that presses the visible button captioned caption, noting the
 *  window's title and button captions; without such a button it closes the
 *  window. */
ModalDriver::Step press(const QString& caption, QString* title = nullptr, QStringList* captions = nullptr)
{
    return [=](QWidget* modal) {
        if (title)
            *title = modal->windowTitle();
        QPushButton* target = nullptr;
        for (QPushButton* b : modal->findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            if (captions)
                captions->append(b->text());
            if (b->text() == caption)
                target = b;
        }
        if (target)
            target->click();
        else if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
    };
}

QImage onScreen(QWidget* w)
{
    QImage im = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    im.setDevicePixelRatio(1.0);
    return im;
}

} // namespace

class TstGralFrm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void figureOpensOnWindow();
    void windowsCascade();
    void windowShowsItsPicture();
    void choiceTitle_data();
    void choiceTitle();
    void choiceCaptionsFollowLanguage();
    void clickOffersFourChoices();
    void continueLeavesFigure();
    void exitHidesAndReturnsToMainWindow();
    void copyTakesOwnPicture();
    void printOpensDialogAndCancels();
    void olderWindowPrintsItsOwnFigure();
    void closingDeletesWindow();

private:
    GralFrm* newFigure(const std::string& title, float zoom = 1.0f);

    Model model_;
    QWidget main_;
    GraCascade cascade_;
};

void TstGralFrm::initTestCase()
{
    installFigureFonts();
    main_.setWindowTitle("main");
    main_.resize(300, 200);
    main_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_));
}

GralFrm* TstGralFrm::newFigure(const std::string& title, float zoom)
{
    auto* frm = new GralFrm(model_, &main_);
    GralCls& g = frm->startFigure(title, "landscape", zoom, cascade_);
    drawSampleFigure(g);
    return frm;
}

void TstGralFrm::figureOpensOnWindow()
{
    QPointer<GralFrm> frm = newFigure("Energy Levels (Potential: Saxon-Woods)");
    QVERIFY(frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Energy Levels (Potential: Saxon-Woods)"));
    QCOMPARE(frm->gral().GralObj, static_cast<Surface*>(&frm->surface()));
    QCOMPARE(frm->size(), frm->surface().logicalSize());
    QVERIFY(frm->isWindow());
    QCOMPARE(frm->parentWidget(), &main_);
    delete frm;
}

void TstGralFrm::windowsCascade()
{
    cascade_.reset();
    QPointer<GralFrm> a = newFigure("a", 0.5f);
    QPointer<GralFrm> b = newFigure("b", 0.5f);
    QCOMPARE(cascade_.GraLeft, 1000);
    // 500 and 1000 twips from the screen's corner: a third of an inch apart.
    const double tpp = b->surface().twipsPerPixel();
    const QPoint corner = b->screen()->availableGeometry().topLeft();
    QCOMPARE(a->pos() - corner, QPoint(int(std::lround(500 / tpp)), int(std::lround(500 / tpp))));
    QCOMPARE(b->pos() - corner, QPoint(int(std::lround(1000 / tpp)), int(std::lround(1000 / tpp))));
    delete a;
    delete b;
}

void TstGralFrm::windowShowsItsPicture()
{
    QPointer<GralFrm> frm = newFigure("picture");
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    // The picture holds the screen's device pixels, and the window shows them
    // one to one.
    const double ratio = frm->devicePixelRatioF();
    QCOMPARE(frm->surface().devicePixelRatio(), ratio);
    const QImage& picture = frm->surface().picture();
    QCOMPARE(picture.width(), int(std::ceil(frm->surface().logicalSize().width() * ratio - 1e-9)));
    const QImage shown = onScreen(frm);
    if (ratio == std::floor(ratio))
        QCOMPARE(shown.copy(QRect(QPoint(0, 0), picture.size())), picture);
    delete frm;
}

void TstGralFrm::choiceTitle_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("with shape") << "Energy Levels (Potential: Well)" << "Energy Levels ";
    QTest::newRow("Italian") << "Densità (Potenziale: Buca)" << "Densità ";
    QTest::newRow("without parenthesis") << "Wave Functions" << "Wave Functions";
    QTest::newRow("first parenthesis") << "a (b) (c)" << "a ";
    QTest::newRow("empty") << "" << "";
}

void TstGralFrm::choiceTitle()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QCOMPARE(GralFrm::choiceTitle(caption), title);
}

void TstGralFrm::choiceCaptionsFollowLanguage()
{
    GralFrm frm(model_, &main_);
    model_.Lang = Language::Italian;
    QCOMPARE(frm.choiceCaptions(), (QStringList{"&Continua", "&Esci", "Co&pia", "&Stampa"}));
    model_.Lang = Language::English;
    QCOMPARE(frm.choiceCaptions(), (QStringList{"Co&ntinue", "&Exit", "&Copy", "&Print"}));
    model_.Lang = Language::Italian;
}

void TstGralFrm::clickOffersFourChoices()
{
    model_.Lang = Language::English;
    QPointer<GralFrm> frm = newFigure("Energy Levels (Potential: Saxon-Woods)");
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    QString title;
    QStringList captions;
    {
        ModalDriver driver({press("Co&ntinue", &title, &captions)});
        QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(driver.stepsDone(), std::size_t(1));
    }
    QCOMPARE(title, QString("Energy Levels "));
    QCOMPARE(captions, (QStringList{"Co&ntinue", "&Exit", "&Copy", "&Print"}));
    QVERIFY(frm->isVisible());
    {
        // A right button press is not a click of the choice.
        ModalDriver driver({press("Co&ntinue")});
        QTest::mouseClick(frm, Qt::RightButton, {}, QPoint(50, 50));
        QTest::qWait(100);
        QCOMPARE(driver.stepsDone(), std::size_t(0));
    }
    model_.Lang = Language::Italian;
    delete frm;
}

void TstGralFrm::continueLeavesFigure()
{
    QPointer<GralFrm> frm = newFigure("Livelli Energetici (Potenziale: Saxon-Woods)");
    const QImage before = frm->surface().picture();
    const QString caption = frm->windowTitle();
    ModalDriver driver({press("&Continua")});
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(driver.stepsDone(), std::size_t(1));
    QVERIFY(frm->isVisible());
    QCOMPARE(frm->surface().picture(), before);
    QCOMPARE(frm->windowTitle(), caption);
    delete frm;
}

void TstGralFrm::exitHidesAndReturnsToMainWindow()
{
    QPointer<GralFrm> frm = newFigure("Livelli Energetici (Potenziale: Buca)");
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    frm->activateWindow();
    ModalDriver driver({press("&Esci")});
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(driver.stepsDone(), std::size_t(1));
    QVERIFY(frm); // hidden, not deleted
    QVERIFY(frm->isHidden());
    QTRY_COMPARE(QApplication::activeWindow(), &main_);
    delete frm;
}

void TstGralFrm::copyTakesOwnPicture()
{
    // Two windows of one kind with the same caption: each copies its own picture.
    QPointer<GralFrm> older = newFigure("Funzioni d'Onda (Potenziale: Buca)", 1.0f);
    QPointer<GralFrm> newer = newFigure("Funzioni d'Onda (Potenziale: Buca)", 1.4f);
    QVERIFY(older->surface().picture().size() != newer->surface().picture().size());
    QGuiApplication::clipboard()->setText("something else");
    ModalDriver driver({press("Co&pia")});
    QTest::mouseClick(older, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(driver.stepsDone(), std::size_t(1));
    QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    copied.setDevicePixelRatio(1.0);
    QCOMPARE(copied, older->surface().picture());
    delete older;
    delete newer;
}

void TstGralFrm::printOpensDialogAndCancels()
{
    QPointer<GralFrm> frm = newFigure("Densità (Potenziale: Buca)");
    bool dialogSeen = false;
    // The choice, then the print dialog: cancel it.
    ModalDriver driver({press("&Stampa"), [&](QWidget* modal) {
                            dialogSeen = qobject_cast<QPrintDialog*>(modal) != nullptr;
                            qobject_cast<QDialog*>(modal)->reject();
                        }});
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(driver.stepsDone(), std::size_t(2));
    QVERIFY(dialogSeen);
    QVERIFY(frm->isVisible());
    delete frm;
}

void TstGralFrm::olderWindowPrintsItsOwnFigure()
{
    // The older window was drawn in Italian for one shape; then the language
    // and the shape changed and a newer figure of the same kind was drawn.
    // Each window still prints its own picture.
    model_.Lang = Language::Italian;
    QPointer<GralFrm> older = newFigure("Livelli Energetici (Potenziale: Buca)", 1.0f);
    model_.Lang = Language::English;
    QPointer<GralFrm> newer = newFigure("Energy Levels (Potential: Saxon-Woods)", 1.2f);
    RecordingSurface printer(true);
    printer.orient = 1;
    QVERIFY(older->printOn(printer));
    QCOMPARE(printer.paintedSource, static_cast<const Surface*>(&older->surface()));
    const auto painted = printer.of(Op::PaintPicture);
    QCOMPARE(painted.size(), std::size_t(1));
    QVERIFY(std::fabs(painted[0].x2 - older->surface().pictureSizeTwips().width) < 1e-6);
    QCOMPARE(painted[0].orientation, 2);
    QCOMPARE(printer.orient, 1);
    QVERIFY(newer->printOn(printer));
    QCOMPARE(printer.paintedSource, static_cast<const Surface*>(&newer->surface()));
    model_.Lang = Language::Italian;
    delete older;
    delete newer;
}

void TstGralFrm::closingDeletesWindow()
{
    QPointer<GralFrm> frm = newFigure("x");
    frm->close();
    QTRY_VERIFY(frm.isNull());
}

QTEST_MAIN(TstGralFrm)
#include "tst_gralfrm.moc"
