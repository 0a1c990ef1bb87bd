#include "displays/correlationplot.h"

#include "displays/levelplot.h"
#include "graphics/gralcls.h"
#include "model/elements.h"
#include "model/model.h"
#include "model/numtext.h"
#include "model/numformat.h"
#include "model/texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace kerno {

namespace {

constexpr double kPageWidth = 29.7;
constexpr double kBottom = 3.2;  // energy axis from here ...
constexpr double kTop = 18.3;    // ... to here (cm)
constexpr double kAxisRoom = 2.1; // energy numbers and title left of the axis
constexpr double kGapColumn = 0.9; // gap numbers between the frame and the curves
constexpr double kLabelCm = 0.42; // height of a state's name
constexpr Rgb kFailColour = rgb(200, 0, 0);
constexpr Rgb kPresentColour = rgb(110, 110, 110);

std::string fixed(double v, int decimals) { return fixedText(v, decimals); }

template <typename T>
void appendNumber(std::string& out, T v)
{
    out += shortestText(v);
}

std::string kindName(const Model& model, int kind) { return model.CapTxt[kind == 1 ? 5 : 4]; }

/** Title of the swept axis in the model's language. */
std::string axisTitle(const Model& model, const SweepSettings& s)
{
    switch (s.kind) {
    case SweepKind::SpinOrbit:
        return text(Txt::SwAxisSpinOrbit, model.Lang);
    case SweepKind::Parameter: {
        std::string label = (s.param >= 1 && s.param <= 6 && model.PotType >= 1 && model.PotType <= 5)
                                ? model.ParLbl[std::size_t(s.param)][std::size_t(model.PotType)]
                                : std::string("?");
        const bool length = (model.PotType == Shape::WoodsSaxon) ? (s.param == 5 || s.param == 6) : s.param == 3;
        return label + (length ? " (fm)" : " (MeV)");
    }
    case SweepKind::MassNumber:
        return text(Txt::SwAxisMassNumber, model.Lang);
    case SweepKind::OscillatorToWoodsSaxon:
        return text(Txt::SwAxisBlend, model.Lang);
    }
    return {};
}

/** The swept axis: the exact range, in intervals that give round labels when
 *  the range allows them. */
int axisIntervals(double lo, double hi)
{
    double a = lo, b = hi;
    std::int16_t n = 4;
    NiceRange(a, b, n);
    const double tol = 1e-9 * std::max(1.0, std::fabs(hi - lo));
    if (std::fabs(a - lo) <= tol && std::fabs(b - hi) <= tol && n >= 2 && n <= 10)
        return n;
    // the range's own tenths, fifths, quarters, or else four intervals
    for (int m : {5, 4, 6, 8, 10}) {
        const double step = (hi - lo) / m;
        double s = step;
        std::int16_t k = 1;
        double z = 0;
        NiceRange(z, s, k);
        if (std::fabs(s / k - step) <= 1e-9 * step)
            return m;
    }
    return 4;
}

/** A polyline drawn as dashes of on cm separated by off cm along its length,
 *  so that the pattern runs on across the short pieces between steps. */
void dashedPolyline(GralCls& g, const std::vector<double>& x, const std::vector<double>& y, double on, double off)
{
    double phase = 0; // length drawn in the current period, cm
    for (std::size_t i = 1; i < x.size(); ++i) {
        const double ax = g.xLog2Scr(x[i - 1]) / 100, ay = g.yLog2Scr(y[i - 1]) / 100;
        const double bx = g.xLog2Scr(x[i]) / 100, by = g.yLog2Scr(y[i]) / 100;
        const double len = std::hypot(bx - ax, by - ay);
        if (!(len > 0) || !std::isfinite(len))
            continue;
        double t = 0;
        while (t < len) {
            const bool drawing = phase < on;
            const double step = std::min(len - t, drawing ? on - phase : on + off - phase);
            if (drawing) {
                const double f0 = t / len, f1 = (t + step) / len;
                g.GralLine(x[i - 1] + (x[i] - x[i - 1]) * f0, y[i - 1] + (y[i] - y[i - 1]) * f0,
                           x[i - 1] + (x[i] - x[i - 1]) * f1, y[i - 1] + (y[i] - y[i - 1]) * f1);
            }
            t += step;
            phase += step;
            if (phase >= on + off)
                phase = 0;
        }
    }
}

struct Panel {
    int kind = 1;
    double x0 = 0, xAxis = 0, xc0 = 0, xc1 = 0, xFrame = 0, xName = 0;
};

} // namespace

