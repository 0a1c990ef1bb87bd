// The wave-function figure: lobes and nodes of real states, the geometry of
// the stack, the common height scale, what the window's picture shows after
// the flood fills, the data table, and nuclei with one state or none per kind.
#include "displays/figures.h"
#include "displays/levelplot.h"
#include "displays/waveplot.h"
#include "graphics/gralcls.h"
#include "makemodel.h"
#include "model/numformat.h"
#include "platform/platformsetup.h"
#include "platform/windowsurface.h"
#include "recordingsurface.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

constexpr Rgb kOutline = rgb(120, 63, 12);

/** A finished calculation. */
struct Calc {
    Model model;
    Results results;
    SolverWork work;
};

std::unique_ptr<Calc> calculate(int Z, int N, std::int16_t shape = 5, const std::vector<double>& params = {})
{
    auto c = std::make_unique<Calc>();
    c->model = test::makeModel(Z, N, shape, params);
    const SearchOutcome out = BoundSearch(c->model, c->results, c->work);
    if (!out.ok)
        return nullptr;
    return c;
}

/** Index (1-based) of the state (l, 2j, n) of a kind, 0 when absent. */
int findState(const Results& r, int kind, int l, int twoJ, int n)
{
    for (int i = 1; i <= r.NStates[std::size_t(kind)]; ++i)
        if (r.QNum[std::size_t(kind)][1][std::size_t(i)] == l && r.QNum[std::size_t(kind)][2][std::size_t(i)] == twoJ
            && r.QNum[std::size_t(kind)][3][std::size_t(i)] == n)
            return i;
    return 0;
}

/** u of state i of a kind recomputed as the solver's protocol says, on the whole grid. */
std::vector<float> solverU(Calc& c, int kind, int i)
{
    SolverWork& w = c.work;
    w.NucKind = 1;
    w.PotSetup(c.model, 1);
    if (kind == 2) {
        w.NucKind = 2;
        w.PotSetup(c.model, 2);
    }
    const auto l = c.results.QNum[std::size_t(kind)][1][std::size_t(i)];
    const double j = c.results.QNum[std::size_t(kind)][2][std::size_t(i)] / 2.0;
    double vmin = 0;
    std::int16_t nwkb = 0;
    w.EffPot(l, j, vmin, nwkb);
    w.WaveFunc(c.results.EBound[std::size_t(kind)][std::size_t(i)], l, j);
    std::vector<float> u(std::size_t(w.NGrid) + 1);
    for (int m = 0; m <= w.NGrid; ++m)
        u[std::size_t(m)] = float(m * w.HStep * double(w.UWave[std::size_t(m)]));
    return u;
}

/** A figure on a recording surface. */
struct Recorded {
    RecordingSurface surface;
    GraCascade cascade;
    GralCls g;
    explicit Recorded(Calc& c)
    {
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
        surface.ops.clear();
        PlotWaves(g, c.model, c.results, c.work);
    }
};

bool finiteOp(const Op& op)
{
    bool ok = std::isfinite(op.x1) && std::isfinite(op.y1) && std::isfinite(op.x2) && std::isfinite(op.y2);
    for (const PagePoint& p : op.points)
        ok = ok && std::isfinite(p.x) && std::isfinite(p.y);
    return ok;
}

/** The outline lines of each row (runs of consecutive lines in the outline colour). */
std::vector<std::vector<Op>> outlineRuns(const std::vector<Op>& ops)
{
    std::vector<std::vector<Op>> runs;
    bool in = false;
    for (const Op& op : ops) {
        const bool outline = op.kind == Op::Line && op.attr.foreColor == kOutline;
        if (outline && !in)
            runs.emplace_back();
        if (outline)
            runs.back().push_back(op);
        in = outline || (in && op.kind == Op::Refresh);
    }
    return runs;
}

} // namespace

