// The energy-level diagram: orbital colours, label groups that never overlap,
// occupation of the bars, and the layout of a whole 40Ca diagram as recorded.
#include "displays/figures.h"
#include "displays/levelplot.h"
#include "graphics/gralcls.h"
#include "makemodel.h"
#include "model/numformat.h"
#include "model/texts.h"
#include "recordingsurface.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <map>
#include <random>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

constexpr double W = 29.7 / 4; // column width, cm

/** A figure started on a recording window as the graph window starts it. */
struct Figure {
    RecordingSurface surface;
    GralCls g;
    GraCascade cascade;
    Figure(const Model& model, FigureKind kind)
    {
        g.GralTitle = figureCaption(model, kind);
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
    }
};

bool near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol; }

int channel(Rgb c, int i) { return i == 0 ? rgbRed(c) : (i == 1 ? rgbGreen(c) : rgbBlue(c)); }

} // namespace

class TestLevelPlot : public QObject {
    Q_OBJECT
private slots:
    void orbitalColour_data();
    void orbitalColour();
    void labelNamesAndEnergies_data();
    void labelNamesAndEnergies();
    void twoCloseLevelsFormOneGroup();
    void overlappingChainEndsInOneGroup();
    void labelSizeShrinksOnlyPastTheAxis_data();
    void labelSizeShrinksOnlyPastTheAxis();
    void groupsNeverOverlap_data();
    void groupsNeverOverlap();
    void occupationOfPartlyFilledLevel();
    void calcium40Layout();
    void kindWithoutNucleonsHasNoFermiLines_data();
    void kindWithoutNucleonsHasNoFermiLines();
    void labelsFitTheirColumns();
    void labelsStayClearOfTitleAndPage_data();
    void labelsStayClearOfTitleAndPage();
    void labelsKeptInTheirRoom();
};

void TestLevelPlot::orbitalColour_data()
{
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    // hue l/12: s red, d yellow, i cyan, l blue; neutrons paler, g darker
    QTest::addRow("s protons") << 0 << 1 << 255 << 0 << 0;
    QTest::addRow("s neutrons") << 0 << 2 << 255 << 102 << 102;
    QTest::addRow("d protons") << 2 << 1 << 255 << 255 << 0;
    QTest::addRow("g protons") << 4 << 1 << 0 << 178 << 0;
    QTest::addRow("g neutrons") << 4 << 2 << 0 << 250 << 0;
    QTest::addRow("i protons") << 6 << 1 << 0 << 255 << 255;
    QTest::addRow("l neutrons") << 8 << 2 << 102 << 102 << 255;
}

void TestLevelPlot::orbitalColour()
{
    QFETCH(int, l);
    QFETCH(int, kind);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    const Rgb c = LColor(std::int16_t(l), std::int16_t(kind));
    const int expected[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(channel(c, i) - expected[i]) <= 1,
                 qPrintable(QStringLiteral("channel %1 is %2").arg(i).arg(channel(c, i))));
}

void TestLevelPlot::labelNamesAndEnergies_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("twoJ");
    QTest::addColumn<bool>("spinOrb");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("degeneracy");
    QTest::addRow("1s1/2") << 1 << 0 << 1 << true << "1s_{1/2}" << 2;
    QTest::addRow("1d5/2") << 1 << 2 << 5 << true << "1d_{5/2}" << 6;
    QTest::addRow("3p without spin-orbit") << 3 << 1 << 3 << false << "3p" << 6;
    QTest::addRow("1k17/2") << 1 << 8 << 17 << true << "1k_{17/2}" << 18;
    QTest::addRow("1h without spin-orbit") << 1 << 5 << 11 << false << "1h" << 22;
}

void TestLevelPlot::labelNamesAndEnergies()
{
    QFETCH(int, n);
    QFETCH(int, l);
    QFETCH(int, twoJ);
    QFETCH(bool, spinOrb);
    QFETCH(QString, name);
    QFETCH(int, degeneracy);
    QCOMPARE(QString::fromStdString(levelName(std::int16_t(n), std::int16_t(l), std::int16_t(twoJ), spinOrb)), name);
    QCOMPARE(levelDegeneracy(std::int16_t(l), std::int16_t(twoJ), spinOrb), degeneracy);
    QCOMPARE(QString::fromStdString(levelEnergyText(-12.34)), QStringLiteral("12.3"));
    QCOMPARE(QString::fromStdString(levelEnergyText(-8.0)), QStringLiteral("8.0"));
    QCOMPARE(QString::fromStdString(levelEnergyText(-0.04)), QStringLiteral("0.0"));
    QCOMPARE(QString::fromStdString(levelEnergyText(-0.05)), QStringLiteral("0.1"));
}

