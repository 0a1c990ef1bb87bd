// The page, the mappings and the window cascade of a figure.
#include "graphics/gralcls.h"
#include "recordingsurface.h"

#include <QtTest>

#include <cmath>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

class TstGralCanvas : public QObject {
    Q_OBJECT
private slots:
    void pageSizeFollowsOrientation_data();
    void pageSizeFollowsOrientation();
    void defaultMappingIsCentimetres();
    void xMap_data();
    void xMap();
    void yMapMirrorsXMap();
    void degenerateMappingFallsBack_data();
    void degenerateMappingFallsBack();
    void pixelEnds();
    void pixelSnapRoundTrip();
    void windowSizeFromZoom_data();
    void windowSizeFromZoom();
    void windowStartsCleanAndShown();
    void cascade_data();
    void cascade();
    void cascadeSurvivesBetweenFigures();
    void printerPageIsPrintableArea();
    void printerIgnoresWindowOperations();
    void grEndSendsPageOrHides();
    void zeroSizeGivesMarginOnly();
    void grStrResetsFigureState();
};

// Each row is the orientation string handed to GralGrStr, the expected page width and height in
// hundredths of a centimetre (29.7 cm gives 2970) and the expected Orient value: 2 for landscape,
// 1 for portrait. Only the exact word "landscape", in any letter case, selects landscape; a
// trailing space or an empty string falls back to portrait.
void TstGralCanvas::pageSizeFollowsOrientation_data()
{
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<double>("pageW");
    QTest::addColumn<double>("pageH");
    QTest::addColumn<int>("orient");
    QTest::newRow("lower case") << "landscape" << 2970.0 << 2100.0 << 2;
    QTest::newRow("upper case") << "LANDSCAPE" << 2970.0 << 2100.0 << 2;
    QTest::newRow("mixed case") << "LandScape" << 2970.0 << 2100.0 << 2;
    QTest::newRow("portrait") << "portrait" << 2100.0 << 2970.0 << 1;
    QTest::newRow("anything else") << "landscape " << 2100.0 << 2970.0 << 1;
    QTest::newRow("empty") << "" << 2100.0 << 2970.0 << 1;
}

void TstGralCanvas::pageSizeFollowsOrientation()
{
    QFETCH(QString, orientation);
    QFETCH(double, pageW);
    QFETCH(double, pageH);
    QFETCH(int, orient);
    RecordingSurface s;
    GraCascade cascade;
    GralCls g;
    // The page size must reach both GralCls and the surface, so both sides are compared below.
    g.GralGrStr(s, orientation.toStdString(), 1.0f, cascade);
    QCOMPARE(g.PageW(), pageW);
    QCOMPARE(g.PageH(), pageH);
    QCOMPARE(int(g.Orient()), orient);
    QCOMPARE(s.pageWidth, pageW);
    QCOMPARE(s.pageHeight, pageH);
}

void TstGralCanvas::defaultMappingIsCentimetres()
{
    RecordingSurface s;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    // With no mapping set, one logical unit is 100 screen units and the origin is 0, so x = 29.7
    // maps to the 2970-wide landscape page and y = 21 to its 2100 height.
    QCOMPARE(g.xLog2Scr(1), 100.0);
    QCOMPARE(g.yLog2Scr(1), 100.0);
    QCOMPARE(g.xLog2Scr(0), 0.0);
    QCOMPARE(g.xScr2Log(2970), 29.7);
    QCOMPARE(g.yScr2Log(2100), 21.0);
}