class TstWavePlot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void lobesOfRealStates_data();
    void lobesOfRealStates();
    void signChangesNearOriginOpenNoLobe_data();
    void signChangesNearOriginOpenNoLobe();
    void outlineClosesAlongBaseLine();

    void rowGeometry_data();
    void rowGeometry();
    void drawnRowsAndConnectors();
    void largestWaveReachesThreeRowUnits();
    void rangeFollowsTheSetting_data();
    void noLabelUnderALaterFill_data();
    void noLabelUnderALaterFill();
    void rangeFollowsTheSetting();
    void thinLobesAreNotSeeded_data();
    void thinLobesAreNotSeeded();

    void pictureAfterFills_data();
    void pictureAfterFills();

    void dataTableHoldsSolverWaves();
    void dataTableNamesWithoutSpinOrbit();

    void oneStatePerKind();
    void kindWithoutStates();
};

void TstWavePlot::initTestCase() { installFigureFonts(); }

void TstWavePlot::lobesOfRealStates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("twoJ");
    QTest::addColumn<int>("n");
    QTest::newRow("n 1s1/2") << 2 << 0 << 1 << 1;
    QTest::newRow("n 2p3/2") << 2 << 1 << 3 << 2;
    QTest::newRow("n 3s1/2") << 2 << 0 << 1 << 3;
    QTest::newRow("n 1h11/2") << 2 << 5 << 11 << 1;
    QTest::newRow("n 4s1/2") << 2 << 0 << 1 << 4;
    QTest::newRow("p 3s1/2") << 1 << 0 << 1 << 3;
    QTest::newRow("p 2p1/2") << 1 << 1 << 1 << 2;
}

void TstWavePlot::lobesOfRealStates()
{
    QFETCH(int, kind);
    QFETCH(int, l);
    QFETCH(int, twoJ);
    QFETCH(int, n);
    auto c = calculate(82, 126);
    QVERIFY(c);
    const int i = findState(c->results, kind, l, twoJ, n);
    QVERIFY2(i > 0, "state not bound");
    const std::vector<float> u = solverU(*c, kind, i);
    const double h = c->work.HStep;
    const WaveOutline w = buildWaveOutline(u, int(u.size()) - 1, h);

    QCOMPARE(int(w.lobes.size()), n);
    QCOMPARE(int(w.nodes.size()), n - 1);
    // every node at the linear zero of a sign change between two grid points
    std::vector<double> zeros;
    for (std::size_t m = 6; m < u.size(); ++m)
        if ((u[m - 1] < 0) != (u[m] < 0) && u[m - 1] != 0 && u[m] != 0)
            zeros.push_back(double(m) * h - h + h * double(u[m - 1]) / (double(u[m - 1]) - double(u[m])));
    QCOMPARE(int(zeros.size()), n - 1);
    for (std::size_t k = 0; k < zeros.size(); ++k) {
        QCOMPARE(w.nodes[k], zeros[k]);
        // the node is an outline point on the base line
        const auto at = std::find(w.r.begin(), w.r.end(), w.nodes[k]);
        QVERIFY(at != w.r.end());
        QCOMPARE(w.u[std::size_t(at - w.r.begin())], 0.0);
    }
    // each lobe's peak is the largest |u| between its nodes
    for (std::size_t k = 0; k < w.lobes.size(); ++k) {
        const double lo = k == 0 ? 0.0 : w.nodes[k - 1];
        const double hi = k + 1 < w.lobes.size() ? w.nodes[k] : 1e300;
        double peak = 0;
        for (std::size_t m = 0; m < u.size(); ++m)
            if (m * h > lo && m * h < hi)
                peak = std::max(peak, std::fabs(double(u[m])));
        QCOMPARE(w.lobes[k].peak, peak);
        QVERIFY(w.lobes[k].rPeak > lo && w.lobes[k].rPeak < hi);
    }
}

void TstWavePlot::signChangesNearOriginOpenNoLobe_data()
{
    QTest::addColumn<int>("change"); // first grid point with the new sign
    QTest::addColumn<int>("lobes");
    for (int m = 1; m <= 5; ++m)
        QTest::addRow("change at %d", m) << m << 1;
    QTest::newRow("change at 6") << 6 << 2;
    QTest::newRow("change at 7") << 7 << 2;
}

