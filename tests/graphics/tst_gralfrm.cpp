// The graph window: a figure opened on it, its picture on screen, the click
// choice through the message window, and copy and print of its own picture.
#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "graphics/colors.h"
#include "model/model.h"
#include "platform/papersurface.h"
#include "platform/platformsetup.h"
#include "modaldriver.h"
#include "recordingsurface.h"
#include "sampledrawing.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

using namespace kerno;
using kerno::test::Op;
using kerno::test::ModalSteps;
using kerno::test::RecordingSurface;

namespace {

/** A step that presses the visible button captioned caption, noting the
 *  window's title and button captions; without such a button it closes the
 *  window. */
ModalSteps::Step press(const QString& caption, QString* title = nullptr, QStringList* captions = nullptr)
{
    // Visible buttons are visited in child order. If several share the caption, the last one is
    // pressed. A window that is not a QDialog and has no such button is left open.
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
    // The grab is converted to RGB32 with a device pixel ratio of 1, so it is handled as plain
    // device pixels, like the surface's picture.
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
    void exitReleasesWindowAndReturnsToMainWindow();
    void clickAsksWhatToDo_data();
    void clickAsksWhatToDo();
    void clickRightAfterOpeningIsIgnored();
    void copyTakesOwnPicture();
    void resizedWindowDrawsFigureToFillIt_data();
    void resizedWindowDrawsFigureToFillIt();
    void copyAndCtrlCTakeFigureAtWindowSize();
    void pageFillsTheSameLobe();
    void ctrlPPrints();
    void contextMenuCopiesPrintsCloses_data();
    void contextMenuCopiesPrintsCloses();
    void printOpensDialogAndCancels();
    void olderWindowPrintsItsOwnFigure();
    void closingDeletesWindow();

private:
    // This creates a figure window parented to main_, opens a landscape figure on it through the
    // shared cascade_ and draws the sample figure. The caller deletes the window.
    GralFrm* newFigure(const std::string& title, float zoom = 1.0f);

    // The language set here is read by the windows: tests that change Lang set it back to Italian,
    // because other tests press Italian captions.
    Model model_;
    QWidget main_;
    // This is shared by every figure of the run, so windows keep moving down the cascade unless a
    // test resets it.
    GraCascade cascade_;
};

void TstGralFrm::initTestCase()
{
    installFigureFonts();
    // the clicks of these tests come at once after a window opens; one test
    // sets the interval in which such a click is ignored
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    main_.setWindowTitle("main");
    main_.resize(300, 200);
    main_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_));
}

GralFrm* TstGralFrm::newFigure(const std::string& title, float zoom)
{
    auto* frm = new GralFrm(model_, &main_);
    // startFigure returns the GralCls that the sample figure is drawn on.
    GralCls& g = frm->startFigure(title, "landscape", zoom, cascade_);
    drawSampleFigure(g);
    return frm;
}