void TestLevelPlot::twoCloseLevelsFormOneGroup()
{
    const double Emin = -40, Emax = 0;
    const double h0 = (Emax - Emin) * 0.5 / 17;
    const std::vector<double> E{-10.0, -9.9};
    const LabelLayout lay = layoutLevelLabels(E, h0, Emin, Emax);
    QCOMPARE(lay.size, 11);
    QCOMPARE(lay.h, h0);
    QCOMPARE(int(lay.groups.size()), 1);
    const auto [bottom, top] = lay.groups[0];
    QVERIFY(near(top - bottom, 2 * h0));
    QVERIFY(near((top + bottom) / 2, -9.95));
    QVERIFY(near(lay.y[0], bottom + h0 / 2));
    QVERIFY(near(lay.y[1], bottom + 1.5 * h0));
}

void TestLevelPlot::overlappingChainEndsInOneGroup()
{
    const double Emin = -40, Emax = 0;
    const double h = (Emax - Emin) * 0.5 / 17;
    // each label overlaps only its neighbour; the first join reaches the third
    const std::vector<double> E{-20.0, -20.0 + 0.8 * h, -20.0 + 1.6 * h, -10.0};
    const LabelLayout lay = layoutLevelLabels(E, h, Emin, Emax);
    QCOMPARE(int(lay.groups.size()), 2);
    const auto [bottom, top] = lay.groups[0];
    QVERIFY(near(top - bottom, 3 * h));
    QVERIFY(near((top + bottom) / 2, -20.0 + 0.8 * h));
    QCOMPARE(lay.groupOf, (std::vector<int>{0, 0, 0, 1}));
    QVERIFY(near(lay.y[3], -10.0)); // a lone level keeps its label at its energy
}

void TestLevelPlot::labelSizeShrinksOnlyPastTheAxis_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("size");
    QTest::addRow("40 keep 11") << 40 << 11;
    QTest::addRow("41 shrink") << 41 << 9;
    QTest::addRow("200") << 200 << 2;
    QTest::addRow("1000 never below 1") << 1000 << 1;
}

void TestLevelPlot::labelSizeShrinksOnlyPastTheAxis()
{
    QFETCH(int, levels);
    QFETCH(int, size);
    const double Emin = -40, Emax = 0;
    const double h0 = (Emax - Emin) * 0.5 / 17;
    std::vector<double> E;
    for (int i = 0; i < levels; ++i)
        E.push_back(Emin + (Emax - Emin) * (i + 0.5) / levels);
    const LabelLayout lay = layoutLevelLabels(E, h0, Emin, Emax);
    QCOMPARE(lay.size, size);
    if (levels > 40) // shrunk labels fill the axis exactly
        QVERIFY(near(lay.h * levels, Emax - Emin, 1e-9));
    else
        QCOMPARE(lay.h, h0);
}

void TestLevelPlot::groupsNeverOverlap_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("levels");
    for (unsigned s = 1; s <= 6; ++s)
        QTest::addRow("seed %u", s) << s << int(5 + 12 * s);
}

void TestLevelPlot::groupsNeverOverlap()
{
    QFETCH(unsigned, seed);
    QFETCH(int, levels);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-50.0, 0.0);
    std::vector<double> E(static_cast<std::size_t>(levels));
    for (double& e : E)
        e = u(rng);
    std::sort(E.begin(), E.end());
    const LabelLayout lay = layoutLevelLabels(E, 50 * 0.5 / 17, -50, 0);
    for (std::size_t g = 1; g < lay.groups.size(); ++g)
        QVERIFY(lay.groups[g].first - lay.groups[g - 1].second > 0);
    for (std::size_t i = 1; i < lay.y.size(); ++i)
        QVERIFY(lay.y[i] - lay.y[i - 1] >= lay.h - 1e-9); // labels in level order, a label apart
}