std::string correlationCaption(const Model& model, const SweepResult& r)
{
    std::string shape;
    if (r.settings.kind == SweepKind::OscillatorToWoodsSaxon)
        shape = text(Txt::SwAxisBlend, model.Lang);
    else if (r.settings.kind != SweepKind::MassNumber && model.PotType >= 1 && model.PotType <= 5)
        shape = model.PotTitle[std::size_t(model.PotType)];
    std::string caption = text(Txt::SwTitle, model.Lang);
    if (!shape.empty())
        caption += " (" + shape + ")";
    return caption;
}

std::string sweepStateColumn(int kind, const SweepLevel& level, bool spinOrb)
{
    std::string name = kind == 1 ? "p_" : "n_";
    name += std::to_string(level.n);
    name += orbitalLetter(level.l);
    if (spinOrb)
        name += std::to_string(level.twoJ) + "/2";
    return name;
}

std::string correlationCsv(const Model& model, const SweepResult& r)
{
    std::string out = sweepColumnName(model, r.settings);
    for (int kind = 1; kind <= 2; ++kind) {
        if (!(kind == 1 ? r.settings.protons : r.settings.neutrons))
            continue;
        for (const SweepLevel& lv : r.levels[std::size_t(kind)])
            out += "," + sweepStateColumn(kind, lv, r.spinOrb);
    }
    out += "\n";
    for (int k = 0; k < r.steps(); ++k) {
        appendNumber(out, r.x[std::size_t(k)]);
        for (int kind = 1; kind <= 2; ++kind) {
            if (!(kind == 1 ? r.settings.protons : r.settings.neutrons))
                continue;
            for (const SweepLevel& lv : r.levels[std::size_t(kind)]) {
                out += ',';
                const float e = lv.E[std::size_t(k)];
                if (!std::isnan(e))
                    appendNumber(out, e);
            }
        }
        out += '\n';
    }
    return out;
}

