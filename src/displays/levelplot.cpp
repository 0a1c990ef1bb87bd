#include "displays/levelplot.h"

#include "displays/valueprint.h"
#include "solver/figureinputs.h"
#include "graphics/colors.h"
#include "graphics/gralcls.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "model/numtext.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

constexpr double kPageWidth = 29.7;
constexpr double W = kPageWidth / 4.0; // width of a level column
constexpr Rgb kGrey = rgb(192, 192, 192);
constexpr std::string_view kLetters = "spdfghijklmnoqrtuvxwyz";
// Level labels stay between the kind headings (1 cm, size 20) and the title
// (20 cm, size 20), page centimetres.
constexpr double kLabelFloor = 1.5;
constexpr double kLabelCeiling = 19.4;

std::string decimal(long long v) { return std::to_string(v); }

} // namespace

Rgb LColor(std::int16_t l, std::int16_t kind)
{
    double lightness = kind == 1 ? 0.5 : 0.7;
    if (l == 4)
        lightness *= 0.7;
    return ColorHLS(double(l) / 12.0, 1.0, lightness);
}

char orbitalLetter(std::int16_t l)
{
    // beyond the table (l > 21) no letter exists; the question mark says so
    return (l >= 0 && std::size_t(l) < kLetters.size()) ? kLetters[std::size_t(l)] : '?';
}

std::string levelName(std::int16_t n, std::int16_t l, std::int16_t twoJ, bool spinOrb)
{
    std::string name = decimal(n) + orbitalLetter(l);
    if (spinOrb)
        name += "_{" + decimal(twoJ) + "/2}";
    return name;
}

std::string levelEnergyText(double energy)
{
    const double v = vbInt(10.0 * std::fabs(energy) + 0.5) / 10.0;
    if (!std::isfinite(v))
        return "0.0";
    std::string s = shortestFixedText(v);
    if (s.find('.') == std::string::npos)
        s += ".0";
    return s;
}

LabelLayout layoutLevelLabels(std::span<const double> E, double h0, double Emin, double Emax, double lo,
                              double hi)
{
    LabelLayout out;
    const int n = int(E.size());
    const double R = std::fabs(Emax - Emin);
    double h = h0;
    double size = 11.0;
    const double f = R > 0 ? h0 * n / R : 0.0;
    if (f > 1.2) {
        h = h0 / f;
        size = 11.0 / f;
    }
    // more labels than the room beyond the axis holds: smaller still
    if (hi > lo && n * h > hi - lo) {
        const double g = n * h / (hi - lo);
        h /= g;
        size /= g;
    }
    out.h = h;
    out.size = std::max(1, int(roundHalfEven(size)));
    if (n == 0)
        return out;

    // every level its own group, then touching neighbours are joined
    const auto count = static_cast<std::size_t>(n);
    std::vector<double> A(count), B(count);
    std::vector<int> c(count, 1);
    std::vector<int> first(count); // index of the group's lowest member
    for (int i = 0; i < n; ++i) {
        A[std::size_t(i)] = E[std::size_t(i)] - h / 2;
        B[std::size_t(i)] = E[std::size_t(i)] + h / 2;
        first[std::size_t(i)] = i;
    }
    bool merged = true;
    while (merged && A.size() > 1) {
        merged = false;
        for (std::size_t g = 1; g < A.size(); ++g) {
            if (A[g] - B[g - 1] > 0)
                continue;
            const double d = B[g - 1] - A[g];
            c[g - 1] += c[g];
            A[g - 1] = A[g - 1] - d / 2;
            B[g - 1] = B[g] + d / 2;
            A.erase(A.begin() + std::ptrdiff_t(g));
            B.erase(B.begin() + std::ptrdiff_t(g));
            c.erase(c.begin() + std::ptrdiff_t(g));
            first.erase(first.begin() + std::ptrdiff_t(g));
            // centred on its lowest and highest members, keeping its height
            const std::size_t lo = std::size_t(first[g - 1]);
            const std::size_t hi = lo + std::size_t(c[g - 1]) - 1;
            const double mid = (E[lo] + E[hi]) / 2;
            const double height = B[g - 1] - A[g - 1];
            A[g - 1] = mid - height / 2;
            B[g - 1] = mid + height / 2;
            merged = true;
            break;
        }
    }

    // Groups beyond the room are moved in: from the top down none may stand
    // above hi or over the group above it, then from the bottom up none below
    // lo or under the group below it. The labels fit in the room, so both
    // passes end with every group inside it.
    if (hi > lo) {
        for (std::size_t g = A.size(); g-- > 0;) {
            const double limit = g + 1 == A.size() ? hi : A[g + 1];
            if (B[g] > limit) {
                A[g] -= B[g] - limit;
                B[g] = limit;
            }
        }
        for (std::size_t g = 0; g < A.size(); ++g) {
            const double limit = g == 0 ? lo : B[g - 1];
            if (A[g] < limit) {
                B[g] += limit - A[g];
                A[g] = limit;
            }
        }
    }

    out.y.resize(std::size_t(n));
    out.groupOf.resize(std::size_t(n));
    int j = 0;
    for (std::size_t g = 0; g < A.size(); ++g) {
        out.groups.emplace_back(A[g], B[g]);
        for (int m = 1; m <= c[g]; ++m, ++j) {
            out.y[std::size_t(j)] = A[g] + (m - 1) * h + h / 2;
            out.groupOf[std::size_t(j)] = int(g);
        }
    }
    return out;
}

