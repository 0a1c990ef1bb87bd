// Pens, fills, boxes, polylines, the clipped polyline, markers, shift and the
// colours from hue, saturation and lightness.
#include "graphics/colors.h"
#include "graphics/gralcls.h"
#include "recordingsurface.h"

#include <QtTest>

#include <cmath>
#include <vector>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

struct Segment {
    double x1, y1, x2, y2;
};

/** A figure whose logical units are screen units, so recorded lines read as
 *  the logical points passed to GralLine. */
struct Fixture {
    RecordingSurface surface;
    GraCascade cascade;
    GralCls g;
    explicit Fixture(bool printer = false) : surface(printer)
    {
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
        g.GralXMap(0, 1, 0, 100); // 1 logical unit = 1 screen unit
        g.GralYMap(0, 1, 0, 100);
        surface.ops.clear();
    }
    std::vector<Segment> lines() const
    {
        std::vector<Segment> out;
        for (const auto& op : surface.of(Op::Line))
            out.push_back({op.x1, op.y1, op.x2, op.y2});
        return out;
    }
};

bool near(double a, double b, double tol = 1e-9) { return std::fabs(a - b) <= tol; }

} // namespace

Q_DECLARE_METATYPE(std::vector<double>)

class TstGralPrimitives : public QObject {
    Q_OBJECT
private slots:
    void fillStyleKeepsThreeBits_data();
    void fillStyleKeepsThreeBits();
    void penStyleModuloSeven_data();
    void penStyleModuloSeven();
    void colourSettersReachSurface();
    void boxErasesOnWindowOnly();
    void drawJoinsPoints();
    void drawNeedsTwoPoints();
    void drawUsesOnlyAvailablePoints();

    void drawClip_data();
    void drawClip();
    void drawClipOrdersCallersBounds();
    void drawClipSkipsBadNumbers();
    void drawClipFloatTables();

    void fillUsesPixelOfPoint();
    void markShapes_data();
    void markShapes();
    void markRestoresAttributes();

    void shift_data();
    void shift();
    void hueLevel_data();
    void hueLevel();
    void colorHLS_data();
    void colorHLS();
};

// Each row pairs a requested fill style with the stored one, which is its low three bits: 9 & 7 =
// 1, 16 & 7 = 0, and -1 in two's complement keeps all three bits, giving 7.
void TstGralPrimitives::fillStyleKeepsThreeBits_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("stored");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("7") << 7 << 7;
    QTest::newRow("9") << 9 << 1;
    QTest::newRow("16") << 16 << 0;
    QTest::newRow("-1") << -1 << 7;
}

void TstGralPrimitives::fillStyleKeepsThreeBits()
{
    QFETCH(int, style);
    QFETCH(int, stored);
    // A fresh fixture per row, so the stored style comes only from this call and not from an
    // earlier row.
    Fixture f;
    f.g.GralFillStyle(style);
    QCOMPARE(f.surface.attr.fillStyle, stored);
}

// Each row expects the style reduced modulo 7: 8 gives 1, 7 gives 0, 13 gives 6. The width is
// expected to pass through unchanged.
void TstGralPrimitives::penStyleModuloSeven_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("stored");
    QTest::newRow("1, 8") << 1 << 8 << 1;
    QTest::newRow("3, 0") << 3 << 0 << 0;
    QTest::newRow("2, 6") << 2 << 6 << 6;
    QTest::newRow("1, 7") << 1 << 7 << 0;
    QTest::newRow("1, 13") << 1 << 13 << 6;
}

void TstGralPrimitives::penStyleModuloSeven()
{
    QFETCH(int, width);
    QFETCH(int, style);
    QFETCH(int, stored);
    Fixture f;
    f.g.GralPen(width, style);
    QCOMPARE(f.surface.attr.drawWidth, width);
    QCOMPARE(f.surface.attr.drawStyle, stored);
}

// rgb packs red in the low byte, so rgb(1, 2, 3) reads 0x030201 and the surface is expected to
// receive the packed value unchanged.
void TstGralPrimitives::colourSettersReachSurface()
{
    Fixture f;
    f.g.GralColor(rgb(1, 2, 3));
    f.g.GralFillColor(rgb(4, 5, 6));
    QCOMPARE(f.surface.attr.foreColor, 0x030201);
    QCOMPARE(f.surface.attr.fillColor, 0x060504);
}