void TstWavePlot::signChangesNearOriginOpenNoLobe()
{
    QFETCH(int, change);
    QFETCH(int, lobes);
    // a positive start that turns negative at grid point change, then decays
    std::vector<float> u(20);
    for (int m = 1; m < 20; ++m)
        u[std::size_t(m)] = m < change ? 0.01f * float(m) : -std::exp(-0.3f * float(m - change)) - 0.5f;
    const double h = 0.25;
    const WaveOutline w = buildWaveOutline(u, 19, h);
    QCOMPARE(int(w.lobes.size()), lobes);
    QCOMPARE(int(w.nodes.size()), lobes - 1);
    if (lobes == 2) {
        const double wp = u[std::size_t(change - 1)];
        const double wc = u[std::size_t(change)];
        QCOMPARE(w.nodes[0], change * h - h + h * wp / (wp - wc));
    }
}

void TstWavePlot::outlineClosesAlongBaseLine()
{
    // points beyond the table are zero; the outline ends on the base line and
    // goes back to r = 0
    const std::vector<float> u{0.0f, 0.2f, 0.5f, 0.4f};
    const WaveOutline w = buildWaveOutline(u, 6, 0.5);
    QCOMPARE(int(w.r.size()), 7 + 2);
    QCOMPARE(w.r.front(), 0.0);
    QCOMPARE(w.r[6], 3.0);
    QCOMPARE(w.u[6], 0.0);
    QCOMPARE(w.r[7], 3.0);
    QCOMPARE(w.u[7], 0.0);
    QCOMPARE(w.r[8], 0.0);
    QCOMPARE(w.u[8], 0.0);
    QCOMPARE(int(w.lobes.size()), 1);
    QCOMPARE(w.lobes[0].peak, 0.5);
    QCOMPARE(w.lobes[0].rPeak, 1.0);
}

void TstWavePlot::rowGeometry_data()
{
    QTest::addColumn<int>("NS");
    QTest::newRow("one row") << 1;
    QTest::newRow("two rows") << 2;
    QTest::newRow("five rows") << 5;
    QTest::newRow("34 rows") << 34;
}

void TstWavePlot::rowGeometry()
{
    QFETCH(int, NS);
    const WaveLayout L = waveLayout(NS);
    // a single row takes the unit of two, so that the floor keeps its slant
    const int rows = std::max(NS, 2);
    QCOMPARE(L.rowh, 17.0 / (rows + 2));
    QCOMPARE(L.yA, 19.0 - 3.0 * 17.0 / (rows + 2));
    QCOMPARE(L.ytop, L.yA - 2.0);
    QVERIFY(L.ytop > 0);
    for (double x0 : {7.0, 18.1}) {
        const PageCm back = rowOrigin(1, NS, x0, L.yA);
        QCOMPARE(back.x, x0);
        QCOMPARE(back.y, L.yA);
        if (NS == 1)
            continue;
        const PageCm front = rowOrigin(NS, NS, x0, L.yA);
        QVERIFY(std::fabs(front.x - (x0 - 5.0)) < 1e-12);
        QVERIFY(std::fabs(front.y - 2.0) < 1e-12);
        // evenly spaced by index
        for (int k = 2; k <= NS; ++k) {
            const PageCm a = rowOrigin(k - 1, NS, x0, L.yA);
            const PageCm b = rowOrigin(k, NS, x0, L.yA);
            QVERIFY(std::fabs((b.x - a.x) - (-5.0 / (NS - 1))) < 1e-12);
            QVERIFY(std::fabs((b.y - a.y) - (-(L.yA - 2.0) / (NS - 1))) < 1e-12);
        }
    }
}

