// The density figure: the partial densities hold the nucleons of every
// orbital, the Thomas-Fermi comparison, what each panel fills and draws in
// colour and plain mode, a kind without nucleons, the fills kept inside their
// bands on a real picture, and the --data table.
#include "displays/densityplot.h"
#include "displays/figures.h"
#include "displays/levelplot.h"
#include "graphics/gralcls.h"
#include "makemodel.h"
#include "model/defaults.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "model/texts.h"
#include "platform/platformsetup.h"
#include "platform/windowsurface.h"
#include "recordingsurface.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

// kOutline is the border colour and kGrey the fill colour expected of every fill in plain mode.
constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kOutline = rgb(120, 63, 12);
constexpr Rgb kGrey = rgb(192, 192, 192);

/** A calculated nucleus. */
struct Calculation {
    Model model;
    Results results;
    SolverWork work;
    bool ok = false;

    // The Language and UseCol settings are made before BoundSearch. Its success is copied into
    // model.ResOK, and every test checks ok before using results or work.
    Calculation(int Z, int N, std::int16_t shape, const std::vector<double>& params = {}, bool colour = false)
        : model(test::makeModel(Z, N, shape, params))
    {
        model.Lang = Language::English;
        applyLanguage(model);
        model.UseCol = colour;
        ok = BoundSearch(model, results, work).ok;
        model.ResOK = ok;
    }
};

/** 4 pi times the integral of rho r^2 over the grid, by Simpson's rule. */
double simpsonCount(const std::vector<double>& rho, double h)
{
    const int N = int(rho.size()) - 1;
    auto f = [&](int m) { return rho[std::size_t(m)] * (m * h) * (m * h); };
    double S = f(0) + f(N);
    for (int m = 1; m < N; ++m)
        S += (m % 2 ? 4.0 : 2.0) * f(m);
    return 4.0 * kPi * h * S / 3.0;
}

// Samples p.total(k, m) at every grid point 0..NGrid. The tests use k = 1 for protons, 2 for
// neutrons and 3 for both.
std::vector<double> kindDensity(const DensityProfile& p, int k)
{
    std::vector<double> rho;
    for (int m = 0; m <= p.NGrid; ++m)
        rho.push_back(p.total(k, m));
    return rho;
}

/** The panels in page units (1/100 cm): protons, neutrons, both. */
struct Box {
    double x1, y1, x2, y2;
    // The margin widens the box on every side in page units, 0.5 by default.
    bool holds(double x, double y, double margin = 0.5) const
    {
        return x >= x1 - margin && x <= x2 + margin && y >= y1 - margin && y <= y2 + margin;
    }
};
// Entry 0 is an empty box so that panel numbers 1 to 3 index the array directly.
const Box kPanel[4] = {{0, 0, 0, 0}, {200, 200, 1400, 920}, {200, 1150, 1400, 1900}, {1600, 200, 2800, 920}};

// Returns the first panel whose box, widened by 10 units, holds the point, and 0 when none does.
int panelOf(double x, double y)
{
    // a seed's pixel is a few page units off its logical point
    for (int p = 1; p <= 3; ++p)
        if (kPanel[p].holds(x, y, 10))
            return p;
    return 0;
}

/** The density figure drawn on a recording window of the given pixels. */
struct Drawing {
    RecordingSurface surface;
    GraCascade cascade;
    GralCls g;
    // surface.pixels is set before drawing, so seedPage converts the recorded pixel seeds back
    // with the same size.
    explicit Drawing(Calculation& c, PixelSize pixels = {1000, 700})
    {
        surface.pixels = pixels;
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
        drawFigure(FigureKind::Density, g, c.model, c.results, c.work);
    }

    /** The page point of a recorded fill seed (pixels, y downwards). */
    PagePoint seedPage(const Op& fill) const
    {
        // Scales pixels to a 2970 × 2100 page and flips y. For example, on 1000 × 700 pixels a
        // seed at (500, 350) lands at (1485, 1050).
        return {fill.x1 * 2970.0 / surface.pixels.width, 2100.0 - fill.y1 * 2100.0 / surface.pixels.height};
    }
    // Keeps the recorded order of the fills, which colourModeFillsEveryBandOutermostFirst compares
    // against.
    std::vector<Op> fillsIn(int panel) const
    {
        std::vector<Op> out;
        for (const Op& f : surface.of(Op::Fill)) {
            const PagePoint p = seedPage(f);
            if (panelOf(p.x, p.y) == panel)
                out.push_back(f);
        }
        return out;
    }
    // A line is kept only when both its ends fall inside the panel, so a stroke crossing two
    // panels belongs to neither.
    std::vector<Op> linesIn(int panel) const
    {
        std::vector<Op> out;
        for (const Op& l : surface.of(Op::Line))
            if (kPanel[panel].holds(l.x1, l.y1) && kPanel[panel].holds(l.x2, l.y2))
                out.push_back(l);
        return out;
    }
};

