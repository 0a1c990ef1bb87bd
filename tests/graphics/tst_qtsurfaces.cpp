// The Qt surfaces on real pictures: the 4-connected flood fill, fills bounded
// by drawn lines, the device pixel ratio, real text, the PDF printer and the
// clipboard.
#include "graphics/gralcls.h"
#include "graphics/markup.h"
#include "graphics/vectorfont.h"
#include "platform/floodfill.h"
#include "platform/platformsetup.h"
#include "platform/printersurface.h"
#include "platform/windowsurface.h"
#include "platform/windowfont.h"
#include "model/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdint>

using namespace kerno;

namespace {

const QRgb kWhiteRgb = qRgb(255, 255, 255);
const QRgb kBorderRgb = qRgb(120, 63, 12);
const QRgb kFillRgb = qRgb(30, 144, 255);

QImage blank(int w, int h)
{
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(kWhiteRgb);
    return im;
}

/** A diamond |x - c| + |y - c| = r: its border pixels touch only at corners. */
QImage diamond(int size, int c, int r)
{
    QImage im = blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::abs(x - c) + std::abs(y - c) == r)
                im.setPixel(x, y, kBorderRgb);
    return im;
}

int countColour(const QImage& im, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            n += (im.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

/** Bounding box of the pixels that are not white. */
QRect ink(const QImage& im)
{
    int x0 = im.width(), y0 = im.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

/** A figure on a bare picture at zoom 1 whose logical units are centimetres. */
struct PictureFixture {
    WindowSurface surface;
    GraCascade cascade;
    GralCls g;
    explicit PictureFixture(double ratio = 1.0) : surface(nullptr, ratio)
    {
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
    }
};

} // namespace

class TstQtSurfaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void diagonalBorderHoldsFourConnectedFill();
    void fillFromBorderOrOutsideDoesNothing();
    void fillStopsAtBorderColourOnly();
    void fillRegionIsTheReachableSet();
    void hatchStyles_data();
    void hatchStyles();

    void fillInsideDrawnTriangle_data();
    void fillInsideDrawnTriangle();
    void fillWithBorderGapLeaks();
    void fillBorderIsExactOnTwin();
    void transparentFillPaintsNothing();

    void pictureHasDevicePixels_data();
    void pictureHasDevicePixels();
    void pixelMappingMatchesPicture();
    void boxErasesAndOutlines();
    void markerFilledAndHollow();
    void realTextCentredOnPoint();
    void realTextTurnedUpwards();
    void widthTableFromRealFont();
    void badNumbersDrawNothing();

    void printsPictureToPdf();
    void drawsDirectlyOnPdfPage();
    void unwritablePdfFailsCleanly();
    void copiesPictureToClipboard();

    void builtInGlyphsAreTheSuppliedFile();
    void everyTextHasItsGlyphs_data();
    void everyTextHasItsGlyphs();
};

void TstQtSurfaces::initTestCase()
{
    installFigureFonts();
    QVERIFY(QFontInfo(QFont("Arial")).family().contains("Liberation") ||
            QFontInfo(QFont("Arial")).family() == "Arial");
}

void TstQtSurfaces::diagonalBorderHoldsFourConnectedFill()
{
    QImage im = diamond(41, 20, 12);
    floodFill4(im, QPoint(20, 20), kBorderRgb, kFillRgb);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const int d = std::abs(x - 20) + std::abs(y - 20);
            const QRgb p = im.pixel(x, y) & 0xFFFFFF;
            if (d < 12)
                QVERIFY2(p == (kFillRgb & 0xFFFFFF), qPrintable(QString("inside %1,%2").arg(x).arg(y)));
            else if (d > 12)
                QVERIFY2(p == (kWhiteRgb & 0xFFFFFF), qPrintable(QString("leak at %1,%2").arg(x).arg(y)));
            else
                QCOMPARE(p, kBorderRgb & 0xFFFFFF);
        }
    // The same diamond filled from outside keeps its inside white.
    QImage out = diamond(41, 20, 12);
    floodFill4(out, QPoint(0, 0), kBorderRgb, kFillRgb);
    QCOMPARE(out.pixel(20, 20) & 0xFFFFFF, kWhiteRgb & 0xFFFFFF);
    QCOMPARE(out.pixel(40, 40) & 0xFFFFFF, kFillRgb & 0xFFFFFF);
}