void TstWavePlot::drawnRowsAndConnectors()
{
    auto c = calculate(20, 20);
    QVERIFY(c);
    Recorded rec(*c);
    const int NS1 = c->results.NStates[1];
    const int NS2 = c->results.NStates[2];
    QVERIFY(NS1 > 2 && NS2 > 2);
    const double rowh = 17.0 / (std::max(NS1, NS2) + 2);
    const double yA = 19.0 - 3.0 * rowh;
    double Emin = std::min<double>(c->work.VMinKind[1], c->work.VMinKind[2]);
    double Emax = 0;
    std::int16_t nE = 0;
    NiceRange(Emin, Emax, nE);

    const std::vector<Op> lines = rec.surface.of(Op::Line);
    auto drawn = [&](double x1, double y1, double x2, double y2) {
        for (const Op& op : lines)
            if (std::fabs(op.x1 - 100 * x1) < 1e-6 && std::fabs(op.y1 - 100 * y1) < 1e-6
                && std::fabs(op.x2 - 100 * x2) < 1e-6 && std::fabs(op.y2 - 100 * y2) < 1e-6)
                return true;
        return false;
    };
    for (int k = 1; k <= 2; ++k) {
        const double x0 = k == 1 ? 7.0 : 18.1;
        const int NS = c->results.NStates[std::size_t(k)];
        // the energy axis: Emin at the back, 0 MeV at the front
        QVERIFY(drawn(x0 + 9.1, yA, x0 + 4.1, 2));
        for (int i = 1; i <= NS; ++i) {
            const double f = double(i - 1) / double(NS - 1);
            const double xk = x0 - 5 * f;
            const double yk = yA - (yA - 2) * f;
            QVERIFY2(drawn(xk, yk, xk + 7.1, yk), qPrintable(QString("base line of row %1").arg(i)));
            // the connector lands at the state's energy on the axis
            const double E = c->results.EBound[std::size_t(k)][std::size_t(i)];
            const double t = (E - Emin) / (0 - Emin);
            const double xe = (x0 + 9.1) + t * ((x0 + 4.1) - (x0 + 9.1));
            const double ye = yA + t * (2 - yA);
            QVERIFY2(drawn(xk + 7.1, yk, xe, ye), qPrintable(QString("connector of row %1").arg(i)));
        }
    }
}

void TstWavePlot::noLabelUnderALaterFill_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<bool>("colour");
    QTest::newRow("4He") << 2 << 2 << false;
    QTest::newRow("6Li, colour") << 3 << 3 << true;
    QTest::newRow("16O") << 8 << 8 << false;
    QTest::newRow("208Pb, colour") << 82 << 126 << true;
}

// In light nuclei the neutron stack reaches over the proton energy axis: no
// label of an axis may be painted over by a fill that comes after it.
void TstWavePlot::noLabelUnderALaterFill()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(bool, colour);
    auto c = calculate(Z, N);
    QVERIFY(c);
    c->model.UseCol = colour;
    Recorded rec(*c);
    const std::vector<Op>& ops = rec.surface.ops;
    std::size_t lastPaint = 0;
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == Op::Fill || ops[i].kind == Op::Polygon || ops[i].kind == Op::FilledBox)
            lastPaint = i;
    QVERIFY(lastPaint > 0);
    int labels = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // every text but the heading above the stacks
        if (ops[i].kind != Op::Text || ops[i].y1 > 1950)
            continue;
        ++labels;
        QVERIFY2(i > lastPaint, qPrintable(QString("'%1' at %2, %3 is painted over")
                                               .arg(QString::fromStdString(ops[i].text)).arg(ops[i].x1).arg(ops[i].y1)));
    }
    QVERIFY(labels > 10);
}

void TstWavePlot::rangeFollowsTheSetting_data()
{
    QTest::addColumn<float>("extent");
    QTest::addColumn<bool>("tailShown");
    QTest::addColumn<bool>("gridEnd");
    QTest::newRow("1.5 R, as by default") << 1.5f << false << false;
    QTest::newRow("2.5 R") << 2.5f << true << false;
    QTest::newRow("8 R, beyond the grid") << 8.0f << true << true;
}