struct Nucleus {
    int Z, N;
    std::int16_t shape;
    std::vector<double> params;
};

} // namespace

// Lets Nucleus serve as a QTest data column.
Q_DECLARE_METATYPE(Nucleus)

class TstDensityPlot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void densitiesHoldTheNucleons_data();
    void densitiesHoldTheNucleons();
    void wellThomasFermiHoldsTheNucleons_data();
    void wellThomasFermiHoldsTheNucleons();
    void otherShapesKeepTheFermiGasDensity_data();
    void otherShapesKeepTheFermiGasDensity();

    void plainModeFillsOnlyTheProtonDensity();
    void colourModeFillsEveryBandOutermostFirst();
    void thomasFermiCurveOverEveryPanel_data();
    void thomasFermiCurveOverEveryPanel();
    void semiclassicalCurveStaysInItsFrame_data();
    void semiclassicalCurveStaysInItsFrame();
    void kindWithoutNucleons_data();
    void kindWithoutNucleons();
    void thinBandsAreNotFilled();
    void fillsStayInsideTheirPanels_data();
    void fillsStayInsideTheirPanels();
    void bandsCloseAlongTheAxis_data();
    void bandsCloseAlongTheAxis();

    void dataTableHasEveryGridPoint_data();
    void dataTableHasEveryGridPoint();
    void commandLineWritesTableAndPicture();
};

// Installs the figure fonts once, before any test draws text.
void TstDensityPlot::initTestCase() { installFigureFonts(); }

void TstDensityPlot::densitiesHoldTheNucleons_data()
{
    QTest::addColumn<Nucleus>("nucleus");
    // partlyFilledProtons states whether the last occupied proton orbital holds fewer nucleons
    // than its degeneracy.
    QTest::addColumn<bool>("partlyFilledProtons");
    QTest::addRow("40Ca Woods-Saxon") << Nucleus{20, 20, 5, {}} << false;
    QTest::addRow("208Pb Woods-Saxon") << Nucleus{82, 126, 5, {}} << false;
    QTest::addRow("45Sc Woods-Saxon, Z = 21") << Nucleus{21, 24, 5, {}} << true;
    QTest::addRow("45Sc finite well") << Nucleus{21, 24, 2, {}} << true;
    QTest::addRow("48Ca Woods-Saxon without spin-orbit")
        << Nucleus{20, 28, 5, {60, 60, 0, 0, 4.3, 0.5}} << false;
    QTest::addRow("208Pb infinite well") << Nucleus{82, 126, 1, {}} << true;
    QTest::addRow("208Pb finite well") << Nucleus{82, 126, 2, {}} << true;
    QTest::addRow("208Pb oscillator") << Nucleus{82, 126, 3, {}} << true;
    QTest::addRow("208Pb truncated oscillator") << Nucleus{82, 126, 4, {}} << true;
}

// For each kind, the Simpson count of the density must match Z or N within 0.1%. The occupations
// must add up to the same number, and the bands must be cumulative, so the outermost band
// D[k][NOcc] is the kind's whole density. The combined density must hold Z + N.
void TstDensityPlot::densitiesHoldTheNucleons()
{
    QFETCH(Nucleus, nucleus);
    QFETCH(bool, partlyFilledProtons);
    Calculation c(nucleus.Z, nucleus.N, nucleus.shape, nucleus.params);
    QVERIFY(c.ok);
    const DensityProfile p = computeDensities(c.model, c.results, c.work);
    QCOMPARE(p.NGrid, int(c.work.NGrid));
    QCOMPARE(p.HStep, c.work.HStep);

    const int nucleons[3] = {0, nucleus.Z, nucleus.N};
    for (int k = 1; k <= 2; ++k) {
        const double count = simpsonCount(kindDensity(p, k), p.HStep);
        QVERIFY2(std::fabs(count - nucleons[k]) <= 1e-3 * nucleons[k],
                 qPrintable(QString("kind %1 holds %2 nucleons, not %3").arg(k).arg(count).arg(nucleons[k])));
        int placed = 0;
        for (int s = 1; s <= p.NOcc[k]; ++s)
            placed += p.Occupation[k][std::size_t(s)];
        QCOMPARE(placed, nucleons[k]);
        // each band lies on the one inside it
        for (int s = 1; s <= p.NOcc[k]; ++s)
            for (int m = 0; m <= p.NGrid; ++m)
                QVERIFY(p.D[k][std::size_t(s)][std::size_t(m)] >= p.D[k][std::size_t(s) - 1][std::size_t(m)]);
    }
    const int S = p.NOcc[1];
    const int lastDegeneracy = levelDegeneracy(c.results.QNum[1][1][S], c.results.QNum[1][2][S], c.model.SpinOrb);
    QCOMPARE(p.Occupation[1][std::size_t(S)] < lastDegeneracy, partlyFilledProtons);

    const double all = simpsonCount(kindDensity(p, 3), p.HStep);
    QVERIFY2(std::fabs(all - (nucleus.Z + nucleus.N)) <= 1e-3 * (nucleus.Z + nucleus.N), qPrintable(QString::number(all)));
}