// Runs once on a window and once on a printer. On the window the box is preceded by a filled erase
// in the surface's background colour; on the printer only the outline is recorded.
void TstGralPrimitives::boxErasesOnWindowOnly()
{
    for (bool printer : {false, true}) {
        Fixture f(printer);
        // A background colour distinct from the fill colour, so the erase op can be told apart
        // from the box's own fill.
        f.surface.attr.backColor = rgb(250, 240, 230);
        f.g.GralFillStyle(0);
        f.g.GralFillColor(rgb(192, 192, 192));
        f.g.GralBox(10, 20, 30, 40);
        const auto& ops = f.surface.ops;
        if (!printer) {
            QCOMPARE(ops.size(), std::size_t(2));
            QCOMPARE(ops[0].kind, Op::FilledBox);
            QCOMPARE(ops[0].colour, rgb(250, 240, 230));
            QCOMPARE(ops[1].kind, Op::Box);
        } else {
            QCOMPARE(ops.size(), std::size_t(1));
            QCOMPARE(ops[0].kind, Op::Box);
        }
        // The box is the last op in both cases; its corners and fill attributes must match the
        // call whatever came before it.
        const Op& box = ops.back();
        QCOMPARE(box.x1, 10.0);
        QCOMPARE(box.y1, 20.0);
        QCOMPARE(box.x2, 30.0);
        QCOMPARE(box.y2, 40.0);
        QCOMPARE(box.attr.fillColor, rgb(192, 192, 192));
        QCOMPARE(box.attr.fillStyle, 0);
    }
}

// Four points give three joined segments, each starting where the previous one ended, followed by
// a refresh as the last recorded op.
void TstGralPrimitives::drawJoinsPoints()
{
    Fixture f;
    const std::vector<double> x{0, 10, 20, 30};
    const std::vector<double> y{5, 6, 7, 8};
    f.g.GralDraw(x, y, 4);
    const auto l = f.lines();
    QCOMPARE(l.size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(l[i].x1, x[i]);
        QCOMPARE(l[i].y1, y[i]);
        QCOMPARE(l[i].x2, x[i + 1]);
        QCOMPARE(l[i].y2, y[i + 1]);
    }
    QCOMPARE(f.surface.ops.back().kind, Op::Refresh);
}

// Counts of 1, 0 and negative must all draw nothing, even though the arrays hold two points.
void TstGralPrimitives::drawNeedsTwoPoints()
{
    Fixture f;
    const std::vector<double> x{1, 2};
    const std::vector<double> y{1, 2};
    f.g.GralDraw(x, y, 1);
    f.g.GralDraw(x, y, 0);
    f.g.GralDraw(x, y, -5);
    QVERIFY(f.lines().empty());
}

void TstGralPrimitives::drawUsesOnlyAvailablePoints()
{
    // A count beyond the arrays draws what the arrays hold and reads nothing
    // beyond them.
    Fixture f;
    const std::vector<double> x{0, 1, 2};
    const std::vector<double> y{0, 1};
    // x holds three points and y two, so only one segment can be formed from the shorter array
    // despite the count of 50.
    f.g.GralDraw(x, y, 50);
    QCOMPARE(f.lines().size(), std::size_t(1));
}