void TstGralCanvas::xMap_data()
{
    QTest::addColumn<double>("s1");
    QTest::addColumn<double>("s2");
    QTest::addColumn<double>("w1");
    QTest::addColumn<double>("w2");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("screen");
    // Screen ends s1 and s2 are given in centimetres, 2 and 27 becoming 200 and 2700. The logical
    // span 0..10 gives 250 per unit, so 5 maps to 200 + 5 * 250 = 1450 and -2 maps to 200 - 500 =
    // -300.
    QTest::newRow("left end") << 2.0 << 27.0 << 0.0 << 10.0 << 0.0 << 200.0;
    QTest::newRow("right end") << 2.0 << 27.0 << 0.0 << 10.0 << 10.0 << 2700.0;
    QTest::newRow("middle") << 2.0 << 27.0 << 0.0 << 10.0 << 5.0 << 1450.0;
    QTest::newRow("outside") << 2.0 << 27.0 << 0.0 << 10.0 << -2.0 << -300.0;
    // With w1 above w2 the mapping runs backwards: logical 10 sits at the first screen end, 200.
    QTest::newRow("reversed logical") << 2.0 << 27.0 << 10.0 << 0.0 << 10.0 << 200.0;
    // The span 3..13 cm over -60..0 gives 1000 / 60 per unit, so -30 maps to 300 + 30 * 1000 / 60
    // = 800.
    QTest::newRow("energies") << 3.0 << 13.0 << -60.0 << 0.0 << -30.0 << 800.0;
}

void TstGralCanvas::xMap()
{
    QFETCH(double, s1);
    QFETCH(double, s2);
    QFETCH(double, w1);
    QFETCH(double, w2);
    QFETCH(double, x);
    QFETCH(double, screen);
    RecordingSurface s;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    g.GralXMap(s1, s2, w1, w2);
    // Checking both directions shows that xScr2Log inverts xLog2Scr over the same mapping.
    QVERIFY(std::fabs(g.xLog2Scr(x) - screen) < 1e-9);
    QVERIFY(std::fabs(g.xScr2Log(screen) - x) < 1e-9);
}

void TstGralCanvas::yMapMirrorsXMap()
{
    RecordingSurface s;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    // The y ends 2 and 19 cm over -50..0 put -50 at 200 and 0 at 1900.
    g.GralYMap(2, 19, -50, 0);
    QCOMPARE(g.yLog2Scr(-50), 200.0);
    QCOMPARE(g.yLog2Scr(0), 1900.0);
    QCOMPARE(g.xLog2Scr(1), 100.0); // x untouched
}

void TstGralCanvas::degenerateMappingFallsBack_data()
{
    QTest::addColumn<double>("s1");
    QTest::addColumn<double>("s2");
    QTest::addColumn<double>("w1");
    QTest::addColumn<double>("w2");
    // Each row would give a zero, NaN or infinite scale. With 1e-320, 2500 / 1e-320 overflows a
    // double.
    QTest::newRow("equal screen ends") << 5.0 << 5.0 << 0.0 << 10.0;
    QTest::newRow("equal logical ends") << 2.0 << 27.0 << 3.0 << 3.0;
    QTest::newRow("not a number") << 2.0 << 27.0 << 0.0 << std::nan("");
    QTest::newRow("infinite") << 2.0 << 27.0 << 0.0 << HUGE_VAL;
    QTest::newRow("vanishing span") << 2.0 << 27.0 << 0.0 << 1e-320;
}

void TstGralCanvas::degenerateMappingFallsBack()
{
    QFETCH(double, s1);
    QFETCH(double, s2);
    QFETCH(double, w1);
    QFETCH(double, w2);
    RecordingSurface s;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    // A valid mapping is set first, so the checks below prove the bad one resets it to the default
    // origin 0 and factor 100 rather than leaving the old one in place.
    g.GralXMap(7, 9, 1, 2); // some mapping first
    g.GralXMap(s1, s2, w1, w2);
    QCOMPARE(g.XScr1(), 0.0);
    QCOMPARE(g.XLog1(), 0.0);
    QCOMPARE(g.XFact(), 100.0);
    QCOMPARE(g.xLog2Scr(1), 100.0);
    // Even a far screen value must map back to a finite logical value after the fallback.
    QVERIFY(std::isfinite(g.xScr2Log(12345)));
}