void TstDensityPlot::wellThomasFermiHoldsTheNucleons_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addRow("40Ca") << 20 << 20;
    QTest::addRow("48Ca") << 20 << 28;
    QTest::addRow("208Pb") << 82 << 126;
}

// In the infinite well, the Thomas-Fermi density is scaled to the plain rectangle sum over the
// grid. That sum must therefore match within 1e-4, while Simpson's rule only has to come within
// 3/NGrid, since the density drops at the wall.
void TstDensityPlot::wellThomasFermiHoldsTheNucleons()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    Calculation c(Z, N, Shape::InfiniteWell);
    QVERIFY(c.ok);
    const DensityProfile p = computeDensities(c.model, c.results, c.work);
    const int nucleons[3] = {0, Z, N};
    for (int k = 1; k <= 2; ++k) {
        // the sum over the grid that the scale is taken from
        double sum = 0;
        double simpson = 0;
        std::vector<double> tf;
        for (int m = 0; m <= p.NGrid; ++m) {
            const double r = m * p.HStep;
            sum += 4 * kPi * p.HStep * p.TF[k][std::size_t(m)] * r * r;
            tf.push_back(p.TF[k][std::size_t(m)]);
        }
        simpson = simpsonCount(tf, p.HStep);
        QVERIFY2(std::fabs(sum - nucleons[k]) <= 1e-4 * nucleons[k], qPrintable(QString::number(sum)));
        // and within the quadrature error of the step at the wall
        QVERIFY2(std::fabs(simpson - nucleons[k]) <= 3.0 / p.NGrid * nucleons[k], qPrintable(QString::number(simpson)));
        QVERIFY(p.TF[k][0] > 0);
        // without the Coulomb term, a constant density inside the well
        if (k == 2)
            QCOMPARE(p.TF[k][std::size_t(p.NGrid / 2)], p.TF[k][0]);
    }
    for (int m = 0; m <= p.NGrid; ++m)
        QCOMPARE(p.TF[3][std::size_t(m)], p.TF[1][std::size_t(m)] + p.TF[2][std::size_t(m)]);
}

void TstDensityPlot::otherShapesKeepTheFermiGasDensity_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("scaled");
    QTest::addRow("infinite well") << 1 << true;
    QTest::addRow("finite well") << 2 << false;
    QTest::addRow("oscillator") << 3 << false;
    QTest::addRow("truncated oscillator") << 4 << false;
    QTest::addRow("Woods-Saxon") << 5 << false;
}

// Recomputes each kind's semiclassical Fermi energy with a fresh SolverWork and requires it to
// equal p.EF. It then compares p.TF with the local Fermi gas (2m/ħ²·(EF − V))^{3/2}/(3π²), using
// NucMass and VCentral read from w after the call. Where the gas is empty, TF must be 0. Elsewhere
// TF/gas must be one constant, which differs from 1 only where the row says scaled.
void TstDensityPlot::otherShapesKeepTheFermiGasDensity()
{
    QFETCH(int, shape);
    QFETCH(bool, scaled);
    Calculation c(82, 126, std::int16_t(shape));
    QVERIFY(c.ok);
    const DensityProfile p = computeDensities(c.model, c.results, c.work);

    // the local Fermi gas of each kind, from its own semiclassical Fermi energy
    SolverWork w;
    std::vector<double> E, Nc;
    for (std::int16_t k = 1; k <= 2; ++k) {
        w.NucKind = k;
        const std::optional<double> EF = w.StateCountTF(c.model, E, Nc, 40);
        QVERIFY(EF);
        QCOMPARE(*EF, *p.EF[k]);
        const double cc = 2.0 * w.NucMass[k] / constants::HbarC2;
        double ratio = 0;
        for (int m = 0; m <= p.NGrid; ++m) {
            const double q = cc * (*EF - double(w.VCentral[std::size_t(m)]));
            // For example, q = 1 fm⁻² gives 1/(3π²) ≈ 0.0338 nucleons per fm³.
            const double gas = q > 0 ? std::pow(q, 1.5) / (3 * kPi * kPi) : 0.0;
            const double tf = p.TF[k][std::size_t(m)];
            if (gas == 0) {
                QCOMPARE(tf, 0.0);
                continue;
            }
            // The first point with a non-zero gas fixes the ratio, and every later point must keep
            // it within 1e-5.
            if (ratio == 0)
                ratio = tf / gas;
            QVERIFY(std::fabs(tf / gas - ratio) < 1e-5);
        }
        QVERIFY(ratio > 0);
        QCOMPARE(std::fabs(ratio - 1.0) > 1e-3, scaled);
    }
}

