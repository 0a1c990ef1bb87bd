#include "displays/waveplot.h"

#include "displays/figures.h"
#include "solver/figureinputs.h"
#include "displays/levelplot.h"
#include "displays/valueprint.h"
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

constexpr Rgb kGrey = rgb(192, 192, 192);
// The outline that bounds the flood fills: a colour no other part of the
// figure is drawn in (orbital colours always have a component 0 or 255).
constexpr Rgb kOutline = rgb(120, 63, 12);
constexpr double kCurveWidth = 7.1; // r range of a curve, cm: (29.2 - 2 * 5 - 5) / 2
constexpr double kDepth = 5.0;      // back row to front row, cm to the left
constexpr double kFront = 2.0;      // height of the front row, cm
// Seeds closer than this to the outline (device pixels) could fall on the far
// side of the drawn line.
constexpr double kSeedRoom = 2.0;
// Energy labels: size, and the white ground behind each (cm)
constexpr double kLabelSize = 12.0;
constexpr double kLabelHalfHeight = 0.22;
constexpr double kLabelMargin = 0.05;

int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

template <typename T>
void appendNumber(std::string& out, T v)
{
    out += shortestText(v);
}

} // namespace

// ------------------------------------------------------------ wave functions

int WaveTable::count(int kind) const
{
    return int(std::count_if(states.begin(), states.end(), [&](const WaveState& s) { return s.kind == kind; }));
}

const WaveState& WaveTable::state(int kind, int i) const
{
    const std::size_t offset = kind == 2 ? std::size_t(count(1)) : 0;
    return states.at(offset + std::size_t(i) - 1);
}

WaveTable computeWaveTable(const Model& model, const Results& results)
{
    SolverWork work; // this table's scratch tables
    WaveTable table;
    const std::array<float, 3> vmin = potentialMinima(model, work);
    table.VMin = std::min<double>(vmin[1], vmin[2]);
    for (std::int16_t k = 1; k <= 2; ++k) {
        // the proton call chooses the grid, so it runs even without proton states
        work.NucKind = k;
        const bool grid = work.PotSetup(model, k);
        if (k == 1 || table.NGrid == 0) {
            table.HStep = work.HStep;
            table.NGrid = grid ? std::clamp<int>(work.NGrid, 0, SolverWork::TableSize - 1) : 0;
        }
        table.RPot = work.RPot;
        const int ns = std::clamp<int>(results.NStates[std::size_t(k)], 0, Results::MaxStates);
        for (int i = 1; i <= ns; ++i) {
            WaveState s;
            s.kind = k;
            s.l = results.QNum[std::size_t(k)][1][std::size_t(i)];
            s.twoJ = results.QNum[std::size_t(k)][2][std::size_t(i)];
            s.n = results.QNum[std::size_t(k)][3][std::size_t(i)];
            s.E = results.EBound[std::size_t(k)][std::size_t(i)];
            s.u.assign(std::size_t(table.NGrid) + 1, 0.0f);
            if (grid) {
                recomputeRadial(work, s.l, s.twoJ, s.E);
                for (int m = 0; m <= table.NGrid; ++m) {
                    s.u[std::size_t(m)] = toSingle(m * table.HStep * double(work.UWave[std::size_t(m)]));
                    table.umax = std::max(table.umax, std::fabs(double(s.u[std::size_t(m)])));
                }
            }
            table.states.push_back(std::move(s));
        }
    }
    return table;
}

std::string waveColumnName(const WaveState& s, bool spinOrb)
{
    std::string name = s.kind == 1 ? "p_" : "n_";
    name += std::to_string(s.n);
    name += orbitalLetter(s.l);
    if (spinOrb)
        name += std::to_string(s.twoJ) + "/2";
    return name;
}

std::string waveDataCsv(const Model& model, const Results& results)
{
    const WaveTable table = computeWaveTable(model, results);
    std::string out = "r";
    for (const WaveState& s : table.states)
        out += "," + waveColumnName(s, model.SpinOrb);
    out += "\n";
    for (int m = 0; m <= table.NGrid; ++m) {
        appendNumber(out, m * table.HStep);
        for (const WaveState& s : table.states) {
            out += ',';
            appendNumber(out, s.u[std::size_t(m)]);
        }
        out += '\n';
    }
    return out;
}

// ------------------------------------------------------------------ geometry

WaveLayout waveLayout(int nmax)
{
    WaveLayout l;
    // Fewer than two rows would lay the floor flat (one row) or below the
    // page (none): the row unit of two rows keeps the slanted axis readable.
    l.rowh = 17.0 / (std::max(2, nmax) + 2);
    l.yA = 19.0 - 3.0 * l.rowh;
    l.ytop = l.yA - kFront;
    return l;
}

PageCm rowOrigin(int k, int NS, double x0, double yA)
{
    // one row has no spacing: it stands at the back, where the deepest state goes
    if (NS <= 1)
        return {x0, yA};
    const double f = double(k - 1) / double(NS - 1);
    return {x0 - kDepth * f, yA - (yA - kFront) * f};
}