void TstGralFrm::figureOpensOnWindow()
{
    QPointer<GralFrm> frm = newFigure("Energy Levels (Potential: Saxon-Woods)");
    QVERIFY(frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Energy Levels (Potential: Saxon-Woods)"));
    // the figure draws on the window's picture (through the recorder that
    // keeps its drawing for Print)
    QVERIFY(frm->gral().GralObj != nullptr);
    // GralObj is compared by pixel width rather than by address, because the figure draws through
    // a recorder and not on the surface object itself.
    QCOMPARE(frm->gral().GralObj->pixelSize().width, frm->surface().pixelSize().width);
    QVERIFY(!frm->gral().GralObj->isPrinter());
    // The window is sized to the figure's logical size and is its own top-level window even though
    // main_ is its parent.
    QCOMPARE(frm->size(), frm->surface().logicalSize());
    QVERIFY(frm->isWindow());
    QCOMPARE(frm->parentWidget(), &main_);
    delete frm;
}

void TstGralFrm::windowsCascade()
{
    // The cascade is reset so that the first window lands at 500 and the second at 1000. Zoom 0.5
    // keeps both windows small enough not to wrap.
    cascade_.reset();
    QPointer<GralFrm> a = newFigure("a", 0.5f);
    QPointer<GralFrm> b = newFigure("b", 0.5f);
    QCOMPARE(cascade_.GraLeft, 1000);
    // 500 and 1000 twips from the screen's corner: a third of an inch apart.
    const double tpp = b->surface().twipsPerPixel();
    const QPoint corner = b->screen()->availableGeometry().topLeft();
    // Positions are relative to the available area of the screen and are converted from twips to
    // pixels with the surface's twips per pixel.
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
    // The picture holds the logical width times the ratio, rounded up. The 1e-9 keeps float noise
    // on a whole product from rounding up one pixel too many.
    QCOMPARE(picture.width(), int(std::ceil(frm->surface().logicalSize().width() * ratio - 1e-9)));
    const QImage shown = onScreen(frm);
    // Only a whole ratio is compared pixel for pixel, since a fractional one may resample what is
    // shown.
    if (ratio == std::floor(ratio))
        QCOMPARE(shown.copy(QRect(QPoint(0, 0), picture.size())), picture);
    delete frm;
}

void TstGralFrm::choiceTitle_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    // The title is the caption up to its first "(", keeping the space before it. With no
    // parenthesis the whole caption is kept, and an empty caption gives an empty title.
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
    // The captions carry their mnemonics, which differ between the two languages.
    QCOMPARE(frm.choiceCaptions(), (QStringList{"&Continua", "&Esci", "Co&pia", "&Stampa"}));
    model_.Lang = Language::English;
    QCOMPARE(frm.choiceCaptions(), (QStringList{"Co&ntinue", "&Exit", "&Copy", "&Print"}));
    // Italian is set back because later tests press Italian captions.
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
        // Each step handles the next modal window to open, and stepsDone counts the steps run. The
        // driver is scoped so it is gone before the next click.
        ModalSteps driver({press("Co&ntinue", &title, &captions)});
        QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(driver.stepsDone(), std::size_t(1));
    }
    QCOMPARE(title, QString("Energy Levels "));
    QCOMPARE(captions, (QStringList{"Co&ntinue", "&Exit", "&Copy", "&Print"}));
    QVERIFY(frm->isVisible());
    {
        // A right button press is not a click of the choice.
        ModalSteps driver({press("Co&ntinue")});
        QTest::mouseClick(frm, Qt::RightButton, {}, QPoint(50, 50));
        // The wait gives a modal time to appear if one were going to open.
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
    // This relies on Lang being Italian, left so by the previous test.
    ModalSteps driver({press("&Continua")});
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(driver.stepsDone(), std::size_t(1));
    QVERIFY(frm->isVisible());
    // Continue must leave the picture and the caption exactly as they were.
    QCOMPARE(frm->surface().picture(), before);
    QCOMPARE(frm->windowTitle(), caption);
    delete frm;
}

void TstGralFrm::exitReleasesWindowAndReturnsToMainWindow()
{
    QPointer<GralFrm> frm = newFigure("Livelli Energetici (Potenziale: Buca)");
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    frm->activateWindow();
    ModalSteps driver({press("&Esci")});
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(driver.stepsDone(), std::size_t(1));
    // nothing can bring the window back: it is released, not kept hidden
    QTRY_VERIFY(frm.isNull());
    QTRY_COMPARE(QApplication::activeWindow(), &main_);
}

void TstGralFrm::clickAsksWhatToDo_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("question");
    QTest::newRow("it") << int(Language::Italian) << "Che cosa vuoi fare con questa figura?";
    QTest::newRow("en") << int(Language::English) << "What do you want to do with this figure?";
}

void TstGralFrm::clickAsksWhatToDo()
{
    QFETCH(int, lang);
    QFETCH(QString, question);
    model_.Lang = std::int16_t(lang);
    QPointer<GralFrm> frm = newFigure("Wave Functions");
    QString shown;
    // The question is read from the message window's printed lines while the modal is still open,
    // then the modal is rejected.
    ModalSteps driver({[&](QWidget* modal) {
        for (const MsgPrintedLine& line : FrmMsg::instance().printedLines())
            shown += line.text;
        qobject_cast<QDialog*>(modal)->reject();
    }});
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(driver.stepsDone(), std::size_t(1));
    QCOMPARE(shown, question);
    model_.Lang = Language::Italian;
    delete frm;
}

void TstGralFrm::clickRightAfterOpeningIsIgnored()
{
    // A double click on a tool-bar tile opens a figure with its first click;
    // its second click, arriving within the double-click interval, must not
    // open the figure's box.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    QPointer<GralFrm> frm = newFigure("Energy Levels");
    {
        ModalSteps driver({press("&Continua")});
        QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(60, 60));
        // The wait lets a modal appear if the click had not been ignored.
        QTest::qWait(50);
        QCOMPARE(driver.stepsDone(), std::size_t(0));
    }
    // once the interval has passed, a click is a click
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    {
        ModalSteps driver({press("&Continua")});
        QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(driver.stepsDone(), std::size_t(1));
    }
    delete frm;
}