// The r range of the figure is the setting times the radius (widened to whole
// axis steps), up to the end of the solver's grid: at 1.5 R the weakly bound
// 2d3/2 neutron of 60Ca (-0.16 MeV) is cut at almost half its peak, further out
// its tail is seen.
void TstWavePlot::rangeFollowsTheSetting()
{
    QFETCH(float, extent);
    QFETCH(bool, tailShown);
    QFETCH(bool, gridEnd);
    auto c = calculate(20, 40);
    QVERIFY(c);
    const int i = findState(c->results, 2, 2, 3, 2);
    QVERIFY(i > 0);
    QVERIFY(c->results.EBound[2][std::size_t(i)] > -0.5);
    c->model.RExtent = extent;
    Recorded rec(*c);
    // the end of the drawn range: the largest label of the neutron r axis,
    // under the front neutron row (13.1 to 20.2 cm, below 2 cm)
    double rDrawn = 0;
    std::string label;
    double labelY = -1, labelEnd = -1;
    auto flush = [&] {
        bool ok = false;
        const double v = QString::fromStdString(label).toDouble(&ok);
        if (ok)
            rDrawn = std::max(rDrawn, v);
        label.clear();
    };
    for (const Op& op : rec.surface.of(Op::Text)) {
        const bool inBand = op.x1 > 1250 && op.x1 < 2100 && op.y1 < 200 && op.y1 > 50;
        // a label's characters follow each other on one line
        if (!inBand || op.y1 != labelY || std::fabs(op.x1 - labelEnd) > 1.0)
            flush();
        if (inBand) {
            label += op.text;
            labelY = op.y1;
            labelEnd = op.x1 + rec.surface.charWidthPerPoint * op.attr.fontSize;
        }
    }
    flush();
    const double R = c->work.RPot;
    const double end = c->work.NGrid * c->work.HStep;
    QCOMPARE(extent * R > end, gridEnd);
    double lo = 0, expected = std::min(extent * R, end);
    std::int16_t n = 1;
    NiceRange(lo, expected, n);
    QVERIFY2(std::fabs(rDrawn - expected) < 1e-6, qPrintable(QString("drawn to %1 fm, not %2").arg(rDrawn).arg(expected)));
    const std::vector<float> u = solverU(*c, 2, i);
    double peak = 0;
    for (float v : u)
        peak = std::max(peak, std::fabs(double(v)));
    const int m = std::min(int(rDrawn / c->work.HStep), int(u.size()) - 1);
    const double last = std::fabs(double(u[std::size_t(m)]));
    QVERIFY2(tailShown ? last < 0.25 * peak : last > 0.3 * peak,
             qPrintable(QString("u at %1 fm is %2 of its peak").arg(rDrawn).arg(last / peak)));
}

void TstWavePlot::largestWaveReachesThreeRowUnits()
{
    for (auto [Z, N] : {std::pair{20, 20}, std::pair{82, 126}}) {
        auto c = calculate(Z, N);
        QVERIFY(c);
        Recorded rec(*c);
        const double rowh = 17.0 / (std::max(c->results.NStates[1], c->results.NStates[2]) + 2);
        const auto runs = outlineRuns(rec.surface.ops);
        QCOMPARE(int(runs.size()), c->results.NStates[1] + c->results.NStates[2]);
        double highest = 0;
        for (const auto& run : runs) {
            double base = 1e300, top = -1e300;
            for (const Op& op : run) {
                base = std::min({base, op.y1, op.y2});
                top = std::max({top, op.y1, op.y2});
            }
            highest = std::max(highest, top - base);
        }
        QVERIFY2(std::fabs(highest - 300 * rowh) < 1e-6,
                 qPrintable(QString("%1 against %2").arg(highest).arg(300 * rowh)));
    }
}

void TstWavePlot::thinLobesAreNotSeeded_data()
{
    QTest::addColumn<double>("height"); // lobe height in cm on a page of 1000 x 700 pixels
    QTest::addColumn<bool>("seeded");
    QTest::newRow("hairline") << 0.02 << false;
    QTest::newRow("two pixels") << 0.06 << false;
    QTest::newRow("six pixels") << 0.2 << true;
    QTest::newRow("tall") << 3.0 << true;
}

void TstWavePlot::thinLobesAreNotSeeded()
{
    QFETCH(double, height);
    QFETCH(bool, seeded);
    RecordingSurface s; // 1000 x 700 pixels: 33.7 pixels per cm
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(s, "landscape", 1.0f, cascade);
    g.GralXMap(5, 12.1, 0, 12);
    g.GralYMap(5, 5 + height, 0, 1);
    std::vector<float> u(61);
    for (int m = 0; m <= 60; ++m)
        u[std::size_t(m)] = float(std::sin(3.14159265 * m / 60.0));
    const WaveOutline w = buildWaveOutline(u, 60, 0.2);
    QCOMPARE(int(w.lobes.size()), 1);
    QCOMPARE(lobeSeedInside(g, w, w.lobes[0]), seeded);

    // a wide lobe whose peak lies off the surface is never seeded
    g.GralXMap(40, 47.1, 0, 12);
    g.GralYMap(5, 8, 0, 1);
    QVERIFY(!lobeSeedInside(g, w, w.lobes[0]));
}