PageCm energyAxisPoint(double E, double Emin, double x0, double yA)
{
    const double f = Emin < 0 ? (E - Emin) / (0.0 - Emin) : 1.0;
    return {x0 + 9.1 - kDepth * f, yA - (yA - kFront) * f};
}

WaveOutline buildWaveOutline(std::span<const float> u, int Nr, double h)
{
    WaveOutline out;
    Nr = std::max(0, Nr);
    out.r.reserve(std::size_t(Nr) + 21);
    out.u.reserve(std::size_t(Nr) + 21);
    auto value = [&](int m) { return std::size_t(m) < u.size() ? double(u[std::size_t(m)]) : 0.0; };

    out.lobes.push_back(WaveLobe{});
    double wp = 0;
    int lastSign = 0; // sign of the last value that was not zero
    for (int m = 0; m <= Nr; ++m) {
        const double r = m * h;
        const double w = value(m);
        const int s = sign(w);
        if (m >= 6 && s != 0 && lastSign != 0 && s != lastSign) {
            // a node at the linear zero between the two grid points
            const double r0 = r - h + h * wp / (wp - w);
            out.lobes.back().last = out.r.size();
            out.r.push_back(r0);
            out.u.push_back(0.0);
            out.nodes.push_back(r0);
            out.lobes.push_back(WaveLobe{out.r.size() - 1, 0, 0.0, r0, out.r.size() - 1});
        }
        out.r.push_back(r);
        out.u.push_back(std::fabs(w));
        WaveLobe& lobe = out.lobes.back();
        if (std::fabs(w) > lobe.peak) {
            lobe.peak = std::fabs(w);
            lobe.rPeak = r;
            lobe.peakIndex = out.r.size() - 1;
        }
        if (s != 0)
            lastSign = s;
        wp = w;
    }
    const double rLast = out.r.back();
    out.r.push_back(rLast);
    out.u.push_back(0.0);
    out.lobes.back().last = out.r.size() - 1;
    out.r.push_back(out.r.front());
    out.u.push_back(0.0);
    return out;
}

bool lobeSeedInside(const GralCls& g, const WaveOutline& outline, const WaveLobe& lobe)
{
    if (!(lobe.peak > 0) || g.PageW() <= 0 || g.PageH() <= 0 || lobe.first > lobe.last
        || lobe.last >= outline.r.size())
        return false;
    auto devX = [&](double x) { return g.PixW() * g.xLog2Scr(x) / g.PageW(); };
    auto devY = [&](double y) { return g.PixH() * (g.PageH() - g.yLog2Scr(y)) / g.PageH(); };

    const double ys = lobe.peak / 2;
    const std::int32_t px = g.xLog2Pixel(lobe.rPeak);
    const std::int32_t py = g.yLog2Pixel(ys);
    if (px < 0 || py < 0 || px >= g.PixW() || py >= g.PixH())
        return false;
    const double cx = px + 0.5;
    const double cy = py + 0.5;

    // where the outline crosses half the peak on either side of the peak
    const std::size_t peak = std::clamp(lobe.peakIndex, lobe.first, lobe.last);
    auto crossing = [&](std::size_t from, int step) {
        std::size_t i = from;
        while (true) {
            const bool end = step < 0 ? i == lobe.first : i == lobe.last;
            if (end)
                return outline.r[i];
            const std::size_t j = step < 0 ? i - 1 : i + 1;
            if (outline.u[j] < ys) {
                const double t = (ys - outline.u[i]) / (outline.u[j] - outline.u[i]);
                return outline.r[i] + t * (outline.r[j] - outline.r[i]);
            }
            i = j;
        }
    };
    const double xl = devX(crossing(peak, -1));
    const double xr = devX(crossing(peak, +1));
    return cx - xl >= kSeedRoom && xr - cx >= kSeedRoom && devY(0.0) - cy >= kSeedRoom
           && cy - devY(lobe.peak) >= kSeedRoom;
}

// -------------------------------------------------------------------- figure