// Each row gives a polyline, a window and the segments expected after clipping, four numbers per
// segment. Where a segment enters or leaves, the expected segment runs from the inside point back
// to the crossing.
void TstGralPrimitives::drawClip_data()
{
    QTest::addColumn<std::vector<double>>("x");
    QTest::addColumn<std::vector<double>>("y");
    QTest::addColumn<std::vector<double>>("window"); // xmin, xmax, ymin, ymax
    QTest::addColumn<std::vector<double>>("expected"); // x1 y1 x2 y2 per drawn segment

    // Equal heights are separated by the 1e-6 replacement of the first point's
    // y, so both crossings count; they lie at heights 8e-7 and 6e-7.
    QTest::newRow("horizontal through window")
        << std::vector<double>{0, 10} << std::vector<double>{0, 0}
        << std::vector<double>{2, 4, -1, 1} << std::vector<double>{2, 8e-7, 4, 6e-7};
    QTest::newRow("entirely left") << std::vector<double>{-5, -3} << std::vector<double>{0, 0.5}
                                   << std::vector<double>{2, 4, -1, 1} << std::vector<double>{};
    QTest::newRow("both inside") << std::vector<double>{2.5, 3.5} << std::vector<double>{-0.5, 0.5}
                                 << std::vector<double>{2, 4, -1, 1}
                                 << std::vector<double>{2.5, -0.5, 3.5, 0.5};
    QTest::newRow("bounds in reverse order")
        << std::vector<double>{2.5, 3.5} << std::vector<double>{-0.5, 0.5}
        << std::vector<double>{4, 2, 1, -1} << std::vector<double>{2.5, -0.5, 3.5, 0.5};
    QTest::newRow("leaving through the top")
        << std::vector<double>{0, 2} << std::vector<double>{0, 4}
        << std::vector<double>{-1, 5, -1, 2} << std::vector<double>{0, 0, 1, 2};
    // Slope 0.5 from (-2, 1): at x = 0 the height is 1 + 0.5 * 2 = 2, so the kept part runs from
    // (2, 3) back to (0, 2).
    QTest::newRow("entering from the left")
        << std::vector<double>{-2, 2} << std::vector<double>{1, 3}
        << std::vector<double>{0, 5, 0, 5} << std::vector<double>{2, 3, 0, 2};
    // Both ends lie outside; the line meets x = 0 at y = 1 and y = 0 at x = 1, so the segment
    // between those crossings is kept.
    QTest::newRow("diagonal across a corner region")
        << std::vector<double>{-1, 3} << std::vector<double>{2, -2}
        << std::vector<double>{0, 2, 0, 2} << std::vector<double>{0, 1, 1, 0};
    // A crossing exactly at a segment's end point is not valid: a segment from
    // outside that meets the window only with its end point on the edge x = 0
    // draws nothing.
    QTest::newRow("touching the edge at its end")
        << std::vector<double>{-3, 0} << std::vector<double>{-1, 0.5}
        << std::vector<double>{0, 5, 0, 5} << std::vector<double>{};
    // Each segment is clipped separately: the first enters at (0, 1.25) and the second leaves at
    // (2, 1.25), and both are expected to start at the shared inside point (1, 1.5).
    QTest::newRow("polyline in and out")
        << std::vector<double>{-1, 1, 3} << std::vector<double>{1, 1.5, 1}
        << std::vector<double>{0, 2, 0, 2}
        << std::vector<double>{1, 1.5, 0, 1.25, 1, 1.5, 2, 1.25};
    // Equal x values are expected to come out 1e-6 to the right, at 1.000001, with the ends cut to
    // the window's bottom and top.
    QTest::newRow("vertical through window")
        << std::vector<double>{1, 1} << std::vector<double>{-5, 5}
        << std::vector<double>{0, 2, 0, 2} << std::vector<double>{1.000001, 0, 1.000001, 2};
    // The line meets x = 0 at y = 3.5, above the window, so it passes the corner without entering
    // and nothing is drawn.
    QTest::newRow("passing outside a corner")
        << std::vector<double>{-1, 1} << std::vector<double>{2.5, 4.5}
        << std::vector<double>{0, 2, 0, 2} << std::vector<double>{};
}

void TstGralPrimitives::drawClip()
{
    QFETCH(std::vector<double>, x);
    QFETCH(std::vector<double>, y);
    QFETCH(std::vector<double>, window);
    QFETCH(std::vector<double>, expected);
    Fixture f;
    f.g.GralDrawClip(x, y, int(x.size()), window[0], window[1], window[2], window[3]);
    const auto l = f.lines();
    // x is compared to 1e-6 and y to 1e-9, since the replacement of equal values moves the x of a
    // vertical line by 1e-6.
    QCOMPARE(l.size(), expected.size() / 4);
    for (std::size_t i = 0; i < l.size(); ++i) {
        const double* e = &expected[4 * i];
        QVERIFY2(near(l[i].x1, e[0], 1e-6) && near(l[i].y1, e[1], 1e-9) && near(l[i].x2, e[2], 1e-6) &&
                     near(l[i].y2, e[3], 1e-9),
                 qPrintable(QString("segment %1: (%2, %3)-(%4, %5)")
                                .arg(i)
                                .arg(l[i].x1, 0, 'g', 10)
                                .arg(l[i].y1, 0, 'g', 10)
                                .arg(l[i].x2, 0, 'g', 10)
                                .arg(l[i].y2, 0, 'g', 10)));
    }
    // Every drawn point lies in the (ordered) window, within the replacement's reach.
    const double x0 = std::min(window[0], window[1]), x1 = std::max(window[0], window[1]);
    // The window is ordered here as well, so the check also holds for the row with reversed
    // bounds.
    const double y0 = std::min(window[2], window[3]), y1 = std::max(window[2], window[3]);
    for (const auto& s : l)
        for (auto [px, py] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}})
            QVERIFY(px >= x0 - 1e-5 && px <= x1 + 1e-5 && py >= y0 - 1e-5 && py <= y1 + 1e-5);
}