void TstQtSurfaces::fillFromBorderOrOutsideDoesNothing()
{
    const QImage original = diamond(41, 20, 12);
    for (QPoint seed : {QPoint(20, 8), QPoint(-1, 5), QPoint(41, 0), QPoint(3, 100)}) {
        QImage im = original;
        floodFill4(im, seed, kBorderRgb, kFillRgb);
        QCOMPARE(im, original);
    }
}

void TstQtSurfaces::fillStopsAtBorderColourOnly()
{
    // A ring in the border colour holds the fill; a line of another colour
    // inside it is painted over.
    QImage im = blank(30, 30);
    {
        QPainter p(&im);
        p.setPen(QColor(kBorderRgb));
        p.drawRect(5, 5, 19, 19);
        p.setPen(Qt::black);
        p.drawLine(10, 6, 10, 23);
    }
    floodFill4(im, QPoint(15, 15), kBorderRgb, kFillRgb);
    QCOMPARE(im.pixel(10, 12) & 0xFFFFFF, kFillRgb & 0xFFFFFF); // the black line painted over
    QCOMPARE(im.pixel(7, 7) & 0xFFFFFF, kFillRgb & 0xFFFFFF);
    QCOMPARE(im.pixel(2, 2) & 0xFFFFFF, kWhiteRgb & 0xFFFFFF);
    QCOMPARE(countColour(im, kFillRgb), 18 * 18);
}

void TstQtSurfaces::fillRegionIsTheReachableSet()
{
    // Pictures sprinkled with border pixels, filled from many seeds, one after
    // the other (a large picture before a small one): the region is exactly
    // what a plain search over edge neighbours reaches, as maximal runs.
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (QSize size : {QSize(64, 48), QSize(23, 31), QSize(1, 9), QSize(40, 1)}) {
        QImage im = blank(size.width(), size.height());
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (next() % 100 < 38)
                    im.setPixel(x, y, kBorderRgb);
        for (int trial = 0; trial < 12; ++trial) {
            const QPoint seed(int(next() % std::uint32_t(im.width())), int(next() % std::uint32_t(im.height())));
            std::vector<std::uint8_t> expected(std::size_t(im.width() * im.height()), 0);
            if ((im.pixel(seed) & 0xFFFFFF) != (kBorderRgb & 0xFFFFFF)) {
                std::vector<QPoint> todo{seed};
                while (!todo.empty()) {
                    const QPoint p = todo.back();
                    todo.pop_back();
                    if (p.x() < 0 || p.y() < 0 || p.x() >= im.width() || p.y() >= im.height())
                        continue;
                    std::uint8_t& e = expected[std::size_t(p.y() * im.width() + p.x())];
                    if (e || (im.pixel(p) & 0xFFFFFF) == (kBorderRgb & 0xFFFFFF))
                        continue;
                    e = 1;
                    todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
                }
            }
            QCOMPARE(floodRegion4(im, seed, kBorderRgb), expected);

            const FloodRegion region = floodRuns4(im, seed, kBorderRgb);
            QRect box;
            for (std::size_t k = 0; k < region.runs.size(); ++k) {
                const FloodRun& r = region.runs[k];
                QVERIFY(r.x0 < r.x1);
                box |= QRect(r.x0, r.y, r.x1 - r.x0, 1);
                if (k > 0) {
                    const FloodRun& p = region.runs[k - 1];
                    QVERIFY(p.y < r.y || (p.y == r.y && p.x1 < r.x0)); // ordered, never touching
                }
            }
            QCOMPARE(region.bounds, box);
        }
    }
}