void TstWavePlot::pictureAfterFills_data()
{
    QTest::addColumn<bool>("colour");
    QTest::addColumn<double>("zoom");
    QTest::newRow("colour, zoom 2") << true << 2.0;
    QTest::newRow("plain, zoom 1") << false << 1.0;
}

void TstWavePlot::pictureAfterFills()
{
    QFETCH(bool, colour);
    QFETCH(double, zoom);
    auto c = calculate(82, 126);
    QVERIFY(c);
    c->model.UseCol = colour;
    WindowSurface surface(nullptr, 1.0);
    surface.setLogicalDpi(96.0);
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(surface, "landscape", float(zoom), cascade);
    PlotWaves(g, c->model, c->results, c->work);
    const QImage& im = surface.picture();
    auto pixel = [&](std::int32_t x, std::int32_t y) { return Rgb(fromQColor(QColor(im.pixel(x, y)))); };

    const WaveTable table = computeWaveTable(c->model, c->results, c->work);
    const WaveLayout L = waveLayout(std::max(table.count(1), table.count(2)));
    double rlo = 0, rmax = 1.5 * c->work.RPot;
    std::int16_t nR = 0;
    NiceRange(rlo, rmax, nR);
    const int Nr = int(std::floor(rmax / table.HStep));
    auto mapRow = [&](int kind, int k) {
        const PageCm o = rowOrigin(k, table.count(kind), kind == 1 ? 7.0 : 18.1, L.yA);
        g.GralXMap(o.x, o.x + 7.1, 0, rmax);
        g.GralYMap(o.y, o.y + 3 * L.rowh, 0, table.umax);
        return o;
    };

    int covered = 0;
    for (int kind = 1; kind <= 2; ++kind) {
        const int NS = table.count(kind);
        const WaveState& front = table.state(kind, NS);
        const Rgb fill = colour ? LColor(front.l, std::int16_t(kind)) : (kind == 1 ? rgb(192, 192, 192) : kWhite);
        const WaveOutline w = buildWaveOutline(front.u, Nr, table.HStep);
        const PageCm o = mapRow(kind, NS);
        const PageCm behind = rowOrigin(NS - 1, NS, kind == 1 ? 7.0 : 18.1, L.yA);
        for (const WaveLobe& lobe : w.lobes) {
            if (!lobeSeedInside(g, w, lobe))
                continue;
            // inside the lobe: the fill colour
            QCOMPARE(pixel(g.xLog2Pixel(lobe.rPeak), g.yLog2Pixel(lobe.peak / 2)), fill);
            // where the lobe rises over the base line of the row behind, that
            // line is painted over
            const double uBehind = (behind.y - o.y) / (3 * L.rowh) * table.umax;
            const double xPage = o.x + 7.1 * lobe.rPeak / rmax;
            const std::int32_t px = g.xLog2Pixel(lobe.rPeak);
            const std::int32_t py = g.yLog2Pixel(uBehind);
            // (clear of the r axis's ticks, 2.5 mm high, under the front row)
            if (xPage > behind.x && xPage < behind.x + 7.1 && behind.y > o.y + 0.35
                && g.yLog2Pixel(lobe.peak) < py - 3) {
                for (int d = -1; d <= 1; ++d)
                    QCOMPARE(pixel(px, py + d), fill);
                ++covered;
            }
        }
        // the same base line where no lobe covers it is black
        const std::int32_t py = g.yLog2Pixel((behind.y - o.y) / (3 * L.rowh) * table.umax);
        g.GralXMap(0, 1, 0, 1);
        const std::int32_t px = g.xLog2Pixel(behind.x + 7.1 - 2.5 / (NS - 1));
        bool black = false;
        for (int d = -1; d <= 1; ++d)
            black = black || pixel(px, py + d) == kBlack;
        QVERIFY(black);
    }
    QVERIFY(covered > 0);

    // outside every outline: the background
    g.GralXMap(0, 1, 0, 1);
    g.GralYMap(0, 1, 0, 1);
    for (auto [x, y] : {std::pair{0.5, 0.5}, std::pair{29.2, 20.5}, std::pair{0.5, 20.5}, std::pair{29.2, 0.5}})
        QCOMPARE(pixel(g.xLog2Pixel(x), g.yLog2Pixel(y)), kWhite);
    const WaveState& back = table.state(1, 1);
    const WaveOutline w = buildWaveOutline(back.u, Nr, table.HStep);
    mapRow(1, 1);
    const double above = w.lobes[0].peak + 0.1 * table.umax;
    QCOMPARE(pixel(g.xLog2Pixel(w.lobes[0].rPeak), g.yLog2Pixel(above)), kWhite);
}

