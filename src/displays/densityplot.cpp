#include "displays/densityplot.h"

#include "displays/figures.h"
#include "solver/figureinputs.h"

#include "displays/levelplot.h"
#include "displays/valueprint.h"
#include "graphics/gralcls.h"
#include "model/defaults.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "model/numtext.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kerno {

namespace {

constexpr double kPi = 3.14159265358979323846; // 4 atan(1), as the solver takes it
constexpr Rgb kOutline = rgb(120, 63, 12);     // border of the flood fills
constexpr Rgb kGrey = rgb(192, 192, 192);

/** A panel of the figure in page centimetres. */
struct Panel {
    double x1, y1, x2, y2;
    int caption; // caption-table entry of its name
};

constexpr std::array<Panel, 4> kPanels{{
    {0, 0, 0, 0, 0},
    {2, 2, 14, 9.2, 5},    // protons
    {2, 11.5, 14, 19, 4},  // neutrons
    {16, 2, 28, 9.2, 8},   // both
}};

/** Shortest text that reads back as the same number, '.' as the separator. */
template <typename T>
std::string shortest(T v)
{
    return shortestText(v);
}

/** Whether the seed of a band's flood fill lies strictly inside the band's
 *  outline: at least one pixel row clear of both the curve and the r axis,
 *  and one column right of the density axis. A thinner band is not filled,
 *  since a fill from its border could run out over the page. */
bool seedInside(const GralCls& g, double r, double height)
{
    const std::int32_t axis = g.yLog2Pixel(0.0);
    const std::int32_t curve = g.yLog2Pixel(height);
    const std::int32_t seed = g.yLog2Pixel(height / 2);
    return curve < seed && seed < axis && g.xLog2Pixel(r) > g.xLog2Pixel(0.0);
}

} // namespace

std::string densityCsv(const DensityProfile& p)
{
    std::string out = "r (fm),proton density (fm^-3),neutron density (fm^-3),total density (fm^-3),"
                      "proton Thomas-Fermi density (fm^-3),neutron Thomas-Fermi density (fm^-3),"
                      "total Thomas-Fermi density (fm^-3)\n";
    for (int m = 0; m <= p.NGrid; ++m) {
        const auto mm = std::size_t(m);
        const float rhoP = p.D[1][std::size_t(p.NOcc[1])][mm];
        const float rhoN = p.D[2][std::size_t(p.NOcc[2])][mm];
        out += shortest(m * p.HStep);
        for (const float v : {rhoP, rhoN, rhoP + rhoN, p.TF[1][mm], p.TF[2][mm], p.TF[3][mm]}) {
            out += ',';
            out += shortest(v);
        }
        out += '\n';
    }
    return out;
}