void TstQtSurfaces::hatchStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("marked"); // pixels marked in one 8 x 8 cell
    QTest::newRow("solid") << 0 << 64;
    QTest::newRow("transparent") << 1 << 0;
    QTest::newRow("horizontal") << 2 << 8;
    QTest::newRow("vertical") << 3 << 8;
    QTest::newRow("upward diagonal") << 4 << 8;
    QTest::newRow("downward diagonal") << 5 << 8;
    QTest::newRow("cross") << 6 << 15;
    QTest::newRow("diagonal cross") << 7 << 14;
}

void TstQtSurfaces::hatchStyles()
{
    QFETCH(int, style);
    QFETCH(int, marked);
    int n = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            n += hatchCovers(style, x, y, 1.0);
    QCOMPARE(n, marked);
    // At twice the pixels the pattern keeps its logical period.
    int n2 = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            n2 += hatchCovers(style, x, y, 2.0);
    QCOMPARE(n2, 4 * marked);
}

void TstQtSurfaces::fillInsideDrawnTriangle_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("width");
    QTest::newRow("ratio 1, thin") << 1.0 << 1;
    QTest::newRow("ratio 2, thin") << 2.0 << 1;
    QTest::newRow("ratio 1.5, thick") << 1.5 << 3;
    // lines narrower than a device pixel must still hold the fill
    QTest::newRow("ratio 0.5, thin") << 0.5 << 1;
    QTest::newRow("ratio 0.75, thin") << 0.75 << 1;
}

void TstQtSurfaces::fillInsideDrawnTriangle()
{
    QFETCH(double, ratio);
    QFETCH(int, width);
    PictureFixture f(ratio);
    const Rgb border = rgb(120, 63, 12);
    f.g.GralPen(width, 0);
    f.g.GralColor(border);
    // A slanted triangle: its edges are diagonals on the pixel grid.
    f.g.GralLine(3, 3, 20, 7);
    f.g.GralLine(20, 7, 9, 17);
    f.g.GralLine(9, 17, 3, 3);
    f.g.GralFillStyle(0);
    f.g.GralFillColor(rgb(30, 144, 255));
    f.g.GralFill(10, 8, border);
    const QImage& im = f.surface.picture();
    // Inside filled, outside untouched.
    auto at = [&](double x, double y) {
        return im.pixel(f.g.xLog2Pixel(x), f.g.yLog2Pixel(y)) & 0xFFFFFF;
    };
    QCOMPARE(at(10, 8), kFillRgb & 0xFFFFFF);
    QCOMPARE(at(14, 8), kFillRgb & 0xFFFFFF);
    QCOMPARE(at(2, 2), kWhiteRgb & 0xFFFFFF);
    QCOMPARE(at(25, 15), kWhiteRgb & 0xFFFFFF);
    QCOMPARE(at(3, 16), kWhiteRgb & 0xFFFFFF);
    // Nothing of the fill beyond the triangle's bounding box.
    const QRect box(QPoint(f.g.xLog2Pixel(3) - 4, f.g.yLog2Pixel(17) - 4),
                    QPoint(f.g.xLog2Pixel(20) + 4, f.g.yLog2Pixel(3) + 4));
    for (int y = 0; y < im.height(); y += 1)
        for (int x = 0; x < im.width(); x += 1)
            if (!box.contains(x, y))
                QVERIFY2((im.pixel(x, y) & 0xFFFFFF) == (kWhiteRgb & 0xFFFFFF),
                         qPrintable(QString("leak at %1,%2").arg(x).arg(y)));
    // About the triangle's area is filled (within its outline's width).
    const double pxPerCm = f.g.PixW() / 29.7;
    const double area = 0.5 * std::fabs((20 - 3) * (17 - 3) - (9 - 3) * (7 - 3)) * pxPerCm * pxPerCm;
    const int filled = countColour(im, kFillRgb);
    QVERIFY2(filled > 0.85 * area && filled < 1.0 * area, qPrintable(QString("%1 of %2").arg(filled).arg(area)));
}