void TstGralCanvas::pixelEnds()
{
    RecordingSurface s;
    // The surface reports a 1123 by 794 pixel picture, which PixW and PixH must pass through
    // unchanged.
    s.pixels = {1123, 794};
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    QCOMPARE(g.PixW(), 1123.0);
    QCOMPARE(g.PixH(), 794.0);
    // y = 21 cm is the page's top edge, y = 0 its bottom edge.
    QCOMPARE(g.yLog2Pixel(21.0), 0);
    QCOMPARE(g.yLog2Pixel(0.0), 794);
    QCOMPARE(g.xLog2Pixel(0.0), 0);
    QCOMPARE(g.xLog2Pixel(29.7), 1123);
    // The float results are compared exactly, so the pixel ends must map back to the exact page
    // edges.
    QCOMPARE(g.xPixel2Log(1123), 29.7f);
    QCOMPARE(g.yPixel2Log(0), 21.0f);
    QCOMPARE(g.yPixel2Log(794), 0.0f);
    // Rounding to the pixel halves to even: 561.5 -> 562, 397 exactly.
    QCOMPARE(g.xLog2Pixel(14.85), 562);
    QCOMPARE(g.yLog2Pixel(10.5), 397);
}

void TstGralCanvas::pixelSnapRoundTrip()
{
    RecordingSurface s;
    s.pixels = {600, 400};
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    // The y map spans 17 of the page's 21 cm across -60..0.
    g.GralYMap(2, 19, -60, 0);
    // A value snapped to its pixel row lies within half a row of it, and
    // snapping again does not move it.
    const double rowHeight = 60.0 / (17.0 / 21.0 * 400.0);
    for (double e : {-58.3, -41.07, -12.5, -0.01}) {
        const float snapped = g.yPixel2Log(g.yLog2Pixel(e));
        QVERIFY2(std::fabs(snapped - e) <= rowHeight / 2 + 1e-4, qPrintable(QString::number(e)));
        // A second snap must land on the same row, so the snapped value cannot sit on a rounding
        // boundary.
        QCOMPARE(g.yLog2Pixel(snapped), g.yLog2Pixel(e));
    }
}

void TstGralCanvas::windowSizeFromZoom_data()
{
    QTest::addColumn<float>("size");
    QTest::addColumn<QString>("orientation");
    QTest::newRow("zoom 1 landscape") << 1.0f << "landscape";
    QTest::newRow("zoom 2 landscape") << 2.0f << "landscape";
    QTest::newRow("zoom 0.5 portrait") << 0.5f << "portrait";
}

void TstGralCanvas::windowSizeFromZoom()
{
    QFETCH(float, size);
    QFETCH(QString, orientation);
    RecordingSurface s;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, orientation.toStdString(), size, cascade);
    const bool landscape = orientation == "landscape";
    // This is twips per centimetre, about 566.93. It is rounded through float so the expected
    // sizes use the same constant precision as the code under test.
    const double k = double(static_cast<float>(1440.0 / 2.54));
    // On a window the text factor is half the zoom, so zoom 1 gives 0.5.
    const double fact = double(size / 2.0f);
    QCOMPARE(g.TextFact(), size / 2.0f);
    // The client area is half the zoomed page plus a margin of 200 twips.
    const double cw = fact * k * (landscape ? 29.7 : 21.0);
    const double ch = fact * k * (landscape ? 21.0 : 29.7);
    QVERIFY(std::fabs(s.placedWidth - (200 + cw)) < 1e-6);
    QVERIFY(std::fabs(s.placedHeight - (200 + ch)) < 1e-6);
}

void TstGralCanvas::windowStartsCleanAndShown()
{
    RecordingSurface s;
    // These preset colours must be replaced: the clear has to use white and the pen has to end up
    // black.
    s.attr.backColor = rgb(10, 20, 30);
    s.attr.foreColor = rgb(200, 0, 0);
    GraCascade cascade;
    GralCls g;
    g.GralTitle = "Energy Levels (Potential: Saxon-Woods)";
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    QCOMPARE(s.caption, g.GralTitle);
    // GralObj must point at the surface that was passed in.
    QCOMPARE(g.GralObj, static_cast<Surface*>(&s));
    QVERIFY(!g.PrnMode());
    const auto clears = s.of(Op::Clear);
    QCOMPARE(clears.size(), std::size_t(1));
    QCOMPARE(clears[0].attr.backColor, kWhite);
    QCOMPARE(s.of(Op::Show).size(), std::size_t(1));
    QCOMPARE(s.attr.foreColor, kBlack);
    QCOMPARE(s.attr.fontName, std::string("Arial"));
    QCOMPARE(g.MarkSize(), 1.0f);
    // The mark defaults are size 1 and type 5.
    QCOMPARE(int(g.MarkType()), 5);
}