void PlotWaves(GralCls& g, const Model& model, const Results& results)
{
    const WaveTable table = computeWaveTable(model, results);
    const double h = table.HStep;

    g.GralXMap(0, 1, 0, 1);
    g.GralYMap(0, 1, 0, 1);
    g.GralWPrint(29.7 / 2, 20, 1, 0, 20, model.CapTxt[16]);

    const int NS1 = table.count(1);
    const int NS2 = table.count(2);
    const WaveLayout L = waveLayout(std::max(NS1, NS2));

    double Emin = table.VMin;
    double Emax = 0;
    std::int16_t nE = 1;
    NiceRange(Emin, Emax, nE);
    nE = std::max<std::int16_t>(nE, 1);
    std::vector<std::string> labels;
    double labelWidth = 0;
    GralCls::Makescale(Emin, Emax, labels, nE, false, labelWidth, false);

    double rlo = 0;
    double rmax = plottedRange(model, table.RPot, table.NGrid * h);
    std::int16_t nR = 1;
    NiceRange(rlo, rmax, nR);
    const int Nr = h > 0 ? int(std::clamp(vbInt(rmax / h), 0.0, 10000.0)) : 0;
    // all wave functions zero (none could be computed): flat curves on their base lines
    const double umax = table.umax > 0 ? table.umax : 1.0;

    for (std::int16_t k = 1; k <= 2; ++k) {
        const double x0 = k == 1 ? 7.0 : 18.1;
        const double yA = L.yA;
        g.GralLine(x0, yA, x0, 19);
        g.GralLine(x0, yA, x0 - kDepth, kFront);
        g.GralLine(x0 - kDepth, kFront, x0 + 4.1, kFront);
        g.GralLine(x0, yA, x0 + 9.1, yA);
        g.GralLine(x0 + kCurveWidth, yA, x0 + 2.1, kFront);
    }

    for (std::int16_t k = 1; k <= 2; ++k) {
        const double x0 = k == 1 ? 7.0 : 18.1;
        const int NS = table.count(k);
        for (int i = 1; i <= NS; ++i) {
            const WaveState& s = table.state(k, i);
            g.GralXMap(0, 1, 0, 1);
            g.GralYMap(0, 1, 0, 1);

            const PageCm o = rowOrigin(i, NS, x0, L.yA);
            g.GralLine(o.x, o.y, o.x + kCurveWidth, o.y);
            const PageCm e = energyAxisPoint(s.E, Emin, x0, L.yA);
            g.GralLine(o.x + kCurveWidth, o.y, e.x, e.y);

            g.GralXMap(o.x, o.x + kCurveWidth, 0, rmax);
            g.GralYMap(o.y, o.y + 3 * L.rowh, 0, umax);
            const WaveOutline w = buildWaveOutline(s.u, Nr, h);
            const int n = int(w.r.size());

            g.GralFillStyle(0);
            g.GralFillColor(model.UseCol ? LColor(s.l, k) : (k == 1 ? kGrey : kWhite));
            g.GralColor(kOutline);
            g.GralDraw(w.r, w.u, n);
            // each lobe painted over the rows behind, bounded by its outline
            for (const WaveLobe& lobe : w.lobes)
                if (lobeSeedInside(g, w, lobe))
                    g.GralFill(lobe.rPeak, lobe.peak / 2, kOutline);
            g.GralColor(kBlack);
            g.GralDraw(w.r, w.u, n - 1);
            g.GralLine(0, 0, rmax, 0);
        }
    }

    // The axes and every text last: in a light nucleus the neutron stack
    // reaches over the proton energy axis, and must not cover its labels.
    // First the grounds of both kinds' energy labels, white, so that the
    // curves a label stands over do not run through its digits; then lines
    // and texts.
    g.GralXMap(0, 1, 0, 1);
    g.GralYMap(0, 1, 0, 1);
    g.GralColor(kWhite);
    g.GralFillColor(kWhite);
    g.GralFillStyle(0);
    for (std::int16_t k = 1; k <= 2; ++k) {
        const double x0 = k == 1 ? 7.0 : 18.1;
        for (int t = 0; t <= nE; ++t) {
            const double xt = x0 + 9.1 - kDepth * t / nE;
            const double yt = L.yA - L.ytop * t / nE;
            const double w = g.GralWTextWidth(kLabelSize, labels[std::size_t(t)]);
            g.GralBox(xt + 4.0 / 3.0 - w - kLabelMargin, yt - kLabelHalfHeight, xt + 4.0 / 3.0 + kLabelMargin,
                      yt + kLabelHalfHeight);
        }
    }
    g.GralFillStyle(1);
    g.GralColor(kBlack);
    for (std::int16_t k = 1; k <= 2; ++k) {
        const double x0 = k == 1 ? 7.0 : 18.1;
        const double yA = L.yA;
        g.GralXMap(0, 1, 0, 1);
        g.GralYMap(0, 1, 0, 1);
        g.GralLine(x0 + 9.1, yA, x0 + 4.1, kFront);
        g.GralWPrint(x0 + 6.6, 18.5, 2, 0, 14, model.CapTxt[k == 1 ? 5 : 4]);
        g.GralWPrint(x0 + 9.1, yA + 0.5, 0, 0, kLabelSize, "E (MeV)");
        for (int t = 0; t <= nE; ++t) {
            const double xt = x0 + 9.1 - kDepth * t / nE;
            const double yt = yA - L.ytop * t / nE;
            g.GralLine(xt, yt, xt + 0.25, yt);
            g.GralWPrint(xt + 4.0 / 3.0, yt, 2, 0, kLabelSize, labels[std::size_t(t)]);
        }
        const int NS = table.count(k);
        if (NS >= 1) {
            const PageCm o = rowOrigin(NS, NS, x0, yA);
            g.GralXMap(o.x, o.x + kCurveWidth, 0, rmax);
            g.GralYMap(o.y, o.y + 3 * L.rowh, 0, umax);
            g.GralOaxis(0, rmax, 0, nR, 2.5, false, true, "r (fm)");
        }
    }

    // the nucleus and the parameters, in the free corner under the neutron floor
    PrintModelLine(g, model, 29.2, 0.35, 2, 10);
}

} // namespace kerno