void TstGralFrm::copyTakesOwnPicture()
{
    // Two windows of one kind with the same caption: each copies its own picture.
    QPointer<GralFrm> older = newFigure("Funzioni d'Onda (Potenziale: Buca)", 1.0f);
    // The different zoom gives a different picture size, so the clipboard image shows which window
    // did the copy.
    QPointer<GralFrm> newer = newFigure("Funzioni d'Onda (Potenziale: Buca)", 1.4f);
    QVERIFY(older->surface().picture().size() != newer->surface().picture().size());
    // Putting text on the clipboard replaces any image left by an earlier test.
    QGuiApplication::clipboard()->setText("something else");
    ModalSteps driver({press("Co&pia")});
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
    ModalSteps driver({press("&Stampa"), [&](QWidget* modal) {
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
    // The older window was drawn in Italian for one shape at zoom 1; then the
    // language and the shape changed and a newer figure of the same kind was
    // drawn at zoom 1.2. Each window still prints its own figure: drawn again
    // as it was drawn, with its own page and text sizes.
    model_.Lang = Language::Italian;
    QPointer<GralFrm> older = newFigure("Livelli Energetici (Potenziale: Buca)", 1.0f);
    model_.Lang = Language::English;
    QPointer<GralFrm> newer = newFigure("Energy Levels (Potential: Saxon-Woods)", 1.2f);
    RecordingSurface olderPage, newerPage;
    // drawAgain replays each window's kept drawing on a recorder, so the two figures can be
    // compared op by op.
    older->drawAgain(olderPage);
    newer->drawAgain(newerPage);
    const auto olderTexts = olderPage.of(Op::Text);
    const auto newerTexts = newerPage.of(Op::Text);
    QVERIFY(!olderTexts.empty());
    QCOMPARE(olderTexts.size(), newerTexts.size());
    QCOMPARE(olderPage.of(Op::Line).size(), newerPage.of(Op::Line).size());
    const double ratio = newerTexts[0].attr.fontSize / olderTexts[0].attr.fontSize;
    // Zoom 1.2 against 1 should make the newer text about 1.2 times as large.
    QVERIFY2(ratio > 1.1 && ratio < 1.3, qPrintable(QString::number(ratio)));
    // and on paper: a PDF page comes out
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("older.pdf"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QVERIFY(older->printOn(pdf));
    // More than 1000 bytes is taken to mean that the PDF holds a drawn page and not an empty
    // document.
    QVERIFY(QFileInfo(dir.filePath("older.pdf")).size() > 1000);
    model_.Lang = Language::Italian;
    delete older;
    delete newer;
}

namespace {

/** Bounding box of the pixels that are not white. */
QRect inkBox(const QImage& image)
{
    const QImage im = image.convertToFormat(QImage::Format_RGB32);
    int left = im.width(), top = im.height(), right = -1, bottom = -1;
    for (int y = 0; y < im.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(im.constScanLine(y));
        for (int x = 0; x < im.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    // If every pixel is white, the result is an empty QRect. Otherwise the two points are the
    // inclusive corners of the box.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

/** Pixels of exactly colour c. */
int pixelsOf(const QImage& image, QRgb c)
{
    const QImage im = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < im.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(im.constScanLine(y));
        for (int x = 0; x < im.width(); ++x)
            n += (row[x] & 0xFFFFFF) == (c & 0xFFFFFF);
    }
    return n;
}

QRgb lobeFill()
{
    // This is the colour that ColorHLS gives for these values, as a QRgb for pixel counting.
    const Rgb c = ColorHLS(0.58, 0.8, 0.75);
    return qRgb(rgbRed(c), rgbGreen(c), rgbBlue(c));
}

} // namespace

void TstGralFrm::resizedWindowDrawsFigureToFillIt_data()
{
    QTest::addColumn<double>("widthFactor");
    QTest::addColumn<double>("heightFactor");
    QTest::addColumn<double>("scale");
    // The scale is the smaller of the two factors, because the figure keeps its shape: 3.0 by 1.5
    // gives 1.5, and 1.25 by 2.0 gives 1.25.
    QTest::newRow("twice as large") << 2.0 << 2.0 << 2.0;
    QTest::newRow("wider than the figure") << 3.0 << 1.5 << 1.5;
    QTest::newRow("taller than the figure") << 1.25 << 2.0 << 1.25;
    QTest::newRow("smaller") << 0.5 << 0.5 << 0.5;
}

void TstGralFrm::resizedWindowDrawsFigureToFillIt()
{
    QFETCH(double, widthFactor);
    QFETCH(double, heightFactor);
    QFETCH(double, scale);
    // Zoom 0.6 keeps the window small, so it can be doubled or tripled.
    QPointer<GralFrm> frm = newFigure("Energy Levels", 0.6f);
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    const QImage own = frm->surface().picture();
    const QSize figure = frm->surface().logicalSize();
    frm->resize(int(figure.width() * widthFactor), int(figure.height() * heightFactor));
    QCOMPARE(frm->size(), QSize(int(figure.width() * widthFactor), int(figure.height() * heightFactor)));

    // the same layout, larger: the figure fills the window in one direction,
    // centred in the other, and its drawing scales with it
    const QRectF placed = frm->shownRect();
    QVERIFY2(std::abs(placed.width() - figure.width() * scale) < 1.0, qPrintable(QString::number(placed.width())));
    QVERIFY(std::abs(placed.height() - figure.height() * scale) < 1.0);
    QVERIFY(std::abs(placed.center().x() - frm->width() / 2.0) < 1.0);
    QVERIFY(std::abs(placed.center().y() - frm->height() / 2.0) < 1.0);
    const QImage shown = frm->shownPicture();
    const double ratio = frm->surface().devicePixelRatio();
    QVERIFY(std::abs(shown.width() - figure.width() * scale * ratio) <= 1.0);
    const QRect ink = inkBox(own), inkShown = inkBox(shown);
    // Each ink edge may move by up to 2 * scale + 1 pixels, since drawn lines grow with the scale.
    QVERIFY(std::abs(inkShown.left() - ink.left() * scale) <= 2 * scale + 1);
    QVERIFY(std::abs(inkShown.right() - ink.right() * scale) <= 2 * scale + 1);
    QVERIFY(std::abs(inkShown.top() - ink.top() * scale) <= 2 * scale + 1);
    QVERIFY(std::abs(inkShown.bottom() - ink.bottom() * scale) <= 2 * scale + 1);
    // drawn again, not stretched: the filled lobe covers scale² as many
    // pixels, filled from the same point of the figure
    const double fillRatio = double(pixelsOf(shown, lobeFill())) / pixelsOf(own, lobeFill());
    // If the figure were stretched, anti-aliased edges would change the count. A fresh fill should
    // cover about scale² times the pixels, to within 15 %.
    QVERIFY2(std::abs(fillRatio / (scale * scale) - 1.0) < 0.15, qPrintable(QString::number(fillRatio)));
    // the window shows that picture in that place
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    const QImage onWindow = onScreen(frm);
    const QRect ink2 = inkBox(onWindow);
    // The ink offset in the own picture is in device pixels, so it is scaled, turned into logical
    // pixels, added to the placed left edge and multiplied back to the grab's device pixels.
    QVERIFY(std::abs(ink2.left() - (placed.left() + ink.left() * scale / ratio) * ratio) <= 2 * scale * ratio + 2);

    // back at its own size, the window shows its own picture again
    frm->resize(figure);
    // Back at the figure's size, the shown picture is the surface's tagged picture, and the
    // picture itself was not changed by the resizes.
    QCOMPARE(frm->shownPicture(), frm->surface().taggedPicture());
    QCOMPARE(frm->surface().picture(), own);
    delete frm;
}

void TstGralFrm::pageFillsTheSameLobe()
{
    // The kept drawing starts each flood fill from the same point of the
    // figure on any pixel grid: the page's twin (4 pixels per figure pixel)
    // fills the lobe the window filled, also on a screen whose pictures hold
    // two device pixels per figure pixel.
    QPointer<GralFrm> frm = newFigure("Wave Functions");
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("page.pdf"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    PaperSurface paper(pdf);
    // The paper gets a place sized to the figure's logical size before the replay draws into it.
    paper.placePicture(frm->surface().logicalSize());
    frm->drawAgain(paper);
    const double ratio = frm->surface().devicePixelRatio();
    // The exact picture holds ratio device pixels per figure pixel and the twin holds 4, so areas
    // scale by (4 / ratio)²: with ratio 2 the page should fill 4 times as many pixels.
    const double expected = pixelsOf(frm->surface().exactPicture(), lobeFill()) * std::pow(4.0 / ratio, 2);
    const double onPage = pixelsOf(paper.twin(), lobeFill());
    QVERIFY2(std::abs(onPage / expected - 1.0) < 0.15,
             qPrintable(QStringLiteral("%1 on the page, %2 expected").arg(onPage).arg(expected)));
    // finish must succeed for the PDF page to be written out.
    QVERIFY(paper.finish());
    delete frm;
}

void TstGralFrm::copyAndCtrlCTakeFigureAtWindowSize()
{
    QPointer<GralFrm> frm = newFigure("Energy Levels", 0.5f);
    const QSize figure = frm->surface().logicalSize();
    // The window is doubled, so Ctrl+C must copy the redrawn figure at the window's size and not
    // the figure's own picture.
    frm->resize(figure * 2);
    QGuiApplication::clipboard()->setText("something else");
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    QTest::keyClick(frm, Qt::Key_C, Qt::ControlModifier);
    QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    copied.setDevicePixelRatio(1.0);
    QImage shown = frm->shownPicture().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1.0);
    QCOMPARE(copied.size(), shown.size());
    QCOMPARE(copied, shown);
    // The copy is about twice the own picture's width, within 2 pixels of rounding.
    QVERIFY(std::abs(copied.width() - 2 * frm->surface().picture().width()) <= 2);
    delete frm;
}

void TstGralFrm::ctrlPPrints()
{
    QPointer<GralFrm> frm = newFigure("Energy Levels");
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    bool dialogSeen = false;
    // One step is enough, because Ctrl+P opens the print dialog directly, without the choice
    // window.
    ModalSteps driver({[&](QWidget* modal) {
        dialogSeen = qobject_cast<QPrintDialog*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    }});
    QTest::keyClick(frm, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(driver.stepsDone(), std::size_t(1));
    QVERIFY(dialogSeen);
    QVERIFY(frm->isVisible());
    delete frm;
}

void TstGralFrm::contextMenuCopiesPrintsCloses_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("captions");
    // The menu captions and mnemonics are not the same as those of the choice window.
    const QStringList it{"&Copia", "&Stampa...", "C&hiudi"};
    const QStringList en{"&Copy", "&Print...", "C&lose"};
    QTest::newRow("it copy") << int(Language::Italian) << 0 << it;
    QTest::newRow("it close") << int(Language::Italian) << 2 << it;
    QTest::newRow("en copy") << int(Language::English) << 0 << en;
    QTest::newRow("en print") << int(Language::English) << 1 << en;
    QTest::newRow("en close") << int(Language::English) << 2 << en;
}

void TstGralFrm::contextMenuCopiesPrintsCloses()
{
    QFETCH(int, lang);
    QFETCH(int, item);
    QFETCH(QStringList, captions);
    model_.Lang = std::int16_t(lang);
    QPointer<GralFrm> frm = newFigure("Density");
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    QGuiApplication::clipboard()->setText("something else");
    QStringList seen;
    bool printDialogSeen = false;
    // The print driver is set up before the menu opens, so it can get the dialog that the Print
    // item opens.
    ModalSteps printDriver({[&](QWidget* modal) {
        printDialogSeen = qobject_cast<QPrintDialog*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    }});
    // The timer runs while the menu is open and finds it as the active popup. Separators are
    // skipped, so item indexes count only real entries. If the item is out of range, value() gives
    // a null action.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QList<QAction*> items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) {
                items << a;
                seen << a->text();
            }
        menu->setActiveAction(items.value(item));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40), frm->mapToGlobal(QPoint(40, 40)));
    // seen is read right after this call, so the test relies on the menu being run and closed
    // within it.
    QApplication::sendEvent(frm, &event);
    QCOMPARE(seen, captions);
    switch (item) {
    case 0: {
        QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        copied.setDevicePixelRatio(1.0);
        QCOMPARE(copied, frm->surface().picture());
        break;
    }
    case 1:
        QVERIFY(printDialogSeen);
        break;
    default:
        // Close deletes the window, and the delete below then gets a null pointer and does
        // nothing.
        QTRY_VERIFY(frm.isNull());
        break;
    }
    model_.Lang = Language::Italian;
    delete frm;
}

void TstGralFrm::closingDeletesWindow()
{
    QPointer<GralFrm> frm = newFigure("x");
    // After close the window must be deleted, not just hidden, which the QPointer turning null
    // shows.
    frm->close();
    QTRY_VERIFY(frm.isNull());
}

// Widgets need a full QApplication, hence QTEST_MAIN.
QTEST_MAIN(TstGralFrm)
#include "tst_gralfrm.moc"