void TestLevelPlot::occupationOfPartlyFilledLevel()
{
    // four protons: 1s1/2 full, 1p3/2 half filled, 1p1/2 empty
    Model model = test::makeModel(4, 4, Shape::WoodsSaxon);
    model.ResOK = true;
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    results.NStates[1] = 3;
    const float E[4] = {0, -30, -20, -15};
    const std::int16_t lj[4][2] = {{0, 0}, {0, 1}, {1, 3}, {1, 1}};
    for (int i = 1; i <= 3; ++i) {
        results.EBound[1][std::size_t(i)] = E[i];
        results.QNum[1][1][std::size_t(i)] = lj[i][0];
        results.QNum[1][2][std::size_t(i)] = lj[i][1];
        results.QNum[1][3][std::size_t(i)] = 1;
    }

    Figure f(model, FigureKind::Levels);
    PlotLevels(f.g, model, results, work);
    // the thick lines of the proton column, in the order of the levels
    std::vector<Op> thick;
    for (const Op& op : f.surface.of(Op::Line))
        if (op.attr.drawWidth == 3 && op.x1 < W * 100)
            thick.push_back(op);
    const double xa = W / 4 * 100;
    const double Dmax = 4; // 1p3/2 is the largest level of the nucleus
    QCOMPARE(int(thick.size()), 2 + 0); // protons only: 1s and 1p3/2, not 1p1/2
    QVERIFY(near(thick[0].x1, xa, 1e-6));
    QVERIFY(near(thick[0].x2, xa + 2 * (W / 4) / Dmax * 100, 1e-6)); // full 1s bar
    QVERIFY(near(thick[1].x2, xa + 2 * (W / 4) / Dmax * 100, 1e-6)); // two of four places
}

void TestLevelPlot::calcium40Layout()
{
    Model model = test::makeModel(20, 20, Shape::WoodsSaxon);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    Figure f(model, FigureKind::Levels);
    PlotLevels(f.g, model, results, work);

    // the forbidden regions: the bar column from x0 + W/4 to x0 + W/2, below VMin
    const auto boxes = f.surface.of(Op::Box);
    QVERIFY(boxes.size() >= 2);
    const double x0n = W - W / 10;
    QVERIFY(near(boxes[0].x1, W / 4 * 100) && near(boxes[0].x2, W / 2 * 100));
    QCOMPARE(boxes[0].attr.fillColor, rgb(192, 192, 192));
    QVERIFY(near(boxes[1].x1, (x0n + W / 4) * 100) && near(boxes[1].x2, (x0n + W / 2) * 100));
    QCOMPARE(boxes[1].attr.fillColor, kWhite);

    // the largest level (the neutrons' 1g9/2, ten places) has a bar W/4 long,
    // the protons' 1f7/2 eight tenths of it
    auto bars = [&](double x0, double length) {
        int count = 0;
        for (const Op& op : f.surface.of(Op::Line))
            if (op.attr.drawWidth == 1 && near(op.x1, (x0 + W / 4) * 100) && near(op.x2, (x0 + W / 4 + length) * 100)
                && near(op.y1, op.y2))
                ++count;
        return count;
    };
    QCOMPARE(bars(x0n, W / 4), 2);
    QCOMPARE(bars(0, W / 4 * 0.8), 2);

    // label columns of protons: names at xm + s/2, counts at xm + 2s + 0.2
    const double s = (W / 2 - W / 10) / 3;
    const double xName = (W / 2 + s / 2) * 100;
    const double xCount = (W / 2 + 2 * s + 0.2) * 100;
    int names = 0, counts = 0;
    for (const Op& op : f.surface.of(Op::Text)) {
        names += near(op.x1, xName, 1e-6) ? 1 : 0;
        counts += near(op.x1, xCount, 1e-6) ? 1 : 0;
    }
    QCOMPARE(names, results.NStates[1]);
    QCOMPARE(counts, results.NStates[1]);

    // the staircase bands: protons from 2 to 9.5 cm, neutrons from 11.5 to 19 cm,
    // each band reaching the right edge of the panel (Emax at 3.8 W)
    int protonBands = 0, neutronBands = 0;
    for (const Op& op : boxes) {
        if (!near(std::max(op.x1, op.x2), 3.8 * W * 100, 1e-6))
            continue;
        const double lo = std::min(op.y1, op.y2), hi = std::max(op.y1, op.y2);
        if (lo >= 200 - 1e-6 && hi <= 950 + 1e-6)
            ++protonBands;
        else if (lo >= 1150 - 1e-6 && hi <= 1900 + 1e-6)
            ++neutronBands;
    }
    QCOMPARE(protonBands, results.NStates[1]);
    QCOMPARE(neutronBands, results.NStates[2]);

    // each staircase ends at the count of all places of its kind
    double Nmax = 0;
    std::array<double, 3> places{};
    for (int k = 1; k <= 2; ++k) {
        for (int i = 1; i <= results.NStates[std::size_t(k)]; ++i)
            places[std::size_t(k)] += results.QNum[std::size_t(k)][2][std::size_t(i)] + 1;
        Nmax = std::max(Nmax, places[std::size_t(k)]);
    }
    double low = 0;
    std::int16_t n = 0;
    NiceRange(low, Nmax, n);
    for (int k = 1; k <= 2; ++k) {
        const double bottom = k == 1 ? 2.0 : 11.5;
        const double expected = (bottom + places[std::size_t(k)] / Nmax * 7.5) * 100;
        double top = 0;
        for (const Op& op : boxes)
            if (near(std::max(op.x1, op.x2), 3.8 * W * 100, 1e-6) && std::min(op.y1, op.y2) >= bottom * 100 - 1e-6
                && std::max(op.y1, op.y2) <= (bottom + 7.5) * 100 + 1e-6)
                top = std::max(top, std::max(op.y1, op.y2));
        QVERIFY2(near(top, expected, 1e-6), qPrintable(QStringLiteral("kind %1: %2 != %3").arg(k).arg(top).arg(expected)));
    }
}