void TstGralCanvas::cascade_data()
{
    QTest::addColumn<double>("screenHeight");
    QTest::addColumn<QList<int>>("positions");
    // This uses the same float-rounded twips-per-centimetre constant as the code under test.
    const double k = double(static_cast<float>(1440.0 / 2.54));
    // This is the height a zoom 1 landscape window needs: the 200 margin, the 450 frame and half
    // the 21 cm page in twips.
    const double height = 200 + 450 + 0.5 * k * 21.0; // frame height 450, zoom 1
    // Tops advance by 500 twips per window and wrap back to 500 once the next top plus the window
    // height would exceed the screen height.
    QTest::newRow("roomy screen") << 16200.0 << QList<int>{500, 1000, 1500, 2000, 2500};
    // The fourth top, 2000, plus the height lands one twip past the screen, so it wraps to 500 and
    // the fifth goes on to 1000.
    QTest::newRow("fourth would cross") << height + 1999.0 << QList<int>{500, 1000, 1500, 500, 1000};
    // Here the fourth window ends exactly at the screen edge, so equality still fits. The fifth,
    // at 2500, wraps.
    QTest::newRow("fourth just fits") << height + 2000.0 << QList<int>{500, 1000, 1500, 2000, 500};
    // The window is taller than the screen even at 500, yet it is still placed at 500 each time
    // rather than wrapping further.
    QTest::newRow("screen smaller than a window") << 3000.0 << QList<int>{500, 500, 500, 500, 500};
}

void TstGralCanvas::cascade()
{
    QFETCH(double, screenHeight);
    QFETCH(QList<int>, positions);
    GraCascade cascade;
    // Each figure gets a fresh surface and GralCls, and only the cascade object carries the
    // position from one figure to the next.
    for (int expected : positions) {
        RecordingSurface s;
        s.screen.height = screenHeight;
        GralCls g;
        g.GralGrStr(s, "landscape", 1.0f, cascade);
        QCOMPARE(cascade.GraLeft, expected);
        QCOMPARE(cascade.GraTop, expected);
        QCOMPARE(s.placedLeft, double(expected));
        QCOMPARE(s.placedTop, double(expected));
    }
}

void TstGralCanvas::cascadeSurvivesBetweenFigures()
{
    GraCascade cascade;
    {
        RecordingSurface s;
        GralCls g;
        g.GralGrStr(s, "landscape", 1.0f, cascade);
        // Calling GralGrStr again on the same GralCls also advances the cascade, which gives 1000
        // after two calls.
        g.GralGrStr(s, "landscape", 1.0f, cascade);
    }
    QCOMPARE(cascade.GraLeft, 1000);
    // reset makes the next figure start again at the first position, 500.
    cascade.reset(); // a new calculation
    RecordingSurface s;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    QCOMPARE(cascade.GraLeft, 500);
    QCOMPARE(cascade.GraTop, 500);
}

void TstGralCanvas::printerPageIsPrintableArea()
{
    // The true argument makes the recording surface act as a printer. It starts in portrait so
    // that the switch to landscape can be seen.
    RecordingSurface p(true);
    p.orient = 1;
    GraCascade cascade{1234, 4321};
    GralCls g;
    g.GralGrStr(p, "landscape", 1.5f, cascade);
    QVERIFY(g.PrnMode());
    // The orientation is set exactly once, to landscape (2).
    QCOMPARE(p.orientationHistory, std::vector<int>{2});
    const double k = double(static_cast<float>(1440.0 / 2.54));
    // On a printer the page is the printable area of 16118 by 11186 twips, converted to hundredths
    // of a centimetre with the twips-per-centimetre constant.
    QVERIFY(std::fabs(g.PageW() - 100.0 * 16118 / k) < 1e-9);
    QVERIFY(std::fabs(g.PageH() - 100.0 * 11186 / k) < 1e-9);
    // On a printer the text factor is the zoom itself, not half of it as on a window.
    QCOMPARE(g.TextFact(), 1.5f);
    QCOMPARE(p.printQuality, 300);
    QCOMPARE(p.attr.drawWidth, 2);
    // The cascade keeps its preset 1234 and 4321.
    QCOMPARE(cascade.GraLeft, 1234); // printers do not move the cascade
    QCOMPARE(cascade.GraTop, 4321);
    QVERIFY(p.of(Op::Place).empty());
    QVERIFY(p.of(Op::Clear).empty());
}