// GralDrawClip takes the bounds by reference and is expected to swap them into order in the
// caller's variables; the segment from (0, 0) to (1, 1) then lies inside and is drawn once.
void TstGralPrimitives::drawClipOrdersCallersBounds()
{
    Fixture f;
    const std::vector<double> x{0, 1};
    const std::vector<double> y{0, 1};
    double xmin = 5, xmax = -5, ymin = 3, ymax = -3;
    f.g.GralDrawClip(x, y, 2, xmin, xmax, ymin, ymax);
    QCOMPARE(xmin, -5.0);
    QCOMPARE(xmax, 5.0);
    QCOMPARE(ymin, -3.0);
    QCOMPARE(ymax, 3.0);
    QCOMPARE(f.lines().size(), std::size_t(1));
}

// NaN and HUGE_VAL in x must not reach the surface; only finiteness of what is drawn is checked,
// not how many segments survive.
void TstGralPrimitives::drawClipSkipsBadNumbers()
{
    Fixture f;
    const std::vector<double> x{0, std::nan(""), 1, HUGE_VAL, 1.5};
    const std::vector<double> y{0, 1, 1, 1, 1.5};
    f.g.GralDrawClip(x, y, 5, 0.0, 2.0, 0.0, 2.0);
    for (const auto& s : f.lines())
        QVERIFY(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2));
}

// The same clipping must accept float arrays; the horizontal line crosses the window and yields
// one segment.
void TstGralPrimitives::drawClipFloatTables()
{
    Fixture f;
    const std::vector<float> x{0.f, 10.f};
    const std::vector<float> y{0.f, 0.f};
    f.g.GralDrawClip(x, y, 2, 2.0, 4.0, -1.0, 1.0);
    QCOMPARE(f.lines().size(), std::size_t(1));
}

// A bare surface of 297 by 210 pixels without the fixture's 1:1 mapping, so the point passes
// through the figure's own centimetre scale.
void TstGralPrimitives::fillUsesPixelOfPoint()
{
    RecordingSurface s;
    s.pixels = {297, 210};
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    g.GralFill(10.0, 5.0, rgb(120, 63, 12)); // 10 cm right, 5 cm up
    const auto fills = s.of(Op::Fill);
    QCOMPARE(fills.size(), std::size_t(1));
    // 10 cm maps to 100 pixels; 5 cm up maps to 210 - 50 = 160, as pixel rows count down from the
    // top.
    QCOMPARE(fills[0].x1, 100.0);
    QCOMPARE(fills[0].y1, 160.0);
    QCOMPARE(fills[0].colour, rgb(120, 63, 12));
}

// Rows give the mark type, its corner count, whether a single corner points up, and the fill
// colour expected while drawing: white for the hollow types, black for the filled ones.
void TstGralPrimitives::markShapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("corners"); // 0 for the circle, -1 for nothing
    QTest::addColumn<bool>("apexUp");
    QTest::addColumn<int>("fill");
    QTest::newRow("1 triangle up") << 1 << 3 << true << kWhite;
    QTest::newRow("2 triangle down") << 2 << 3 << false << kWhite;
    QTest::newRow("3 square") << 3 << 4 << false << kWhite;
    QTest::newRow("4 diamond") << 4 << 4 << true << kWhite;
    QTest::newRow("5 hollow circle") << 5 << 0 << false << kWhite;
    QTest::newRow("6 filled triangle up") << 6 << 3 << true << kBlack;
    QTest::newRow("7 filled triangle down") << 7 << 3 << false << kBlack;
    QTest::newRow("10 filled circle") << 10 << 0 << false << kBlack;
    QTest::newRow("0 nothing") << 0 << -1 << false << kWhite;
}