void PlotCorrelation(GralCls& g, const Model& model, const SweepResult& r)
{
    const SweepSettings& s = r.settings;
    const std::int16_t lang = model.Lang;
    const bool colour = model.UseCol;
    std::vector<int> kinds;
    if (s.protons)
        kinds.push_back(1);
    if (s.neutrons)
        kinds.push_back(2);
    if (kinds.empty())
        kinds.push_back(1);

    g.GralXMap(1, 20, 1, 20);
    g.GralYMap(1, 20, 1, 20);

    // title: the diagram, the nucleus (or the range of A), the well
    std::string title = text(Txt::SwTitle, lang) + ":  ";
    if (s.kind == SweepKind::MassNumber && r.steps() > 0)
        title += "A = " + std::to_string(int(r.x.front())) + " … " + std::to_string(int(r.x.back()));
    else
        title += nucleusLabel(model.ZPro, model.NNeu);
    if (s.kind == SweepKind::OscillatorToWoodsSaxon)
        title += "   " + text(Txt::SwAxisBlend, lang);
    else if (model.PotType >= 1 && model.PotType <= 5)
        title += "   " + model.PotTitle[std::size_t(model.PotType)];
    g.GralWPrint(kPageWidth / 2, 20.0, 1, 0, 16, title);

    // notes under the panels: the gap threshold and the steps left out
    // the calculated steps at the left and the right edge
    int first = r.firstGoodStep();
    int last = r.lastGoodStep();
    if (first >= 0 && r.x[std::size_t(first)] > r.x[std::size_t(last)])
        std::swap(first, last);
    {
        std::string note = text(Txt::SwGapNote, lang);
        if (s.gap) {
            note += fixed(*s.gap, 2) + " MeV";
        } else {
            const double a = r.gapThreshold(std::max(first, 0));
            const double b = r.gapThreshold(std::max(last, 0));
            note += fixed(a, 2) + (std::fabs(a - b) >= 0.005 ? " … " + fixed(b, 2) : std::string()) + " MeV"
                    + text(Txt::SwGapNoteDefault, lang);
        }
        g.GralWPrint(0.6, 0.6, 0, 0, 10, note);
        if (const int failed = r.failedSteps(); failed > 0)
            g.GralWPrint(kPageWidth - 0.6, 0.6, 2, 0, 10,
                         text(Txt::SwFailedSteps, lang) + std::to_string(failed) + " / "
                             + std::to_string(r.steps()));
    }

    // energies: from below the deepest level of the kinds drawn up to 0
    double Emin = 0;
    for (int kind : kinds)
        for (const SweepLevel& lv : r.levels[std::size_t(kind)])
            for (float e : lv.E)
                if (!std::isnan(e))
                    Emin = std::min(Emin, double(e));
    if (!(Emin < 0))
        Emin = -1;
    double Emax = 0;
    std::int16_t nE = 1;
    NiceRange(Emin, Emax, nE);

    // the swept axis runs from the smallest to the largest value, whichever end
    // the sweep started from
    double lo = 0.0;
    double hi = 1.0;
    if (r.steps() > 0) {
        const auto [mn, mx] = std::minmax_element(r.x.begin(), r.x.end());
        lo = *mn;
        hi = *mx;
    }
    if (!(hi > lo))
        hi = lo + 1;
    const int nx = axisIntervals(lo, hi);

    const int nP = int(kinds.size());
    const double Wp = kPageWidth / nP;
    const double namesRoom = nP == 1 ? 4.0 : 2.7;
    const std::optional<double> present = sweepPresentValue(model, s);

    for (int p = 0; p < nP; ++p) {
        Panel P;
        P.kind = kinds[std::size_t(p)];
        P.x0 = p * Wp;
        P.xAxis = P.x0 + kAxisRoom;
        P.xc0 = P.xAxis + kGapColumn;
        P.xFrame = P.x0 + Wp - namesRoom;
        P.xc1 = P.xFrame - kGapColumn;
        P.xName = P.xFrame + 0.55;
        const int kind = P.kind;

        g.GralYMap(kBottom, kTop, Emin, Emax);
        g.GralXMap(P.xc0, P.xc1, lo, hi);
        const auto X = [&](double cm) { return lo + (cm - P.xc0) * (hi - lo) / (P.xc1 - P.xc0); };
        const double eCm = (Emax - Emin) / (kTop - kBottom);

        g.GralPen(1, DrawStyle::Solid);
        g.GralColor(kBlack);
        g.GralWPrint(X((P.xc0 + P.xc1) / 2), Emax + 0.75 * eCm, 1, 0, 14, kindName(model, kind));

        // frame: the energy axis at the left, the continuum threshold at the top
        g.GralVaxis(Emin, Emax, X(P.xAxis), nE, 2.5, false, true, model.CapTxt[13] + " (MeV)");
        g.GralLine(X(P.xAxis), Emax, X(P.xFrame), Emax);
        g.GralLine(X(P.xFrame), Emin, X(P.xFrame), Emax);
        g.GralLine(X(P.xAxis), Emin, X(P.xFrame), Emin);
        g.GralOaxis(lo, hi, Emin, nx, 2.5, false, true, axisTitle(model, s));

        // the model's own value of the swept quantity
        if (present && *present >= lo && *present <= hi) {
            g.GralColor(kPresentColour);
            g.GralPen(1, DrawStyle::Dot);
            g.GralLine(*present, Emin, *present, Emax);
            g.GralPen(1, DrawStyle::Solid);
            g.GralWPrint(*present, Emax + 0.2 * eCm, 1, 0, 8, text(Txt::SwPresentValue, lang));
            g.GralColor(kBlack);
        }

        // steps whose calculation failed: a cross on the swept axis
        for (int k = 0; k < r.steps(); ++k) {
            if (r.failure[std::size_t(k)] == 0)
                continue;
            const double xk = r.x[std::size_t(k)];
            const double dx = 0.12 * (hi - lo) / (P.xc1 - P.xc0);
            const double dy = 0.12 * eCm;
            g.GralColor(colour ? kFailColour : kBlack);
            g.GralLine(xk - dx, Emin + 0.25 * eCm - dy, xk + dx, Emin + 0.25 * eCm + dy);
            g.GralLine(xk - dx, Emin + 0.25 * eCm + dy, xk + dx, Emin + 0.25 * eCm - dy);
        }
        g.GralColor(kBlack);

        // one curve per state, broken where it is not bound or the step failed;
        // j = l - 1/2 dashed so that spin-orbit partners stay apart in plain mode
        const auto& levels = r.levels[std::size_t(kind)];
        std::vector<double> xs, ys;
        for (const SweepLevel& lv : levels) {
            const bool lower = r.spinOrb && lv.twoJ < 2 * lv.l;
            g.GralColor(colour ? LColor(lv.l, std::int16_t(kind)) : kBlack);
            const auto flush = [&] {
                if (xs.size() >= 2 && lower) {
                    dashedPolyline(g, xs, ys, 0.22, 0.12);
                } else if (xs.size() >= 2) {
                    g.GralDraw(std::span<const double>(xs), std::span<const double>(ys), int(xs.size()));
                } else if (xs.size() == 1) {
                    // bound at one step only: a short dash at its energy
                    const double dx = 0.08 * (hi - lo) / (P.xc1 - P.xc0);
                    g.GralLine(xs[0] - dx, ys[0], xs[0] + dx, ys[0]);
                }
                xs.clear();
                ys.clear();
            };
            for (int k = 0; k < r.steps(); ++k) {
                const float e = lv.E[std::size_t(k)];
                if (std::isnan(e)) {
                    flush();
                    continue;
                }
                xs.push_back(r.x[std::size_t(k)]);
                ys.push_back(e);
            }
            flush();
        }
        g.GralPen(1, DrawStyle::Solid);

        // names: the states bound at the last calculated step stand in a column
        // at the right, spread as the level diagram spreads its labels; a curve
        // that ends earlier carries its name where it ends
        if (last >= 0) {
            std::vector<std::pair<double, const SweepLevel*>> atEnd;
            for (const SweepLevel& lv : levels) {
                const float e = lv.E[std::size_t(last)];
                if (!std::isnan(e)) {
                    atEnd.emplace_back(e, &lv);
                    continue;
                }
                int kEnd = -1;
                for (int k = 0; k < r.steps(); ++k)
                    if (!std::isnan(lv.E[std::size_t(k)]))
                        kEnd = k;
                if (kEnd < 0)
                    continue;
                g.GralColor(colour ? LColor(lv.l, std::int16_t(kind)) : kBlack);
                g.GralWPrint(r.x[std::size_t(kEnd)], double(lv.E[std::size_t(kEnd)]) - 0.25 * eCm, 1, 0, 7,
                             levelName(lv.n, lv.l, lv.twoJ, r.spinOrb));
            }
            std::stable_sort(atEnd.begin(), atEnd.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<double> E;
            for (const auto& a : atEnd)
                E.push_back(a.first);
            // the names may run from above the bottom note to below the title
            const LabelLayout layout = layoutLevelLabels(E, kLabelCm * eCm, Emin, Emax, Emin - (kBottom - 1.2) * eCm,
                                                         Emax + (19.3 - kTop) * eCm);
            const int size = std::max(1, int(std::lround(layout.size * 9.0 / 11.0)));
            const double xEnd = r.x[std::size_t(last)];
            for (std::size_t i = 0; i < atEnd.size(); ++i) {
                const SweepLevel& lv = *atEnd[i].second;
                const double e = atEnd[i].first;
                g.GralColor(colour ? LColor(lv.l, std::int16_t(kind)) : kBlack);
                // a thin lead through the gap column to the spread name
                g.GralLine(xEnd, e, X(P.xFrame), e);
                g.GralLine(X(P.xFrame), e, X(P.xName - 0.1), layout.y[i]);
                g.GralWPrint(X(P.xName), layout.y[i], 0, 0, size, levelName(lv.n, lv.l, lv.twoJ, r.spinOrb));
            }
            g.GralColor(kBlack);
        }

        // the gaps at both edges, numbered by the states below them
        for (const auto& [step, cm] : {std::pair{first, P.xAxis + kGapColumn / 2},
                                       std::pair{last, P.xFrame - kGapColumn / 2}}) {
            if (step < 0)
                continue;
            for (const ShellGap& gap : r.gaps(kind, step))
                g.GralWPrint(X(cm), (gap.lower + gap.upper) / 2, 1, 0, 10, std::to_string(gap.below));
        }
        g.GralRefresh();
    }
}

SweepResult PlotCorrelation(GralCls& g, const Model& model, const SweepSettings& s)
{
    SweepResult r = runSweep(model, s);
    PlotCorrelation(g, model, r);
    return r;
}

} // namespace kerno