void TestLevelPlot::kindWithoutNucleonsHasNoFermiLines_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addRow("no protons") << 0 << 8;
    QTest::addRow("no neutrons") << 8 << 0;
}

void TestLevelPlot::kindWithoutNucleonsHasNoFermiLines()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    Model model = test::makeModel(Z, N, Shape::WoodsSaxon);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    Figure f(model, FigureKind::Levels);
    PlotLevels(f.g, model, results, work);
    for (const Op& op : f.surface.ops) {
        QVERIFY(std::isfinite(op.x1) && std::isfinite(op.y1) && std::isfinite(op.x2) && std::isfinite(op.y2));
        for (const PagePoint& p : op.points)
            QVERIFY(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // the semiclassical curve is drawn once, for the kind with nucleons only:
    // its 19 segments lie in that kind's panel
    const double lo = (Z == 0 ? 1150 : 200) - 1e-6, hi = (Z == 0 ? 1900 : 950) + 1e-6;
    const double otherLo = (Z == 0 ? 200 : 1150) - 1e-6, otherHi = (Z == 0 ? 950 : 1900) + 1e-6;
    int inEmpty = 0, inOther = 0;
    for (const Op& op : f.surface.of(Op::Line)) {
        if (op.x1 < 2.2 * W * 100 - 1e-6 || near(op.x1, op.x2) || near(op.y1, op.y2))
            continue; // the curve's segments are the only slanted lines of the panels
        if (op.y1 >= lo && op.y1 <= hi && op.y2 >= lo && op.y2 <= hi)
            ++inOther;
        if (op.y1 >= otherLo && op.y1 <= otherHi && op.y2 >= otherLo && op.y2 <= otherHi)
            ++inEmpty;
    }
    QVERIFY(inOther > 0);
    QCOMPARE(inEmpty, 0);
}

void TestLevelPlot::labelsFitTheirColumns()
{
    // 208Pb: three-digit counts and two-digit energies side by side
    Model model = test::makeModel(82, 126, Shape::WoodsSaxon);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    Figure f(model, FigureKind::Levels);
    PlotLevels(f.g, model, results, work);
    // characters of one text row (same height) never overlap within a column
    for (int k = 1; k <= 2; ++k) {
        const double x0 = k == 1 ? 0.0 : W - W / 10;
        std::map<long long, std::vector<std::pair<double, double>>> rows;
        for (const Op& op : f.surface.of(Op::Text)) {
            if (op.x1 < (x0 + W / 2) * 100 || op.x1 > (x0 + W + 0.5) * 100)
                continue;
            const double w = op.text.size() * f.surface.charWidthPerPoint * op.attr.fontSize;
            rows[std::llround(op.y1 * 1000)].emplace_back(op.x1, op.x1 + w);
        }
        QVERIFY(rows.size() >= 10);
        for (auto& [y, chars] : rows) {
            std::sort(chars.begin(), chars.end());
            for (std::size_t i = 1; i < chars.size(); ++i)
                QVERIFY2(chars[i - 1].second <= chars[i].first + 1e-6,
                         qPrintable(QStringLiteral("kind %1, row %2: %3 > %4").arg(k).arg(y).arg(chars[i - 1].second).arg(chars[i].first)));
        }
    }
}

void TestLevelPlot::labelsStayClearOfTitleAndPage_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("lang");
    QTest::addRow("208Pb") << 82 << 126 << 1;
    QTest::addRow("208Pb, English") << 82 << 126 << 2;
    QTest::addRow("Z 111, N 250") << 111 << 250 << 1;
    QTest::addRow("Z 100, N 180") << 100 << 180 << 2;
    QTest::addRow("40Ca") << 20 << 20 << 1;
    QTest::addRow("4He") << 2 << 2 << 2;
}