void PlotDensity(GralCls& g, const Model& model, const Results& results)
{
    const DensityProfile p = computeDensities(model, results);
    const int N = p.NGrid;
    const double h = p.HStep;
    const bool colour = model.UseCol;

    // plotted out to 1.5 R by default, where most bound densities have died
    // away; further out for the tails of weakly bound states
    int Np = 0;
    if (h > 0.0)
        Np = std::max<int>(0, toInt16Sat(plottedRange(model, p.RPot, N * h) / h));
    double rLow = 0.0;
    double rmax = Np * h;
    std::int16_t nR = 1;
    NiceRange(rLow, rmax, nR);

    const auto points = std::size_t(Np) + 1;
    std::vector<double> r(points), rTF(points), y(points);
    const bool wall = model.PotType == Shape::InfiniteWell || model.PotType == Shape::FiniteWell;
    for (int m = 0; m <= Np; ++m) {
        r[std::size_t(m)] = m * h;
        // at the wall of a well the semiclassical density drops vertically
        rTF[std::size_t(m)] = wall ? std::min(m * h, p.RPot) : m * h;
    }
    auto density = [&](const std::vector<float>& row, int m) { return m <= N ? double(row[std::size_t(m)]) : 0.0; };

    g.GralXMap(0, 1, 0, 1);
    g.GralYMap(0, 1, 0, 1);
    g.GralWPrint(15, 20, 1, 0, 20, model.CapTxt[7]);

    const int nOccP = p.NOcc[1];
    for (int panel = 1; panel <= 3; ++panel) {
        const Panel& box = kPanels[std::size_t(panel)];
        g.GralXMap(0, 1, 0, 1);
        g.GralYMap(0, 1, 0, 1);
        g.GralWPrint(box.x2 - 1, box.y2 - 1, 2, 0, 14, model.CapTxt[std::size_t(box.caption)]);

        double rhoLow = 0.0;
        double rhoTop = p.rhoMax[std::size_t(panel)];
        std::int16_t nRho = 1;
        NiceRange(rhoLow, rhoTop, nRho);
        g.GralXMap(box.x1, box.x2, 0, rmax);
        g.GralYMap(box.y1, box.y2, 0, rhoTop);

        // From the outermost state inwards: each band fills everything below
        // its curve, so the region between states s - 1 and s keeps the
        // colour of state s.
        const int S = panel < 3 ? p.NOcc[std::size_t(panel)] : p.NOcc[1] + p.NOcc[2];
        for (int s = S; s >= 1; --s) {
            int kind = panel;
            int state = s;
            const std::vector<float>* base = nullptr;
            if (panel == 3) {
                kind = s <= nOccP ? 1 : 2;
                if (kind == 2) {
                    state = s - nOccP;
                    base = &p.D[1][std::size_t(nOccP)]; // neutrons stacked on all protons
                }
            }
            const std::vector<float>& row = p.D[std::size_t(kind)][std::size_t(state)];
            for (int m = 0; m <= Np; ++m)
                y[std::size_t(m)] = density(row, m) + (base ? density(*base, m) : 0.0);

            // The band is closed along the r axis: down from its last point
            // to rho = 0, along the axis to the origin and up to its first
            // point, so that it covers exactly the area under its curve even
            // where the density has not died away at the end of the range.
            const double rEnd = r[std::size_t(Np)];
            auto closeBand = [&] {
                g.GralLine(rEnd, y[std::size_t(Np)], rEnd, 0);
                g.GralLine(rEnd, 0, 0, 0);
                g.GralLine(0, 0, r[0], y[0]);
            };
            const bool filled = colour || (panel != 2 && s == nOccP);
            if (filled) {
                const std::int16_t l = p.L[std::size_t(kind)][std::size_t(state)];
                g.GralFillColor(colour ? LColor(l, std::int16_t(kind)) : kGrey);
                g.GralFillStyle(0);
                g.GralColor(kOutline);
                g.GralDraw(r, y, Np + 1);
                closeBand();
                const auto seed = std::size_t(Np / 5);
                if (seedInside(g, r[seed], y[seed]))
                    g.GralFill(r[seed], y[seed] / 2, kOutline);
                g.GralColor(kBlack);
                closeBand();
            }
            g.GralDraw(r, y, Np + 1);
        }

        // A kind without nucleons has no Fermi energy and no semiclassical
        // density. The scale is the quantum density's: in a light nucleus the
        // semiclassical one can rise above it, and is cut at the frame rather
        // than drawn across the panel above.
        const bool fermi = panel < 3 ? p.EF[std::size_t(panel)].has_value() : (p.EF[1] || p.EF[2]);
        if (fermi) {
            for (int m = 0; m <= Np; ++m)
                y[std::size_t(m)] = density(p.TF[std::size_t(panel)], m);
            const double rEnd = rmax;
            const double top = rhoTop;
            g.GralPen(2, 0);
            g.GralDrawClip(rTF, y, Np + 1, 0.0, rEnd, 0.0, top);
            g.GralPen(1, 0);
        }

        g.GralOaxis(0, rmax, 0, nR, 2.5, false, true, "r (fm)");
        g.GralOaxis(0, rmax, rhoTop, nR, -2.5, false, false, std::string());
        g.GralVaxis(0, rhoTop, 0, nRho, 2.0, false, true, "\\\\{r}(r)");
        g.GralVaxis(0, rhoTop, rmax, nRho, -2.0, false, false, std::string());
    }

    PrintValues(g, model, 16, 19, 28, 11.5);
}

} // namespace kerno