void PlotLevelLabels(GralCls& g, std::span<const float> E, const std::vector<std::string>& names,
                     const std::vector<std::string>& counts, int n, double h0, double x0, double x1,
                     double Emin, double Emax, std::int16_t /*kind*/)
{
    n = std::clamp(n, 0, int(E.size()) - 1);
    std::vector<double> energies;
    for (int i = 1; i <= n; ++i)
        energies.push_back(E[std::size_t(i)]);
    // The room of the labels (page centimetres on the energy axis from 2 to
    // 19 cm): from above the kind's heading to below the figure's title.
    auto energyAt = [&](double cm) { return Emin + (cm - 2.0) / 17.0 * (Emax - Emin); };
    const LabelLayout layout = layoutLevelLabels(energies, h0, Emin, Emax, energyAt(kLabelFloor), energyAt(kLabelCeiling));

    const double w = x1 - x0;
    const double xm = x0 + w / 2;
    const double s = (w / 2 - w / 10) / 3;
    const double xName = xm + s / 2;
    const double xCount = xm + 2 * s + 0.2;
    const double xEnergy = x1 - w / 10 + 0.4;

    // Long names, counts of three digits and energies of two do not fit their
    // columns at the nominal size: the text shrinks until none overlaps its
    // neighbour.
    constexpr double gap = 0.15;
    int size = layout.size;
    auto fits = [&](int sz) {
        double name = 0, count = 0, energy = 0;
        for (int i = 1; i <= n; ++i) {
            if (std::size_t(i) < names.size())
                name = std::max(name, g.GralWTextWidth(sz, names[std::size_t(i)]));
            if (std::size_t(i) < counts.size())
                count = std::max(count, g.GralWTextWidth(sz, counts[std::size_t(i)]));
            energy = std::max(energy, g.GralWTextWidth(sz, levelEnergyText(E[std::size_t(i)])));
        }
        return xName + name + gap <= xCount && xCount + count + gap <= xEnergy - energy;
    };
    while (size > 1 && !fits(size))
        --size;

    for (int j = 0; j < n; ++j) {
        const double ylab = layout.y[std::size_t(j)];
        const std::size_t i = std::size_t(j) + 1;
        g.GralLine(xm, energies[std::size_t(j)], xm + s / 2 - 0.1, ylab);
        if (i < names.size())
            g.GralWPrint(xName, ylab, 0, 0, size, names[i]);
        if (i < counts.size())
            g.GralWPrint(xCount, ylab, 0, 0, size, counts[i]);
        g.GralWPrint(xEnergy, ylab, 2, 0, size, levelEnergyText(energies[std::size_t(j)]));
        g.GralRefresh();
    }
}