// In plain mode 208Pb gets exactly two fills, one in the proton panel and one in the combined
// panel, both grey with the outline colour. The neutron panel has only black curves, more than 100
// segments.
void TstDensityPlot::plainModeFillsOnlyTheProtonDensity()
{
    Calculation c(82, 126, Shape::WoodsSaxon);
    QVERIFY(c.ok);
    Drawing d(c);
    const std::vector<Op> fills = d.surface.of(Op::Fill);
    QCOMPARE(fills.size(), std::size_t(2));
    QCOMPARE(d.fillsIn(1).size(), std::size_t(1));
    QCOMPARE(d.fillsIn(3).size(), std::size_t(1));
    for (const Op& f : fills) {
        QCOMPARE(f.colour, kOutline);
        QCOMPARE(f.attr.fillColor, kGrey);
        QCOMPARE(f.attr.fillStyle, 0);
    }
    // the neutrons: black curves only
    const std::vector<Op> lines = d.linesIn(2);
    QVERIFY(lines.size() > 100);
    for (const Op& l : lines)
        QCOMPARE(l.attr.foreColor, kBlack);
}

// 48Ca in colour. Each panel's fills, in recorded order, must carry the LColor of each band's l
// from the outermost band NOcc down to 1. The combined panel takes all the neutron bands first,
// then the protons.
void TstDensityPlot::colourModeFillsEveryBandOutermostFirst()
{
    Calculation c(20, 28, Shape::WoodsSaxon, {}, true);
    QVERIFY(c.ok);
    const DensityProfile p = computeDensities(c.model, c.results, c.work);
    Drawing d(c);
    auto colours = [](const std::vector<Op>& fills) {
        std::vector<Rgb> out;
        for (const Op& f : fills)
            out.push_back(f.attr.fillColor);
        return out;
    };
    std::vector<Rgb> protons, neutrons;
    for (int s = p.NOcc[1]; s >= 1; --s)
        protons.push_back(LColor(p.L[1][std::size_t(s)], 1));
    for (int s = p.NOcc[2]; s >= 1; --s)
        neutrons.push_back(LColor(p.L[2][std::size_t(s)], 2));
    std::vector<Rgb> both = neutrons;
    both.insert(both.end(), protons.begin(), protons.end());

    QCOMPARE(colours(d.fillsIn(1)), protons);
    QCOMPARE(colours(d.fillsIn(2)), neutrons);
    QCOMPARE(colours(d.fillsIn(3)), both);
}

void TstDensityPlot::thomasFermiCurveOverEveryPanel_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("wall");
    QTest::addColumn<bool>("vertical");
    // the finite well's wall point has half the depth and a density near 0
    QTest::addRow("infinite well") << 1 << true << true;
    QTest::addRow("finite well") << 2 << true << false;
    QTest::addRow("oscillator") << 3 << false << false;
    QTest::addRow("Woods-Saxon") << 5 << false << false;
}

// In each panel the width-2 lines are the Thomas-Fermi curve, and every fill of that panel must be
// recorded before its first thick line. The curve's right end is then compared with the page x of
// R.
void TstDensityPlot::thomasFermiCurveOverEveryPanel()
{
    QFETCH(int, shape);
    QFETCH(bool, wall);
    QFETCH(bool, vertical);
    Calculation c(20, 28, std::int16_t(shape));
    QVERIFY(c.ok);
    Drawing d(c);
    const double R = c.work.RPot;

    for (int panel = 1; panel <= 3; ++panel) {
        std::vector<Op> tf;
        for (const Op& l : d.linesIn(panel))
            if (l.attr.drawWidth == 2)
                tf.push_back(l);
        QVERIFY2(tf.size() > 10, qPrintable(QString("panel %1").arg(panel)));
        // the Thomas-Fermi curve is drawn after every band
        const auto& all = d.surface.ops;
        std::size_t lastBand = 0, firstTf = all.size();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Op& op = all[i];
            const bool here = op.kind == Op::Line && kPanel[panel].holds(op.x1, op.y1) && kPanel[panel].holds(op.x2, op.y2);
            if (here && op.attr.drawWidth == 2)
                firstTf = std::min(firstTf, i);
            if (op.kind == Op::Fill && panelOf(d.seedPage(op).x, d.seedPage(op).y) == panel)
                lastBand = i;
        }
        QVERIFY(lastBand < firstTf);

        // at the wall of a well the curve drops vertically at R
        double xmax = 0;
        bool drop = false;
        for (const Op& l : tf) {
            xmax = std::max({xmax, l.x1, l.x2});
            // A segment counts as a drop when its x ends agree within 0.01 and it spans more than
            // 50 units (0.5 cm) in height.
            if (std::fabs(l.x1 - l.x2) < 0.01 && std::fabs(l.y1 - l.y2) > 50)
                drop = true;
        }
        const double x0 = kPanel[panel].x1;
        // page x of R: the panel's r mapping is 0..rmax over 12 cm
        double lo = 0, rmax = toInt16Sat(1.5 * R / c.work.HStep) * c.work.HStep;
        std::int16_t n = 1;
        NiceRange(lo, rmax, n);
        // If NiceRange leaves rmax at 10 fm and R is 6 fm, xR lies 1200 · 6/10 = 720 units right
        // of the panel's left edge.
        const double xR = x0 + 1200.0 * R / rmax;
        if (wall) {
            QVERIFY2(xmax <= xR + 0.01, qPrintable(QString("%1 > %2").arg(xmax).arg(xR)));
            QCOMPARE(drop, vertical);
        } else {
            // Without a wall the curve must go on more than 10 units past R.
            QVERIFY(xmax > xR + 10);
        }
    }
}