void TstQtSurfaces::fillWithBorderGapLeaks()
{
    // The fill is bounded by the border colour only: a gap in the outline lets
    // it out (so the test above can fail).
    PictureFixture f;
    const Rgb border = rgb(120, 63, 12);
    f.g.GralColor(border);
    f.g.GralLine(3, 3, 20, 7);
    f.g.GralLine(20, 7, 9, 17);
    f.g.GralLine(9, 17, 4, 5); // stops short of the first corner
    f.g.GralFillStyle(0);
    f.g.GralFillColor(rgb(30, 144, 255));
    f.g.GralFill(10, 8, border);
    const QImage& im = f.surface.picture();
    QCOMPARE(im.pixel(f.g.xLog2Pixel(25), f.g.yLog2Pixel(15)) & 0xFFFFFF, kFillRgb & 0xFFFFFF);
}

void TstQtSurfaces::fillBorderIsExactOnTwin()
{
    PictureFixture f(2.0);
    const Rgb border = rgb(120, 63, 12);
    f.g.GralColor(border);
    f.g.GralLine(3, 3, 20, 7);
    const QImage& exact = f.surface.exactPicture();
    const QImage& shown = f.surface.picture();
    QSet<QRgb> exactColours, shownColours;
    for (int y = 0; y < exact.height(); ++y)
        for (int x = 0; x < exact.width(); ++x) {
            exactColours.insert(exact.pixel(x, y) & 0xFFFFFF);
            shownColours.insert(shown.pixel(x, y) & 0xFFFFFF);
        }
    // Only the background and the border colour on the twin; blends on the
    // picture that is shown.
    QCOMPARE(exactColours.size(), 2);
    QVERIFY(exactColours.contains(kBorderRgb & 0xFFFFFF));
    QVERIFY(shownColours.size() > 2);
}

void TstQtSurfaces::transparentFillPaintsNothing()
{
    PictureFixture f;
    f.g.GralColor(0);
    f.g.GralFillStyle(1);
    f.g.GralFillColor(rgb(30, 144, 255));
    f.g.GralFill(10, 8, 0);
    QCOMPARE(countColour(f.surface.picture(), kFillRgb), 0);
}

void TstQtSurfaces::pictureHasDevicePixels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("2") << 2.0;
}

void TstQtSurfaces::pictureHasDevicePixels()
{
    QFETCH(double, ratio);
    PictureFixture f(ratio);
    const QSize logical = f.surface.logicalSize();
    // The client area: half the page plus 200 twips of margin, in screen pixels.
    const double tpp = f.surface.twipsPerPixel();
    const double k = double(GralCls::kTwipsPerCm);
    QCOMPARE(logical.width(), int(std::lround((200 + 0.5 * k * 29.7) / tpp)));
    QCOMPARE(f.surface.picture().width(), int(std::ceil(logical.width() * ratio - 1e-9)));
    QCOMPARE(f.surface.picture().height(), int(std::ceil(logical.height() * ratio - 1e-9)));
    QCOMPARE(f.g.PixW(), double(f.surface.picture().width()));
    QCOMPARE(f.g.PixH(), double(f.surface.picture().height()));
    QCOMPARE(f.surface.taggedPicture().devicePixelRatio(), ratio);
    QCOMPARE(f.surface.exactPicture().size(), f.surface.picture().size());
    // The picture's size in twips is the window's client size.
    QVERIFY(std::fabs(f.surface.pictureSizeTwips().width - logical.width() * tpp) < 1e-9);
}

void TstQtSurfaces::pixelMappingMatchesPicture()
{
    PictureFixture f(2.0);
    f.g.GralColor(0);
    f.g.GralLine(10, 1, 10, 20); // a vertical line at 10 cm
    const QImage& im = f.surface.picture();
    const int col = f.g.xLog2Pixel(10);
    const int row = f.g.yLog2Pixel(10);
    // The line covers the pixel column the mapping names (or the one before it).
    const bool dark = qGray(im.pixel(col, row)) < 128 || qGray(im.pixel(col - 1, row)) < 128;
    QVERIFY(dark);
    QCOMPARE(qGray(im.pixel(col + 3, row)), 255);
    QCOMPARE(qGray(im.pixel(col - 4, row)), 255);
}