void TstGralPrimitives::markShapes()
{
    QFETCH(int, type);
    QFETCH(int, corners);
    QFETCH(bool, apexUp);
    QFETCH(int, fill);
    Fixture f;
    f.g.GralMakeMark(2.0f, std::int16_t(type));
    f.g.GralMark(500, 300);
    // With mark size 2 the expected radius is 20 screen units; 4 * atan(1) is pi, so area is the
    // circle's area.
    const double R = 20.0; // 10 x MarkSize screen units
    const double area = 4 * std::atan(1.0) * R * R;
    // Type 0 must record no op at all.
    if (corners < 0) {
        QVERIFY(f.surface.ops.empty());
        return;
    }
    if (corners == 0) {
        const auto c = f.surface.of(Op::Circle);
        QCOMPARE(c.size(), std::size_t(1));
        QCOMPARE(c[0].x1, 500.0);
        QCOMPARE(c[0].y1, 300.0);
        QCOMPARE(c[0].x2, R);
        QCOMPARE(c[0].attr.fillColor, fill);
        QCOMPARE(c[0].attr.fillStyle, 0);
        return;
    }
    const auto polys = f.surface.of(Op::Polygon);
    QCOMPARE(polys.size(), std::size_t(1));
    const auto& pts = polys[0].points;
    QCOMPARE(int(pts.size()), corners);
    QCOMPARE(polys[0].attr.fillColor, fill);
    QCOMPARE(polys[0].attr.fillStyle, 0);
    // While a mark is drawn the fill and pen styles are expected to be 0, whatever was set before.
    QCOMPARE(polys[0].attr.drawStyle, 0);
    // Equal area with the circle (shoelace) and centred on the point.
    double a2 = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto& p = pts[i];
        const auto& q = pts[(i + 1) % pts.size()];
        a2 += p.x * q.y - q.x * p.y;
        cx += p.x;
        cy += p.y;
    }
    // The shoelace sum is twice the signed area; its absolute half must equal the circle's area,
    // so every shape has the same visual weight.
    QVERIFY(near(std::fabs(a2) / 2, area, 1e-6));
    QVERIFY(near(cx / pts.size(), 500.0, 1e-9));
    if (corners == 3) {
        QVERIFY(near(cy / 3, 300.0, 1e-9)); // the centroid
        double top = -1e9, bottom = 1e9;
        for (const auto& p : pts) {
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
        // One corner alone at the apex, two at the base.
        int atTop = 0;
        for (const auto& p : pts)
            atTop += near(p.y, top, 1e-9);
        // A triangle pointing up has one corner at the highest y; one pointing down has two.
        QCOMPARE(atTop, apexUp ? 1 : 2);
    } else {
        QVERIFY(near(cy / 4, 300.0, 1e-9));
        // The diamond's first corner sits at the centre's height, whereas the square has none
        // there.
        const bool diamond = near(pts[0].y, 300.0, 1e-9);
        QCOMPARE(diamond, apexUp);
    }
}

// Every attribute is set to a non-default value first, so a mark that left its own fill colour,
// fill style, pen style or width on the surface would fail one of the comparisons below.
void TstGralPrimitives::markRestoresAttributes()
{
    Fixture f;
    f.g.GralColor(rgb(1, 2, 3));
    f.g.GralFillColor(rgb(9, 9, 9));
    f.g.GralFillStyle(1);
    f.g.GralPen(2, 3);
    f.g.GralMakeMark(1.0f, 8);
    f.g.GralMark(100, 100);
    QCOMPARE(f.surface.attr.foreColor, rgb(1, 2, 3));
    QCOMPARE(f.surface.attr.fillColor, rgb(9, 9, 9));
    QCOMPARE(f.surface.attr.fillStyle, 1);
    QCOMPARE(f.surface.attr.drawStyle, 3);
    QCOMPARE(f.surface.attr.drawWidth, 2);
    // The outline is drawn in the drawing colour.
    QCOMPARE(f.surface.of(Op::Polygon)[0].attr.foreColor, rgb(1, 2, 3));
}

// The rows expect the low 15 bits reversed (bit k goes to bit 14 - k) and then moved up by n: 1
// becomes 0x4000, and with n = 1 it lands on bit 15, the sign. A negative value is complemented
// before and after, so -2 gives ~0x4000; n = 17 acts as 1 here.
void TstGralPrimitives::shift_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("result");
    QTest::newRow("bit 0 to bit 14") << 1 << 0 << 0x4000;
    QTest::newRow("bit 14 to bit 0") << 0x4000 << 0 << 1;
    QTest::newRow("zero") << 0 << 5 << 0;
    QTest::newRow("bit 14 moved by 3") << 0x4000 << 3 << 8;
    QTest::newRow("bit 0 lands on the sign") << 1 << 1 << int(std::int16_t(0x8000));
    QTest::newRow("bit 1 by one") << 2 << 1 << 0x4000;
    QTest::newRow("negative complemented") << -2 << 0 << ~0x4000;
    QTest::newRow("all low bits") << 0x7FFF << 0 << 0x7FFF;
    QTest::newRow("wraps past 16") << 0x4000 << 17 << 2;
}