void TstDensityPlot::semiclassicalCurveStaysInItsFrame_data()
{
    // light nuclei, whose Thomas-Fermi density rises above the quantum one
    QTest::addColumn<Nucleus>("nucleus");
    QTest::addRow("1H Woods-Saxon") << Nucleus{1, 0, 5, {}};
    QTest::addRow("2H truncated oscillator") << Nucleus{1, 1, 4, {}};
    QTest::addRow("120Sn oscillator") << Nucleus{50, 70, 3, {}};
}

// Thick lines must start inside a panel and end in the same one, even when the Thomas-Fermi
// maximum exceeds the quantum rhoMax that sets the axis.
void TstDensityPlot::semiclassicalCurveStaysInItsFrame()
{
    QFETCH(Nucleus, nucleus);
    Calculation c(nucleus.Z, nucleus.N, nucleus.shape, nucleus.params);
    QVERIFY(c.ok);
    const DensityProfile p = computeDensities(c.model, c.results, c.work);
    double tfMax = 0;
    for (const float v : p.TF[1])
        tfMax = std::max(tfMax, double(v));
    QVERIFY(tfMax > p.rhoMax[1]); // the case in question
    Drawing d(c);
    int thick = 0;
    for (const Op& l : d.surface.of(Op::Line)) {
        if (l.attr.drawWidth != 2)
            continue;
        ++thick;
        const int panel = panelOf(l.x1, l.y1);
        QVERIFY2(panel > 0 && kPanel[panel].holds(l.x2, l.y2),
                 qPrintable(QString("(%1, %2) - (%3, %4)").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2)));
    }
    QVERIFY(thick > 10);
}

void TstDensityPlot::kindWithoutNucleons_data()
{
    QTest::addColumn<Nucleus>("nucleus");
    QTest::addColumn<int>("empty");
    QTest::addRow("8 neutrons, Woods-Saxon") << Nucleus{0, 8, 5, {}} << 1;
    QTest::addRow("8 protons, Woods-Saxon") << Nucleus{8, 0, 5, {}} << 2;
    QTest::addRow("20 neutrons, oscillator") << Nucleus{0, 20, 3, {}} << 1;
    QTest::addRow("20 protons, truncated oscillator") << Nucleus{20, 0, 4, {}} << 2;
}

// Runs in both modes. The empty kind has no occupied orbitals and no Fermi energy, and the
// combined densities equal those of the other kind. The drawing must have only finite coordinates
// and no fills in the empty panel. That panel is still framed on all four sides with width-1
// lines, and the combined panel still has a thick curve.
void TstDensityPlot::kindWithoutNucleons()
{
    QFETCH(Nucleus, nucleus);
    QFETCH(int, empty);
    // 3 − empty maps 1 to 2 and 2 to 1.
    const int other = 3 - empty;
    for (const bool colour : {false, true}) {
        Calculation c(nucleus.Z, nucleus.N, nucleus.shape, nucleus.params, colour);
        QVERIFY(c.ok);
        const DensityProfile p = computeDensities(c.model, c.results, c.work);
        QCOMPARE(p.NOcc[empty], 0);
        QVERIFY(!p.EF[empty]);
        QVERIFY(p.EF[other]);
        QCOMPARE(p.rhoMax[3], p.rhoMax[other]);
        for (int m = 0; m <= p.NGrid; ++m) {
            QCOMPARE(p.TF[empty][std::size_t(m)], 0.0f);
            QCOMPARE(p.TF[3][std::size_t(m)], p.TF[other][std::size_t(m)]);
            QCOMPARE(p.total(3, m), p.total(other, m));
        }

        Drawing d(c);
        for (const Op& op : d.surface.ops)
            QVERIFY(std::isfinite(op.x1) && std::isfinite(op.y1) && std::isfinite(op.x2) && std::isfinite(op.y2));
        QVERIFY(d.fillsIn(empty).empty());
        // plain, only the protons' whole density is filled
        QCOMPARE(d.fillsIn(3).size(), d.fillsIn(other).size());
        // Plain mode fills only protons, so with neutrons only (other == 2) nothing is filled.
        QCOMPARE(d.fillsIn(other).empty(), !colour && other == 2);
        // framed: the four axes along the box, and nothing drawn thick inside
        const Box& b = kPanel[empty];
        bool left = false, right = false, bottom = false, top = false;
        for (const Op& l : d.linesIn(empty)) {
            QCOMPARE(l.attr.drawWidth, 1);
            left = left || (std::fabs(l.x1 - b.x1) < 0.5 && std::fabs(l.x2 - b.x1) < 0.5 && l.y2 != l.y1);
            right = right || (std::fabs(l.x1 - b.x2) < 0.5 && std::fabs(l.x2 - b.x2) < 0.5 && l.y2 != l.y1);
            bottom = bottom || (std::fabs(l.y1 - b.y1) < 0.5 && std::fabs(l.y2 - b.y1) < 0.5 && l.x2 != l.x1);
            top = top || (std::fabs(l.y1 - b.y2) < 0.5 && std::fabs(l.y2 - b.y2) < 0.5 && l.x2 != l.x1);
        }
        QVERIFY(left && right && bottom && top);
        bool thick = false;
        for (const Op& l : d.linesIn(3))
            thick = thick || l.attr.drawWidth == 2;
        QVERIFY(thick);
    }
}