void TstQtSurfaces::boxErasesAndOutlines()
{
    PictureFixture f;
    f.g.GralFillStyle(0);
    f.g.GralFillColor(rgb(30, 144, 255));
    f.g.GralBox(2, 2, 12, 10);
    f.g.GralFillStyle(1);
    f.g.GralColor(rgb(200, 0, 0));
    f.g.GralBox(4, 4, 8, 8); // erases the blue inside it to white, outline red
    const QImage& im = f.surface.picture();
    auto at = [&](double x, double y) { return im.pixel(f.g.xLog2Pixel(x), f.g.yLog2Pixel(y)) & 0xFFFFFF; };
    QCOMPARE(at(3, 3), kFillRgb & 0xFFFFFF);
    QCOMPARE(at(6, 6), kWhiteRgb & 0xFFFFFF);
    QVERIFY(countColour(im, qRgb(200, 0, 0)) > 0);
}

void TstQtSurfaces::markerFilledAndHollow()
{
    PictureFixture f(2.0);
    f.g.GralColor(rgb(200, 0, 0));
    f.g.GralMakeMark(3.0f, 7); // filled, apex down
    f.g.GralMark(5, 5);
    f.g.GralMakeMark(3.0f, 5); // hollow circle
    f.g.GralMark(15, 5);
    const QImage& im = f.surface.picture();
    QCOMPARE(im.pixel(f.g.xLog2Pixel(5), f.g.yLog2Pixel(5)) & 0xFFFFFF, 0u);
    QCOMPARE(im.pixel(f.g.xLog2Pixel(15), f.g.yLog2Pixel(5)) & 0xFFFFFF, kWhiteRgb & 0xFFFFFF);
    // Apex down: the filled triangle is wider above its centre than below.
    const int cx = f.g.xLog2Pixel(5);
    const int up = f.g.yLog2Pixel(5.15), down = f.g.yLog2Pixel(4.85);
    auto widthAt = [&](int row) {
        int n = 0;
        for (int x = cx - 60; x <= cx + 60; ++x)
            n += (im.pixel(x, row) & 0xFFFFFF) == 0;
        return n;
    };
    QVERIFY(widthAt(up) > widthAt(down));
}

void TstQtSurfaces::realTextCentredOnPoint()
{
    PictureFixture f(2.0);
    f.g.GralColor(0);
    f.g.GralWPrint(15, 10, 1, 0, 20, "Energy Levels");
    const QRect r = ink(f.surface.picture());
    QVERIFY(!r.isNull());
    const double cx = f.g.xLog2Pixel(15);
    const double cy = f.g.yLog2Pixel(10);
    QVERIFY2(std::fabs(r.center().x() - cx) < 4, qPrintable(QString::number(r.center().x() - cx)));
    // The reference point is the cell's middle: the ink lies around it.
    QVERIFY(r.top() < cy && r.bottom() > cy - 3);
    QVERIFY(r.width() > 4 * r.height());
}

void TstQtSurfaces::realTextTurnedUpwards()
{
    PictureFixture f(1.0);
    f.g.GralColor(0);
    f.g.GralWPrint(15, 10, 1, 90, 20, "Energy Levels");
    const QRect r = ink(f.surface.picture());
    QVERIFY(r.height() > 4 * r.width());
    QVERIFY(std::fabs(r.center().y() - f.g.yLog2Pixel(10)) < r.width()); // off by half a letter at most
    QVERIFY(r.left() >= f.g.xLog2Pixel(15) - 1); // the cell stands right of the point
}

void TstQtSurfaces::widthTableFromRealFont()
{
    PictureFixture f(1.0);
    f.surface.attr.fontSize = 12;
    f.g.MakLenLett();
    QVERIFY(f.g.LenLett('W', 1) > f.g.LenLett('i', 1));
    QVERIFY(f.g.LenLett('i', 1) > 0);
    QVERIFY(f.g.LenLett('a', 2) > 0); // alpha
    // On a window, 12 points of a half-size page: an "M" is about 0.8 em,
    // 12 pt = 4.23 mm on screen = 8.47 mm of page.
    QVERIFY(f.g.LenLett('M', 1) > 60 && f.g.LenLett('M', 1) < 80);
}