void TstWavePlot::dataTableHoldsSolverWaves()
{
    auto c = calculate(20, 20);
    QVERIFY(c);
    const std::string csv = figureDataCsv(FigureKind::Waves, c->model, c->results, c->work);
    std::istringstream in(csv);
    std::string line;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ls(line);
        std::string cell;
        while (std::getline(ls, cell, ','))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    const int NS1 = c->results.NStates[1];
    const int NS2 = c->results.NStates[2];
    const int columns = 1 + NS1 + NS2;
    QCOMPARE(int(rows.size()), 1 + c->work.NGrid + 1);
    QCOMPARE(rows[0][0], std::string("r"));
    QCOMPARE(rows[0][1], std::string("p_1s1/2"));
    QCOMPARE(rows[0][std::size_t(NS1 + 1)], std::string("n_1s1/2"));
    for (const auto& row : rows)
        QCOMPARE(int(row.size()), columns);

    // protons first, each kind in ascending energy: the table's own order
    for (int kind = 1; kind <= 2; ++kind)
        for (int i = 1; i <= c->results.NStates[std::size_t(kind)]; ++i) {
            const int col = (kind == 1 ? 0 : NS1) + i;
            const auto q = [&](int k) { return c->results.QNum[std::size_t(kind)][std::size_t(k)][std::size_t(i)]; };
            const std::string name = std::string(kind == 1 ? "p_" : "n_") + std::to_string(q(3)) + orbitalLetter(q(1))
                                     + std::to_string(q(2)) + "/2";
            QCOMPARE(rows[0][std::size_t(col)], name);
            const std::vector<float> u = solverU(*c, kind, i);
            double norm = 0;
            for (int m = 0; m <= c->work.NGrid; ++m) {
                const std::string& cell = rows[std::size_t(m) + 1][std::size_t(col)];
                float v = 0;
                const auto res = std::from_chars(cell.data(), cell.data() + cell.size(), v);
                QVERIFY2(res.ec == std::errc() && res.ptr == cell.data() + cell.size(), cell.c_str());
                QVERIFY2(v == u[std::size_t(m)], cell.c_str());
                const double weight = (m == 0 || m == c->work.NGrid) ? 1 : (m % 2 ? 4 : 2);
                norm += weight * double(v) * double(v);
            }
            norm *= c->work.HStep / 3;
            QVERIFY2(std::fabs(norm - 1) < 1e-5, qPrintable(QString::number(norm)));
        }
    // the radii of the whole grid
    for (int m = 0; m <= c->work.NGrid; ++m) {
        const std::string& cell = rows[std::size_t(m) + 1][0];
        double r = -1;
        std::from_chars(cell.data(), cell.data() + cell.size(), r);
        QVERIFY2(r == m * c->work.HStep, cell.c_str());
    }
}

void TstWavePlot::dataTableNamesWithoutSpinOrbit()
{
    auto c = calculate(20, 20, 3); // the oscillator has no spin-orbit term
    QVERIFY(c);
    QVERIFY(!c->model.SpinOrb);
    const std::string csv = figureDataCsv(FigureKind::Waves, c->model, c->results, c->work);
    const std::string header = csv.substr(0, csv.find('\n'));
    QVERIFY2(header.rfind("r,p_1s,p_1p,", 0) == 0, header.c_str());
    QVERIFY(header.find('/') == std::string::npos);
    QVERIFY(header.find(",n_1s,") != std::string::npos);
}