void TstDensityPlot::thinBandsAreNotFilled()
{
    // On a picture of a few pixels the bands are thinner than a pixel row at
    // their seeds: none may be flood filled from its own border.
    Calculation c(82, 126, Shape::WoodsSaxon, {}, true);
    QVERIFY(c.ok);
    const DensityProfile p = computeDensities(c.model, c.results, c.work);
    Drawing large(c);
    // On 1000 × 700 pixels, each occupied band is filled twice, once in its own panel and once in
    // the combined one, giving 2 · (NOcc[1] + NOcc[2]) fills.
    QCOMPARE(large.surface.of(Op::Fill).size(), std::size_t(2 * (p.NOcc[1] + p.NOcc[2])));
    Drawing tiny(c, {40, 28});
    QVERIFY(tiny.surface.of(Op::Fill).size() < large.surface.of(Op::Fill).size());
    // Unit maps make the logical coordinates page centimetres, so kPanel values divided by 100 can
    // be turned into pixels.
    tiny.g.GralXMap(0, 1, 0, 1);
    tiny.g.GralYMap(0, 1, 0, 1);
    for (const Op& f : tiny.surface.of(Op::Fill)) {
        // each seed is at least a pixel row above its panel's r axis
        const PagePoint page = tiny.seedPage(f);
        const int panel = panelOf(page.x, page.y);
        QVERIFY(panel > 0);
        // Pixel y grows downwards, so a smaller y is higher than the axis row.
        QVERIFY(f.y1 < tiny.g.yLog2Pixel(kPanel[panel].y1 / 100));
    }
}

void TstDensityPlot::fillsStayInsideTheirPanels_data()
{
    QTest::addColumn<Nucleus>("nucleus");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<double>("ratio");
    QTest::addRow("208Pb, zoom 0.5") << Nucleus{82, 126, 5, {}} << 0.5f << 1.0;
    QTest::addRow("208Pb, zoom 0.5, twice the pixels") << Nucleus{82, 126, 5, {}} << 0.5f << 2.0;
    QTest::addRow("208Pb, zoom 0.5, 1.5 pixels") << Nucleus{82, 126, 5, {}} << 0.5f << 1.5;
    QTest::addRow("208Pb infinite well, zoom 0.5") << Nucleus{82, 126, 1, {}} << 0.5f << 1.0;
    QTest::addRow("208Pb infinite well, zoom 0.5, 1.25") << Nucleus{82, 126, 1, {}} << 0.5f << 1.25;
    QTest::addRow("48Ca finite well, zoom 1") << Nucleus{20, 28, 2, {}} << 1.0f << 1.0;
    QTest::addRow("48Ca oscillator, zoom 0.5") << Nucleus{20, 28, 3, {}} << 0.5f << 1.0;
    QTest::addRow("12C truncated oscillator, zoom 0.5") << Nucleus{6, 6, 4, {}} << 0.5f << 1.0;
    QTest::addRow("12C truncated oscillator, zoom 0.5, 1.75") << Nucleus{6, 6, 4, {}} << 0.5f << 1.75;
}