void TstQtSurfaces::badNumbersDrawNothing()
{
    PictureFixture f;
    const QImage before = f.surface.picture();
    f.g.GralColor(0);
    f.g.GralLine(std::nan(""), 1, 2, 3);
    f.g.GralLine(HUGE_VAL, 1, 2, 3);
    f.g.GralMakeMark(std::nanf(""), 3);
    f.g.GralMark(5, 5);
    f.g.GralWPrint(std::nan(""), 1, 0, 0, 10, "x");
    f.g.GralWPrint(1, 1, 0, std::nan(""), 10, "x");
    f.g.GralWPrint(1, 1, 0, 0, 0, "x");
    f.g.GralWPrint(1, 1, 0, 0, -5, "x");
    f.g.GralFill(std::nan(""), 1, 0);
    QCOMPARE(f.surface.picture(), before);
    // Far outside the page: cut, not lost, and no hang.
    f.g.GralLine(-1e30, 10, 1e30, 10);
    f.g.GralWPrint(1, 1, 0, 0, 1e9, "huge");
    QVERIFY(countColour(f.surface.picture(), 0) > 0);
}

void TstQtSurfaces::printsPictureToPdf()
{
    QTemporaryDir dir;
    PictureFixture f(2.0);
    f.g.GralColor(0);
    f.g.GralLine(1, 1, 20, 15);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("figure.pdf"));
    printer.setPageOrientation(QPageLayout::Portrait);
    QCOMPARE(printFigure(f.g, printer), PrintOutcome::Printed);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QFile pdf(dir.filePath("figure.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.size() > 1000);
    // The page went out in landscape.
    QVERIFY(bytes.contains("/MediaBox [0 0 842.000000 595.000000]"));
}

void TstQtSurfaces::drawsDirectlyOnPdfPage()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("direct.pdf"));
    PrinterSurface paper(printer);
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(paper, "landscape", 1.0f, cascade);
    QVERIFY(g.PrnMode());
    QVERIFY(std::fabs(g.PageW() - 100.0 * paper.printableRectTwips().width / GralCls::kTwipsPerCm) < 1e-6);
    QCOMPARE(g.PixW(), double(paper.pixelSize().width));
    g.GralOaxis(0, 10, 2, 5, 2, false, true, "r (fm)");
    g.GralWPrint(5, 10, 1, 30, 12, "V_{p0}");
    g.GralFill(5, 5, 0); // no pixels to fill on paper: nothing happens
    QVERIFY(paper.active());
    g.GralGrEnd();
    QVERIFY(!paper.active());
    QFile pdf(dir.filePath("direct.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
}

void TstQtSurfaces::unwritablePdfFailsCleanly()
{
    PictureFixture f;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent/folder/figure.pdf");
    printer.setPageOrientation(QPageLayout::Portrait);
    QCOMPARE(printFigure(f.g, printer), PrintOutcome::Failed);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

void TstQtSurfaces::copiesPictureToClipboard()
{
    PictureFixture f(2.0);
    f.g.GralColor(rgb(200, 0, 0));
    f.g.GralLine(1, 1, 20, 15);
    QGuiApplication::clipboard()->setText("something else");
    copyPictureToClipboard(f.surface);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), f.surface.picture().size());
    QCOMPARE(copied.devicePixelRatio(), 2.0);
    QImage pixels = copied.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    QCOMPARE(pixels, f.surface.picture());
}