void TstGralCanvas::printerIgnoresWindowOperations()
{
    RecordingSurface p(true);
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(p, "landscape", 1.0f, cascade);
    // The setup ops are cleared so that only the four calls below are counted.
    p.ops.clear();
    g.GralRefresh();
    g.GralHide();
    g.GralShow();
    g.GralClear();
    QVERIFY(p.ops.empty());

    RecordingSurface w;
    GralCls gw;
    gw.GralGrStr(w, "landscape", 1.0f, cascade);
    w.ops.clear();
    gw.GralRefresh();
    gw.GralHide();
    gw.GralShow();
    gw.GralClear();
    // On a window each of the four calls records exactly one op, in the order the calls were made.
    QCOMPARE(w.ops.size(), std::size_t(4));
    QCOMPARE(w.ops[0].kind, Op::Refresh);
    QCOMPARE(w.ops[1].kind, Op::Hide);
    QCOMPARE(w.ops[2].kind, Op::Show);
    QCOMPARE(w.ops[3].kind, Op::Clear);
}

void TstGralCanvas::grEndSendsPageOrHides()
{
    GraCascade cascade;
    RecordingSurface p(true);
    GralCls gp;
    gp.GralGrStr(p, "landscape", 1.0f, cascade);
    // On a printer GralGrEnd ends the document and does not hide anything.
    gp.GralGrEnd();
    QCOMPARE(p.of(Op::EndDoc).size(), std::size_t(1));
    QVERIFY(p.of(Op::Hide).empty());

    RecordingSurface w;
    GralCls gw;
    gw.GralGrStr(w, "landscape", 1.0f, cascade);
    // On a window GralGrEnd hides the window and sends no document end.
    gw.GralGrEnd();
    QCOMPARE(w.of(Op::Hide).size(), std::size_t(1));
    QVERIFY(w.of(Op::EndDoc).empty());
}

void TstGralCanvas::zeroSizeGivesMarginOnly()
{
    GraCascade cascade;
    // Zero, NaN and negative zoom must all give finite sizes. Zero and NaN give a window of only
    // the 200 twip margin, and -1 is checked only for finiteness.
    for (float size : {0.0f, std::nanf(""), -1.0f}) {
        RecordingSurface s;
        GralCls g;
        g.GralGrStr(s, "landscape", size, cascade);
        QVERIFY(std::isfinite(s.placedWidth));
        QVERIFY(std::isfinite(g.TextFact()));
        if (size == 0.0f || std::isnan(size)) {
            QCOMPARE(s.placedWidth, 200.0);
            QCOMPARE(s.placedHeight, 200.0);
        }
        // The zoom affects neither the page size nor the default mapping.
        QCOMPARE(g.PageW(), 2970.0);
        QCOMPARE(g.xLog2Scr(1), 100.0);
    }
}

void TstGralCanvas::grStrResetsFigureState()
{
    RecordingSurface s;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    // Both maps and the mark are changed away from their defaults, so the second GralGrStr has
    // something to reset.
    g.GralXMap(1, 2, 3, 4);
    g.GralYMap(1, 2, 3, 4);
    g.GralMakeMark(3.0f, 7);
    g.GralGrStr(s, "portrait", 1.0f, cascade);
    QCOMPARE(g.XFact(), 100.0);
    QCOMPARE(g.YFact(), 100.0);
    QCOMPARE(g.MarkSize(), 1.0f);
    QCOMPARE(int(g.MarkType()), 5);
    // The second call also applies the new orientation, so the width becomes the portrait 2100.
    QCOMPARE(g.PageW(), 2100.0);
}

// This test needs no QApplication, so the application-less main is used.
QTEST_APPLESS_MAIN(TstGralCanvas)
#include "tst_gralcanvas.moc"