// However long a column, its labels may reach beyond the axis but never into
// the title nor beyond the page.
void TestLevelPlot::labelsStayClearOfTitleAndPage()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, lang);
    Model model = test::makeModel(Z, N, Shape::WoodsSaxon);
    model.Lang = std::int16_t(lang);
    applyLanguage(model);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    Figure f(model, FigureKind::Levels);
    PlotLevels(f.g, model, results, work);
    const std::vector<Op> texts = f.surface.of(Op::Text);
    QVERIFY(!texts.empty());
    // the title: the first text printed, at the top of the left half
    const double titleSize = texts.front().attr.fontSize;
    double titleBottom = 2100;
    for (const Op& op : texts)
        if (op.attr.fontSize == titleSize && op.y1 > 1900 && op.x1 < 1485)
            titleBottom = std::min(titleBottom, op.y1 - f.surface.heightPerPoint * op.attr.fontSize);
    QVERIFY(titleBottom < 2100 && titleBottom > 1800);
    int labels = 0;
    for (int k = 1; k <= 2; ++k) {
        const double x0 = k == 1 ? 0.0 : W - W / 10;
        for (const Op& op : texts) {
            if (op.attr.fontSize >= titleSize || op.x1 < (x0 + W / 2) * 100 || op.x1 > (x0 + W + 0.5) * 100)
                continue;
            ++labels;
            const double top = op.y1;
            const double bottom = op.y1 - f.surface.heightPerPoint * op.attr.fontSize;
            const double right = op.x1 + f.surface.charWidthPerPoint * op.attr.fontSize;
            QVERIFY2(top <= titleBottom + 1e-6,
                     qPrintable(QString("'%1' at %2 reaches into the title (%3)").arg(QString::fromStdString(op.text))
                                    .arg(top).arg(titleBottom)));
            QVERIFY2(bottom >= 0 && top <= 2100 && op.x1 >= 0 && right <= 2970,
                     qPrintable(QString("'%1' at %2, %3 leaves the page").arg(QString::fromStdString(op.text))
                                    .arg(op.x1).arg(top)));
        }
    }
    QVERIFY(labels > 0);
}

// Labels that would stand beyond their room are moved into it (pushing their
// neighbours along) and shrink when they could not all fit.
void TestLevelPlot::labelsKeptInTheirRoom()
{
    const double Emin = -40, Emax = 0;
    const double h0 = (Emax - Emin) * 0.5 / 17;
    // ten levels crowded just under 0 MeV, above the top of the room
    std::vector<double> E;
    for (int i = 0; i < 10; ++i)
        E.push_back(-0.5 + 0.05 * i);
    const double lo = -41, hi = -1;
    const LabelLayout lay = layoutLevelLabels(E, h0, Emin, Emax, lo, hi);
    QCOMPARE(lay.h, h0);
    QVERIFY(lay.groups.back().second <= hi + 1e-9);
    for (std::size_t i = 0; i < lay.y.size(); ++i)
        QVERIFY(lay.y[i] - lay.h / 2 >= lo - 1e-9 && lay.y[i] + lay.h / 2 <= hi + 1e-9);
    for (std::size_t g = 1; g < lay.groups.size(); ++g)
        QVERIFY(lay.groups[g].first >= lay.groups[g - 1].second - 1e-9);
    // forty levels over the whole axis do not fit a room of 36 MeV: smaller
    std::vector<double> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(Emin + (Emax - Emin) * (i + 0.5) / 40);
    const LabelLayout small = layoutLevelLabels(many, h0, Emin, Emax, -38, -2);
    QVERIFY(small.h * 40 <= 36 + 1e-9);
    QVERIFY(small.size < 11);
    QVERIFY(small.y.front() - small.h / 2 >= -38 - 1e-9 && small.y.back() + small.h / 2 <= -2 + 1e-9);
}

QTEST_GUILESS_MAIN(TestLevelPlot)
#include "tst_levelplot.moc"