void TstQtSurfaces::builtInGlyphsAreTheSuppliedFile()
{
    // The program carries the glyph file inside itself: the same tables as the
    // file in the sources, whatever folder the program runs from.
    VectorFont fromFile;
    QVERIFY(loadVectorFont(KERNO_GLYPH_SOURCE, fromFile));
    const VectorFont& built = builtInVectorFont();
    QVERIFY(!built.VGlyph[1]['A'].empty());
    QVERIFY(built.VGlyph == fromFile.VGlyph);
    QVERIFY(built.VSymbol == fromFile.VSymbol);

    GralCls g;
    useBuiltInVectorFont(g);
    QVERIFY(g.vectorFontPath().empty());
    QCOMPARE(g.vectorFont().VGlyph[2]['a'], fromFile.VGlyph[2]['a']);
}

/** Every text of the user interface in one language. */
static std::vector<std::string> allTexts(std::int16_t lang)
{
    std::vector<std::string> texts;
    for (int id = 0; id < int(Txt::Count_); ++id)
        texts.push_back(text(Txt(id), lang));
    for (int n = 0; n <= 20; ++n)
        texts.push_back(capTxt(n, lang));
    for (int s = 0; s <= 5; ++s)
        texts.push_back(potTitle(s, lang));
    for (int message = 1; message <= 4; ++message) {
        const MessageText m = searchFailure(message, lang, capTxt(5, lang), 2, 20);
        texts.push_back(m.caption);
        texts.push_back(m.text);
    }
    return texts;
}

void TstQtSurfaces::everyTextHasItsGlyphs_data()
{
    QTest::addColumn<int>("lang");
    QTest::newRow("Italian") << 1;
    QTest::newRow("English") << 2;
}

void TstQtSurfaces::everyTextHasItsGlyphs()
{
    // Accented letters are written as such ("Densità", "può"), never as a
    // vowel followed by a grave accent, and every font that draws a text has
    // a glyph for each of its characters: the window font, the figures' font
    // and the stroked vector font.
    QFETCH(int, lang);
    const QFontMetrics window(windowFont(11));
    installFigureFonts();
    const QFontMetrics figure(QFont(QStringLiteral("Arial"), 12));
    const VectorFont& vector = builtInVectorFont();
    int accented = 0;
    for (const std::string& t : allTexts(std::int16_t(lang))) {
        for (const char* workaround : {"a`", "e`", "i`", "o`", "u`", "A`", "E`", "I`", "O`", "U`"})
            QVERIFY2(t.find(workaround) == std::string::npos, t.c_str());
        for (const MarkupChar& ch : parseMarkup(t)) {
            if (ch.code < 32 || ch.column != 1)
                continue; // line breaks, and Greek letters of the symbol set
            const QString what = QString::fromStdString(t) + QStringLiteral(": ") + QString::fromStdString(utf8Of(ch.code));
            QVERIFY2(window.inFontUcs4(uint(ch.code)), qPrintable(what));
            QVERIFY2(figure.inFontUcs4(uint(ch.code)), qPrintable(what));
            // the stroked font has the 256 codes of Latin-1, every letter
            // of both languages among them; signs beyond it (an arrow, ħ)
            // are drawn by the two fonts above only
            if (ch.code >= kGlyphCodes)
                continue;
            const std::string& g = vector.VGlyph[1][ch.code];
            QVERIFY2(ch.code == U' ' ? g.size() == 1 : g.size() >= 5, qPrintable(what));
            accented += ch.code >= 0xC0;
        }
    }
    if (lang == 1)
        QVERIFY(accented > 0);
    // An accented vowel is its plain letter with something more above it.
    for (const auto& [plain, marked] : {std::pair{U'a', U'à'}, {U'e', U'è'}, {U'o', U'ò'}, {U'u', U'ù'},
                                        {U'E', U'È'}, {U'A', U'À'}}) {
        const auto p = glyphStrokes(vector.VGlyph[1][plain]);
        const auto m = glyphStrokes(vector.VGlyph[1][marked]);
        QVERIFY(m.size() > p.size());
        for (std::size_t i = p.size(); i < m.size(); ++i)
            QVERIFY(std::min(m[i].y1, m[i].y2) > 0);
    }
}

QTEST_MAIN(TstQtSurfaces)
#include "tst_qtsurfaces.moc"