// Draws onto a real window surface at the given device pixel ratio and zoom. It then samples the
// exact picture: no pixel in the margins, between the panels or in the panel corners above the
// curves may carry a fill colour.
void TstDensityPlot::fillsStayInsideTheirPanels()
{
    QFETCH(Nucleus, nucleus);
    QFETCH(float, zoom);
    QFETCH(double, ratio);
    Calculation c(nucleus.Z, nucleus.N, nucleus.shape, nucleus.params, true);
    QVERIFY(c.ok);
    WindowSurface surface(nullptr, ratio);
    surface.setLogicalDpi(96.0);
    GralCls g;
    GraCascade cascade;
    g.GralGrStr(surface, "landscape", zoom, cascade);
    drawFigure(FigureKind::Density, g, c.model, c.results, c.work);
    const QImage& image = surface.exactPicture();
    // The plain grey and every LColor for l 0 to 11 of both kinds, with alpha masked off so they
    // compare with the picture's pixels.
    std::vector<QRgb> fillColours{QRgb(0xC0C0C0)};
    for (std::int16_t l = 0; l < 12; ++l)
        for (std::int16_t k = 1; k <= 2; ++k) {
            const Rgb c = LColor(l, k);
            fillColours.push_back(qRgb(rgbRed(c), rgbGreen(c), rgbBlue(c)) & 0xFFFFFF);
        }
    g.GralXMap(0, 1, 0, 1);
    g.GralYMap(0, 1, 0, 1);
    auto clear = [&](double x, double y) {
        const QPoint p(g.xLog2Pixel(x), g.yLog2Pixel(y));
        // A point off the picture counts as clear.
        if (!image.rect().contains(p))
            return true;
        const QRgb c = image.pixel(p) & 0xFFFFFF;
        return std::find(fillColours.begin(), fillColours.end(), c) == fillColours.end();
    };
    // no colour in the margins, between the panels or above the curves
    for (double x = 0.2; x < 29.6; x += 0.1) {
        QVERIFY2(clear(x, 0.3), qPrintable(QString("x %1").arg(x)));
        QVERIFY2(clear(x, 10.3), qPrintable(QString("x %1").arg(x)));
        QVERIFY2(clear(x, 20.5), qPrintable(QString("x %1").arg(x)));
    }
    for (double y = 0.2; y < 20.9; y += 0.1) {
        QVERIFY2(clear(0.3, y), qPrintable(QString("y %1").arg(y)));
        QVERIFY2(clear(29.5, y), qPrintable(QString("y %1").arg(y)));
        QVERIFY2(clear(15.3, y), qPrintable(QString("y %1").arg(y)));
    }
    QVERIFY(clear(13.8, 9.0));
    QVERIFY(clear(27.8, 9.0));
    QVERIFY(clear(13.8, 18.8));
    QVERIFY(clear(20, 15)); // the value box
}

void TstDensityPlot::bandsCloseAlongTheAxis_data()
{
    QTest::addColumn<Nucleus>("nucleus");
    QTest::addColumn<bool>("colour");
    QTest::addRow("one neutron, colour") << Nucleus{0, 1, 5, {}} << true;
    QTest::addRow("4He, colour") << Nucleus{2, 2, 5, {}} << true;
    QTest::addRow("4He, plain") << Nucleus{2, 2, 5, {}} << false;
    QTest::addRow("6Li, colour") << Nucleus{3, 3, 5, {}} << true;
    QTest::addRow("16O oscillator, plain") << Nucleus{8, 8, 3, {}} << false;
    QTest::addRow("208Pb, colour") << Nucleus{82, 126, 5, {}} << true;
}

// A filled band covers the whole area under its curve down to the r axis,
// also where the density has not died away at the end of the plotted range:
// just above the axis every point under a curve of some height is filled.
void TstDensityPlot::bandsCloseAlongTheAxis()
{
    QFETCH(Nucleus, nucleus);
    QFETCH(bool, colour);
    Calculation c(nucleus.Z, nucleus.N, nucleus.shape, nucleus.params, colour);
    QVERIFY(c.ok);
    WindowSurface surface(nullptr, 1.0);
    surface.setLogicalDpi(96.0);
    GralCls g;
    GraCascade cascade;
    g.GralGrStr(surface, "landscape", 1.0f, cascade);
    drawFigure(FigureKind::Density, g, c.model, c.results, c.work);
    const QImage& image = surface.exactPicture();
    const QRgb white = qRgb(255, 255, 255) & 0xFFFFFF;

    const DensityProfile p = computeDensities(c.model, c.results, c.work);
    const double h = p.HStep;
    // Rebuilds the r axis the way the figure does: 1.5 · RPot in grid steps, widened by NiceRange.
    const int Np = toInt16Sat(1.5 * p.RPot / h);
    double rLow = 0.0, rmax = Np * h;
    std::int16_t nR = 1;
    NiceRange(rLow, rmax, nR);
    int checked = 0;
    // panels 1 (protons) and 3 (both) are filled in either mode; panel 2 in colour
    for (int panel : {1, 2, 3}) {
        if (panel == 2 && !colour)
            continue;
        // The bounds are the kPanel boxes in centimetres (page units divided by 100).
        const double x1 = panel == 3 ? 16 : 2, x2 = panel == 3 ? 28 : 14, y1 = panel == 2 ? 11.5 : 2,
                     y2 = panel == 2 ? 19 : 9.2;
        double rhoLow = 0.0, rhoTop = p.rhoMax[std::size_t(panel)];
        std::int16_t nRho = 1;
        NiceRange(rhoLow, rhoTop, nRho);
        // A panel whose top is zero or NaN has nothing filled and is skipped.
        if (!(rhoTop > 0))
            continue;
        g.GralXMap(x1, x2, 0, rmax);
        g.GralYMap(y1, y2, 0, rhoTop);
        for (int m = 1; m < Np; ++m) {
            const double r = m * h;
            // the filled height: without colour only the proton density is filled
            const double rho = !colour ? p.total(1, m) : panel == 3 ? p.total(1, m) + p.total(2, m) : p.total(panel, m);
            const int axis = g.yLog2Pixel(0.0);
            const int top = g.yLog2Pixel(rho);
            if (axis - top < 12)
                continue; // too thin to tell
            // Probes 4 pixels above the axis under each curve at least 12 pixels tall.
            const QPoint probe(g.xLog2Pixel(r), axis - 4);
            const QRgb px = image.pixel(probe) & 0xFFFFFF;
            QVERIFY2(px != white, qPrintable(QString("panel %1, r = %2 fm: blank just above the axis").arg(panel).arg(r)));
            ++checked;
        }
    }
    QVERIFY(checked > 10);
}

