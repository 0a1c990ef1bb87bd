// Printing a window's picture: placed centred on the paper, scaled down only
// when it does not fit, in the figure's orientation, the printer's own
// orientation restored afterwards.
#include "graphics/gralcls.h"
#include "recordingsurface.h"

#include <QtTest>

#include <cmath>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

// Twips are compared to 1e-6 by default.
bool near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol; }

} // namespace

class TstGralPrint : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void landscapeFigureOnPortraitPrinter();
    void portraitFigureKeepsPortrait();
    void largeFigureScaledToFit();
    void failedPageStillRestoresOrientation();
    void eachFigurePrintsItsOwnPicture();
    void printerFigureHasNoPictureToPrint();
};

// Each row places a picture on A4 landscape paper with a given printable area and expects its
// rectangle. A picture that fits keeps its size and is centred on the paper; one that does not is
// scaled by the smaller of the two ratios.
void TstGralPrint::placement_data()
{
    QTest::addColumn<double>("picW");
    QTest::addColumn<double>("picH");
    QTest::addColumn<double>("areaLeft");
    QTest::addColumn<double>("areaTop");
    QTest::addColumn<double>("areaW");
    QTest::addColumn<double>("areaH");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // A4 landscape paper, 16838 x 11906 twips.
    QTest::newRow("fits: own size, centred")
        << 8000.0 << 6000.0 << 360.0 << 360.0 << 16118.0 << 11186.0 << 4419.0 << 2953.0 << 8000.0 << 6000.0;
    // 16118 = 16838 - 2 * 360, so the picture fills the printable area exactly.
    QTest::newRow("exactly the printable area")
        << 16118.0 << 11186.0 << 360.0 << 360.0 << 16118.0 << 11186.0 << 360.0 << 360.0 << 16118.0 << 11186.0;
    // The ratio 16118 / 20000 = 0.8059 gives height 8059, centred at (11906 - 8059) / 2 = 1923.5.
    QTest::newRow("too wide: scaled to the width")
        << 20000.0 << 10000.0 << 360.0 << 360.0 << 16118.0 << 11186.0 << 360.0 << 1923.5 << 16118.0 << 8059.0;
    QTest::newRow("too tall: scaled to the height")
        << 10000.0 << 15000.0 << 360.0 << 360.0 << 16118.0 << 11186.0
        << (16838.0 - 10000.0 * 11186.0 / 15000.0) / 2 << 360.0 << 10000.0 * 11186.0 / 15000.0 << 11186.0;
    // Centred on the paper, (16838 - 14800) / 2 = 1019 still lies within the area starting at
    // 1000.
    QTest::newRow("unequal margins: centred on the paper")
        << 14800.0 << 5000.0 << 1000.0 << 200.0 << 15000.0 << 11000.0 << 1019.0 << 3453.0 << 14800.0 << 5000.0;
    // Centring would give (16838 - 14990) / 2 = 924, left of the area, so the picture is expected
    // to move to 1000 and end at 15990, within the area's 16000.
    QTest::newRow("unequal margins: kept inside the printable area")
        << 14990.0 << 5000.0 << 1000.0 << 200.0 << 15000.0 << 11000.0 << 1000.0 << 3453.0 << 14990.0 << 5000.0;
    // A zero-sized picture is expected at the area's corner with zero size.
    QTest::newRow("empty picture") << 0.0 << 0.0 << 360.0 << 360.0 << 16118.0 << 11186.0 << 360.0 << 360.0
                                   << 0.0 << 0.0;
    QTest::newRow("no printable area")
        << 8000.0 << 6000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TstGralPrint::placement()
{
    QFETCH(double, picW);
    QFETCH(double, picH);
    QFETCH(double, areaLeft);
    QFETCH(double, areaTop);
    QFETCH(double, areaW);
    QFETCH(double, areaH);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    const TwipsRect r = placePicture({picW, picH}, {16838, 11906}, {areaLeft, areaTop, areaW, areaH});
    QVERIFY2(near(r.left, left), qPrintable(QString::number(r.left)));
    QVERIFY2(near(r.top, top), qPrintable(QString::number(r.top)));
    QVERIFY(near(r.width, width));
    QVERIFY(near(r.height, height));
    // The proportion check would divide by zero for the empty rows, so it runs only when something
    // is placed.
    if (width > 0) {
        // Proportions are kept and the picture stays inside the printable area.
        QVERIFY(near(r.width / r.height, picW / picH, 1e-9));
        QVERIFY(r.left >= areaLeft - 1e-9 && r.left + r.width <= areaLeft + areaW + 1e-9);
        QVERIFY(r.top >= areaTop - 1e-9 && r.top + r.height <= areaTop + areaH + 1e-9);
    }
}

// Orientation 1 is portrait and 2 is landscape. The printer starts portrait, is switched to
// landscape for the page and set back to 1 afterwards, as orientationHistory records.
void TstGralPrint::landscapeFigureOnPortraitPrinter()
{
    RecordingSurface window;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(window, "landscape", 1.0f, cascade);
    RecordingSurface printer(true);
    printer.orient = 1;
    QVERIFY(g.GralPrintScreen(printer));
    QCOMPARE(printer.orientationHistory, (std::vector<int>{2, 1}));
    QCOMPARE(printer.orient, 1);
    const auto painted = printer.of(Op::PaintPicture);
    QCOMPARE(painted.size(), std::size_t(1));
    QCOMPARE(painted[0].orientation, 2); // painted on a landscape page
    // The picture is taken from the window the figure was built on.
    QCOMPARE(printer.paintedSource, static_cast<const Surface*>(&window));
    // The window's client area fits the page: own size, centred on the paper.
    QVERIFY(near(painted[0].x2, window.placedWidth));
    QVERIFY(near(painted[0].y2, window.placedHeight));
    QVERIFY(near(painted[0].x1, (16838 - window.placedWidth) / 2));
    QVERIFY(near(painted[0].y1, (11906 - window.placedHeight) / 2));
    const auto ends = printer.of(Op::EndDoc);
    QCOMPARE(ends.size(), std::size_t(1));
    // The document must end while the page is still landscape, before the orientation is restored.
    QCOMPARE(ends[0].orientation, 2);
}

void TstGralPrint::portraitFigureKeepsPortrait()
{
    RecordingSurface window;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(window, "portrait", 1.0f, cascade);
    RecordingSurface printer(true);
    printer.orient = 2;
    QVERIFY(g.GralPrintScreen(printer));
    QCOMPARE(printer.orientationHistory, (std::vector<int>{1, 2}));
    const auto painted = printer.of(Op::PaintPicture);
    QCOMPARE(painted[0].orientation, 1);
    // Centring uses the portrait paper width, 11906 twips.
    QVERIFY(near(painted[0].x1, (11906 - window.placedWidth) / 2));
}

void TstGralPrint::largeFigureScaledToFit()
{
    // Zoom 2 gives a client area the size of the whole page plus its margin:
    // larger than the printable area, so the picture is scaled down to fit.
    RecordingSurface window;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(window, "landscape", 2.0f, cascade);
    RecordingSurface printer(true);
    QVERIFY(window.placedWidth > printer.printable.width);
    QVERIFY(g.GralPrintScreen(printer));
    const Op p = printer.of(Op::PaintPicture)[0];
    // Scale factor from the printable area of 16118 by 11186 twips; it must be below 1.
    const double s = std::min(16118 / window.placedWidth, 11186 / window.placedHeight);
    QVERIFY(s < 1);
    QVERIFY(near(p.x2, window.placedWidth * s));
    QVERIFY(near(p.y2, window.placedHeight * s));
    // The picture's centre is expected at the paper's centre after scaling.
    QVERIFY(near(p.x1 + p.x2 / 2, 16838 / 2.0));
    QVERIFY(near(p.y1 + p.y2 / 2, 11906 / 2.0));
    QVERIFY(p.x1 >= 360 - 1e-9 && p.x1 + p.x2 <= 360 + 16118 + 1e-9);
    QVERIFY(p.y1 >= 360 - 1e-9 && p.y1 + p.y2 <= 360 + 11186 + 1e-9);
}

// A failed paint returns false without ending the document; a failed end also returns false. In
// both cases the printer's orientation is back to 1.
void TstGralPrint::failedPageStillRestoresOrientation()
{
    RecordingSurface window;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(window, "landscape", 1.0f, cascade);
    RecordingSurface printer(true);
    printer.paintOk = false;
    QVERIFY(!g.GralPrintScreen(printer));
    QCOMPARE(printer.orient, 1);
    QVERIFY(printer.of(Op::EndDoc).empty());

    RecordingSurface printer2(true);
    printer2.endOk = false;
    QVERIFY(!g.GralPrintScreen(printer2));
    QCOMPARE(printer2.orient, 1);
}

void TstGralPrint::eachFigurePrintsItsOwnPicture()
{
    GraCascade cascade;
    RecordingSurface older, newer;
    GralCls a, b;
    // Both figures share the cascade and the same title, so the picture printed must follow the
    // figure's own surface rather than its title.
    a.GralTitle = "Energy Levels (Potential: Saxon-Woods)";
    b.GralTitle = a.GralTitle;
    a.GralGrStr(older, "landscape", 1.0f, cascade);
    b.GralGrStr(newer, "landscape", 1.5f, cascade);
    RecordingSurface printer(true);
    QVERIFY(a.GralPrintScreen(printer));
    QCOMPARE(printer.paintedSource, static_cast<const Surface*>(&older));
    QVERIFY(b.GralPrintScreen(printer));
    QCOMPARE(printer.paintedSource, static_cast<const Surface*>(&newer));
}

// A figure built on a printer, a figure never built, and a window given as the target all return
// false; in the first case nothing is recorded on the target.
void TstGralPrint::printerFigureHasNoPictureToPrint()
{
    RecordingSurface p1(true), p2(true);
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(p1, "landscape", 1.0f, cascade);
    QVERIFY(!g.GralPrintScreen(p2));
    QVERIFY(p2.ops.empty());
    GralCls none;
    QVERIFY(!none.GralPrintScreen(p2));
    // A window is not a printer.
    RecordingSurface w1, w2;
    GralCls gw;
    gw.GralGrStr(w1, "landscape", 1.0f, cascade);
    QVERIFY(!gw.GralPrintScreen(w2));
}

QTEST_APPLESS_MAIN(TstGralPrint)
#include "tst_gralprint.moc"