void TstWavePlot::oneStatePerKind()
{
    // 4He in a shallow well binds only 1s in each kind
    auto c = calculate(2, 2, 5, {30, 30, 10, 10, 1.9, 0.5});
    QVERIFY(c);
    QCOMPARE(int(c->results.NStates[1]), 1);
    QCOMPARE(int(c->results.NStates[2]), 1);
    Recorded rec(*c);
    for (const Op& op : rec.surface.ops)
        QVERIFY(finiteOp(op));
    // the single row of each kind at the back corner, the floor still slanted
    const double yA = 19.0 - 3.0 * 17.0 / 4.0;
    for (double x0 : {7.0, 18.1}) {
        bool base = false;
        for (const Op& op : rec.surface.of(Op::Line))
            base = base || (std::fabs(op.x1 - 100 * x0) < 1e-6 && std::fabs(op.y1 - 100 * yA) < 1e-6
                            && std::fabs(op.x2 - 100 * (x0 + 7.1)) < 1e-6 && std::fabs(op.y2 - 100 * yA) < 1e-6);
        QVERIFY(base);
    }
    const auto fills = rec.surface.of(Op::Fill);
    QCOMPARE(int(fills.size()), 2);
    for (const Op& f : fills) {
        QVERIFY(f.x1 >= 0 && f.x1 < rec.surface.pixels.width && f.y1 >= 0 && f.y1 < rec.surface.pixels.height);
        QCOMPARE(f.colour, kOutline);
    }

    // and on a real picture, at both zooms, the page is not flooded
    for (float zoom : {1.0f, 2.0f}) {
        WindowSurface surface(nullptr, 1.0);
        surface.setLogicalDpi(96.0);
        GraCascade cascade;
        GralCls g;
        g.GralGrStr(surface, "landscape", zoom, cascade);
        PlotWaves(g, c->model, c->results, c->work);
        const QImage& im = surface.picture();
        QCOMPARE(im.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(im.pixel(im.width() - 3, 2) & 0xFFFFFF, 0xFFFFFFu);
    }
}

void TstWavePlot::kindWithoutStates()
{
    // two protons and no neutrons, with a neutron well too shallow to bind
    auto c = calculate(2, 0, 5, {30, 5, 10, 10, 1.9, 0.5});
    QVERIFY(c);
    QVERIFY(c->results.NStates[1] > 0);
    QCOMPARE(int(c->results.NStates[2]), 0);
    Recorded rec(*c);
    for (const Op& op : rec.surface.ops)
        QVERIFY(finiteOp(op));
    // the neutron frame: back edge and energy axis
    bool edge = false;
    for (const Op& op : rec.surface.of(Op::Line))
        edge = edge || (std::fabs(op.x1 - 1810) < 1e-6 && std::fabs(op.x2 - 1810) < 1e-6 && std::fabs(op.y2 - 1900) < 1e-6);
    QVERIFY(edge);
    // no outline and no fill right of the proton column
    for (const Op& op : rec.surface.of(Op::Line))
        if (op.attr.foreColor == kOutline)
            QVERIFY(op.x1 < 1500 && op.x2 < 1500);
    for (const Op& f : rec.surface.of(Op::Fill))
        QVERIFY(f.x1 < rec.surface.pixels.width / 2);
    const std::string csv = figureDataCsv(FigureKind::Waves, c->model, c->results, c->work);
    QVERIFY(csv.substr(0, csv.find('\n')).find("n_") == std::string::npos);

    // a nucleus without protons draws too
    auto d = calculate(0, 8);
    QVERIFY(d);
    Recorded rec2(*d);
    for (const Op& op : rec2.surface.ops)
        QVERIFY(finiteOp(op));
    QVERIFY(!rec2.surface.of(Op::Fill).empty());
}

QTEST_MAIN(TstWavePlot)
#include "tst_waveplot.moc"