void TstDensityPlot::dataTableHasEveryGridPoint_data()
{
    QTest::addColumn<Nucleus>("nucleus");
    QTest::addRow("48Ca Woods-Saxon") << Nucleus{20, 28, 5, {}};
    QTest::addRow("208Pb infinite well") << Nucleus{82, 126, 1, {}};
    QTest::addRow("8 neutrons, oscillator") << Nucleus{0, 8, 3, {}};
}

// The table must have a header starting "r (fm)" with 7 columns and one row per grid point. Each
// row holds r, the proton, neutron and combined whole densities, and the three Thomas-Fermi
// densities, compared as floats.
void TstDensityPlot::dataTableHasEveryGridPoint()
{
    QFETCH(Nucleus, nucleus);
    Calculation c(nucleus.Z, nucleus.N, nucleus.shape, nucleus.params);
    QVERIFY(c.ok);
    QVERIFY(figureHasData(FigureKind::Density));
    const std::string csv = figureDataCsv(FigureKind::Density, c.model, c.results, c.work);
    const DensityProfile p = computeDensities(c.model, c.results, c.work);

    std::istringstream in(csv);
    std::string line;
    QVERIFY(std::getline(in, line));
    QCOMPARE(std::count(line.begin(), line.end(), ','), 6L);
    QVERIFY(line.rfind("r (fm)", 0) == 0);
    int m = 0;
    while (std::getline(in, line)) {
        std::vector<double> v;
        std::size_t at = 0;
        // at <= size also parses a trailing empty field, which from_chars rejects. For example,
        // "0,1,2" yields three fields, after which at = 6 ends the loop.
        while (at <= line.size()) {
            const std::size_t end = std::min(line.find(',', at), line.size());
            double x = 0;
            const auto res = std::from_chars(line.data() + at, line.data() + end, x);
            QVERIFY2(res.ec == std::errc() && res.ptr == line.data() + end, line.c_str());
            v.push_back(x);
            at = end + 1;
        }
        QCOMPARE(v.size(), std::size_t(7));
        QCOMPARE(v[0], m * p.HStep);
        const auto mm = std::size_t(m);
        // With no nucleons of a kind NOcc is 0, and the column must equal the base D[k][0].
        const float rhoP = p.D[1][std::size_t(p.NOcc[1])][mm];
        const float rhoN = p.D[2][std::size_t(p.NOcc[2])][mm];
        QCOMPARE(float(v[1]), rhoP);
        QCOMPARE(float(v[2]), rhoN);
        QCOMPARE(float(v[3]), rhoP + rhoN);
        QCOMPARE(float(v[4]), p.TF[1][mm]);
        QCOMPARE(float(v[5]), p.TF[2][mm]);
        QCOMPARE(float(v[6]), p.TF[3][mm]);
        ++m;
    }
    QCOMPARE(m, p.NGrid + 1);
    QCOMPARE(m, c.work.NGrid + 1);
}

void TstDensityPlot::commandLineWritesTableAndPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString csv = dir.filePath("rho.csv");
    const QString pdf = dir.filePath("rho.pdf");
    QProcess tool;
    // --color and a CSV path are passed; the tool must exit with 0 within 60 s.
    tool.start(KERNO_FIGURE_PATH, {"density", "--Z", "20", "--N", "28", "--color", "--data", csv, "--output", pdf});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    QFile table(csv);
    QVERIFY(table.open(QIODevice::ReadOnly));
    // trimmed drops the final newline so that the split gives no empty last row.
    const QList<QByteArray> rows = table.readAll().trimmed().split('\n');
    Calculation c(20, 28, Shape::WoodsSaxon);
    // The header plus NGrid + 1 grid points, taken from a Woods-Saxon calculation of the same
    // nucleus, gives NGrid + 2 rows.
    QCOMPARE(rows.size(), qsizetype(c.work.NGrid) + 2);
    QVERIFY(QFileInfo(pdf).size() > 1000);
}

QTEST_MAIN(TstDensityPlot)
#include "tst_densityplot.moc"