void PlotLevels(GralCls& g, const Model& model, const Results& results)
{
    SolverWork work; // this figure's scratch tables
    const std::array<float, 3> vmin = potentialMinima(model, work);
    const bool so = model.SpinOrb;
    const bool colour = model.UseCol;
    auto states = [&](int k) { return std::clamp<int>(results.NStates[std::size_t(k)], 0, Results::MaxStates); };
    auto qn = [&](int k, int q, int i) { return results.QNum[std::size_t(k)][std::size_t(q)][std::size_t(i)]; };
    const std::array<int, 3> nucleons{0, model.ZPro, model.NNeu};

    // the largest degeneracy sets the scale of the bars
    int lmax = 0;
    int twoJMax = 0;
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= states(k); ++i) {
            lmax = std::max<int>(lmax, qn(k, 1, i));
            twoJMax = std::max<int>(twoJMax, qn(k, 2, i));
        }
    const double Dmax = std::max(1, so ? twoJMax + 1 : 2 * (2 * lmax + 1));

    g.GralXMap(1, 20, 1, 20);
    g.GralYMap(1, 20, 1, 20);
    g.GralWPrint(W, 20, 1, 0, 20, model.CapTxt[11]);

    double Emin = std::min<double>(vmin[1], vmin[2]);
    double Emax = 0;
    std::int16_t nE = 1;
    NiceRange(Emin, Emax, nE);

    double Nmax = 0;
    for (std::int16_t k = 1; k <= 2; ++k) {
        g.GralYMap(2, 19, Emin, Emax);
        const int n = states(k);
        std::vector<std::string> names(std::size_t(n) + 1), counts(std::size_t(n) + 1);
        long long total = 0;
        for (int i = 1; i <= n; ++i) {
            total += levelDegeneracy(qn(k, 1, i), qn(k, 2, i), so);
            names[std::size_t(i)] = levelName(qn(k, 3, i), qn(k, 1, i), qn(k, 2, i), so);
            counts[std::size_t(i)] = decimal(total);
        }
        Nmax = std::max(Nmax, double(total));

        const double x0 = (k - 1) * W - (k == 2 ? W / 10 : 0.0);
        const double x1 = x0 + W;
        const double h0 = (Emax - Emin) * 0.5 / 17;

        work.KindName = model.CapTxt[k == 1 ? 5 : 4];
        g.GralPen(1, 0);
        g.GralWPrint(x0 + 3 * W / 8, g.yScr2Log(100), 1, 0, 20, work.KindName);
        g.GralVaxis(Emin, Emax, x0 + W / 4, nE, 2.5, false, true, std::string());

        // below the bottom of the potential no state can lie
        g.GralPen(1, 0);
        g.GralFillStyle(0);
        if (k == 1)
            g.GralFillColor(kGrey);
        g.GralBox(x0 + W / 4, Emin, x0 + W / 2, vmin[std::size_t(k)]);
        g.GralFillColor(kWhite);
        g.GralFillStyle(1);

        long long C = 0;
        for (int i = 1; i <= n; ++i) {
            const double E = results.EBound[std::size_t(k)][std::size_t(i)];
            const std::int16_t l = qn(k, 1, i);
            work.LCur = l;
            const int d = levelDegeneracy(l, qn(k, 2, i), so);
            const long long left = nucleons[std::size_t(k)] - C;
            C += d;

            // the bar as two lines one pixel row above and below the level
            const std::int32_t p = g.yLog2Pixel(E);
            const double ya = g.yPixel2Log(double(p) + 1);
            const double yb = g.yPixel2Log(double(p) - 1);
            const double ym = (ya + yb) / 2;
            const double xa = x0 + W / 4;
            const double xb = xa + d * (W / 4) / Dmax;
            if (colour)
                g.GralColor(LColor(l, k));
            g.GralLine(xa, ya, xb, ya);
            g.GralLine(xa, yb, xb, yb);
            g.GralLine(xb, ym, x0 + W / 2, ym);
            g.GralPen(1, 0);
            if (colour)
                g.GralColor(kBlack);

            if (left > 0) {
                const double xe = left < d ? xa + double(left) * (W / 4) / Dmax : xb;
                g.GralPen(3, 0);
                g.GralColor(kBlack);
                g.GralLine(xa, ym, xe, ym);
                g.GralPen(1, 0);
            }
        }
        g.GralPen(1, 0);
        PlotLevelLabels(g, results.EBound[std::size_t(k)], names, counts, n, h0, x0, x1, Emin, Emax, k);
    }

    // number of states below E, exact and semiclassical
    std::int16_t nN = 1;
    double Nlow = 0;
    NiceRange(Nlow, Nmax, nN);
    g.GralXMap(2.2 * W, 3.8 * W, Emin, Emax);
    g.GralWPrint((Emin + Emax) / 2, g.yScr2Log(2000), 1, 0, 20, model.CapTxt[6]);
    const double eCm = (Emax - Emin) / (3.8 * W - 2.2 * W);
    std::vector<double> EFree, NCurve;
    for (std::int16_t k = 1; k <= 2; ++k) {
        const double bottom = k == 1 ? 2.0 : 11.5;
        g.GralYMap(bottom, bottom + 7.5, 0, Nmax);
        const double nCm = Nmax / 7.5;
        g.GralWPrint(Emin + eCm, Nmax - nCm, 0, 0, 20, model.CapTxt[k == 1 ? 5 : 4]);

        const int n = states(k);
        double C0 = 0;
        for (int i = 1; i <= n; ++i) {
            const std::int16_t l = qn(k, 1, i);
            const double C1 = C0 + levelDegeneracy(l, qn(k, 2, i), so);
            const double E = results.EBound[std::size_t(k)][std::size_t(i)];
            const double Enext = i < n ? double(results.EBound[std::size_t(k)][std::size_t(i) + 1]) : Emax;
            g.GralFillColor(colour ? LColor(l, k) : (k == 1 ? kGrey : kWhite));
            g.GralFillStyle(0);
            g.GralBox(E, C0, Emax, C1);
            g.GralColor(kBlack);
            g.GralLine(E, C0, E, C1);
            g.GralLine(E, C1, Enext, C1);
            C0 = C1;
        }

        // a kind without nucleons has no Fermi energy: no Fermi lines, no curve
        work.NucKind = k;
        const std::optional<double> EF = work.StateCountTF(model, EFree, NCurve, 20);
        if (EF) {
            const double Nk = nucleons[std::size_t(k)];
            g.GralPen(1, 0);
            g.GralLine(Emin, Nk, *EF, Nk);
            g.GralLine(*EF, 0, *EF, Nk);
            g.GralDrawClip(std::span<const double>(EFree).subspan(1), std::span<const double>(NCurve).subspan(1),
                           20, Emin, Emax, 0.0, Nmax);
            g.GralPen(1, 0);
        }

        g.GralOaxis(Emin, Emax, 0, nE, 2.5, false, true, model.CapTxt[13] + " (MeV)");
        g.GralOaxis(Emin, Emax, Nmax, nE, -2.5, false, false, std::string());
        g.GralVaxis(0, Nmax, Emin, nN, 2.5, false, true, "N(E)");
        g.GralVaxis(0, Nmax, Emax, nN, -2.5, false, false, std::string());
    }

    // the nucleus and the parameters, in the free strip along the page's foot
    PrintModelLine(g, model, 29.2, 0.35, 2, 10);
}

} // namespace kerno