void TstGralPrimitives::shift()
{
    QFETCH(int, v);
    QFETCH(int, n);
    QFETCH(int, result);
    std::int16_t x = std::int16_t(v);
    // shift is static and rewrites its argument in place.
    GralCls::shift(x, n);
    QCOMPARE(int(x), result);
}

// The rows trace a ramp: the level rises from 0 at h = 0 to 255 at 1/6, stays at 255 up to 1/2 and
// falls to 0 at 2/3, so 0.6 gives (2/3 - 0.6) * 6 * 255 = 102. A negative h loses its sign, values
// above 1 are reduced (1.25 as 0.25) while 1 itself stays, and NaN gives 0.
void TstGralPrimitives::hueLevel_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<int>("level");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("1/12 rising") << 1.0 / 12 << 128; // 127.5 rounds to even
    QTest::newRow("1/6") << 1.0 / 6 << 255;
    QTest::newRow("1/2") << 0.5 << 255;
    QTest::newRow("0.6 falling") << 0.6 << 102;
    QTest::newRow("2/3") << 2.0 / 3 << 0;
    QTest::newRow("0.9") << 0.9 << 0;
    QTest::newRow("sign removed") << -0.25 << 255;
    QTest::newRow("1 is kept") << 1.0 << 0;
    QTest::newRow("1.25 reduced") << 1.25 << 255;
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TstGralPrimitives::hueLevel()
{
    QFETCH(double, h);
    QFETCH(int, level);
    QCOMPARE(int(HueLevel(h)), level);
}

// At half saturation and lightness 0.5 the two limits are 0.75 and 0.25, giving 191.25 and 63.75,
// rounded to 191 and 64. At lightness 0.25 the upper limit is 0.5, so dark red is 127.5, rounded
// to 128.
void TstGralPrimitives::colorHLS_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("sat");
    QTest::addColumn<double>("light");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("red") << 0.0 << 1.0 << 0.5 << 255 << 0 << 0;
    QTest::newRow("green") << 1.0 / 3 << 1.0 << 0.5 << 0 << 255 << 0;
    QTest::newRow("blue") << 2.0 / 3 << 1.0 << 0.5 << 0 << 0 << 255;
    QTest::newRow("yellow") << 1.0 / 6 << 1.0 << 0.5 << 255 << 255 << 0;
    QTest::newRow("black") << 0.3 << 1.0 << 0.0 << 0 << 0 << 0;
    QTest::newRow("white") << 0.3 << 1.0 << 1.0 << 255 << 255 << 255;
    QTest::newRow("grey of saturation 0") << 0.1 << 0.0 << 0.4 << 102 << 102 << 102;
    QTest::newRow("dark red") << 0.0 << 1.0 << 0.25 << 128 << 0 << 0;
    QTest::newRow("light red") << 0.0 << 1.0 << 0.75 << 255 << 128 << 128;
    QTest::newRow("hue 1 is red") << 1.0 << 1.0 << 0.5 << 255 << 0 << 0;
    QTest::newRow("negative hue") << -1.0 / 3 << 1.0 << 0.5 << 0 << 255 << 0;
    QTest::newRow("lightness 1.5 taken as 0.5") << 0.0 << 1.0 << 1.5 << 255 << 0 << 0;
    QTest::newRow("half saturation") << 0.0 << 0.5 << 0.5 << 191 << 64 << 64;
}

void TstGralPrimitives::colorHLS()
{
    QFETCH(double, hue);
    QFETCH(double, sat);
    QFETCH(double, light);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    const Rgb c = ColorHLS(hue, sat, light);
    QCOMPARE(rgbRed(c), r);
    QCOMPARE(rgbGreen(c), g);
    QCOMPARE(rgbBlue(c), b);
    // The packed value must also equal red + 256 * green + 65536 * blue, the layout that the byte
    // readers above take apart.
    QCOMPARE(c, r + 256 * g + 65536 * b);
}

// No QApplication is created; the recording surfaces need none.
QTEST_APPLESS_MAIN(TstGralPrimitives)
#include "tst_gralprimitives.moc"
