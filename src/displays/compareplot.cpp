#include "displays/compareplot.h"

#include "displays/levelplot.h"
#include "graphics/gralcls.h"
#include "model/elements.h"
#include "model/measured.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/texts.h"
#include "solver/comparison.h"
#include "solver/densities.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace kerno {

namespace {

// Page layout in centimetres: two panels side by side, each with its energy
// axis, the calculated column and the measured one; text rows below.
constexpr double kPanelLeft[3] = {0, 1.0, 15.5};
constexpr double kAxis = 1.4;        // energy axis, from the panel's left edge
constexpr double kCalcBar0 = 3.5;    // bars, from the axis
constexpr double kCalcBar1 = 5.3;
constexpr double kExpBar0 = 6.9;
constexpr double kExpBar1 = 8.7;
constexpr double kLabelGap = 0.4;    // connector from a bar to its label
constexpr double kLabelWidth = 2.4;  // name and energy of a label
constexpr double kYBottom = 6.6;
constexpr double kYTop = 17.1;
constexpr double kLabelHeight = 0.42; // cm of the energy axis per label
constexpr int kLabelSize = 10;
constexpr int kTextSize = 10;
constexpr float kMarkSize = 1.3f; // mm: the area of the end marks

constexpr Rgb kGapPlain = rgb(224, 224, 224);
constexpr Rgb kGapColour = rgb(205, 220, 240);
constexpr Rgb kJoinPlain = rgb(96, 96, 96);

/** A level drawn in one column: its energy, label name and colour's l. */
struct ColumnLevel {
    double E = 0.0;
    std::string name;
    std::int16_t l = 0;
    LevelType type = LevelType::Particle; // measured column only
};

std::string kindName(const Model& model, int k) { return model.CapTxt[k == 1 ? 5 : 4]; }

/** Marker of a measured level's end: particle filled, hole open, systematics
 *  an open diamond. */
std::int16_t markOf(LevelType type)
{
    switch (type) {
    case LevelType::Particle:
        return 10;
    case LevelType::Hole:
        return 5;
    case LevelType::Systematics:
        return 4;
    }
    return 5;
}

/** The calculated Fermi gap of a kind: from the highest occupied level to the
 *  lowest empty one (0 when every bound level is occupied); none when the last
 *  nucleons only partly fill their level (an open shell has no gap). */
std::optional<std::pair<double, double>> calculatedGap(const Model& model, const Results& results, int k)
{
    const auto kk = std::size_t(k);
    int left = k == 1 ? model.ZPro : model.NNeu;
    const int states = std::clamp<int>(results.NStates[kk], 0, Results::MaxStates);
    if (left <= 0)
        return std::nullopt;
    for (int i = 1; i <= states; ++i) {
        const auto ii = std::size_t(i);
        left -= levelDegeneracy(results.QNum[kk][1][ii], results.QNum[kk][2][ii], model.SpinOrb);
        if (left < 0)
            return std::nullopt;
        if (left == 0) {
            const double top = i < states ? double(results.EBound[kk][ii + 1]) : 0.0;
            return std::make_pair(double(results.EBound[kk][ii]), top);
        }
    }
    return std::nullopt;
}

/** The measured Fermi gap: from the highest hole to the lowest particle. */
std::optional<std::pair<double, double>> measuredGap(const KindComparison& kind)
{
    std::optional<double> hole, particle;
    for (const LevelComparison& l : kind.levels) {
        if (l.measured.type == LevelType::Hole)
            hole = hole ? std::max(*hole, l.measured.E) : l.measured.E;
        if (l.measured.type == LevelType::Particle)
            particle = particle ? std::min(*particle, l.measured.E) : l.measured.E;
    }
    if (!hole || !particle || *particle <= *hole)
        return std::nullopt;
    return std::make_pair(*hole, *particle);
}

/** Labels of a column beside its bars: a connector from the bar end to the
 *  label, the name and the energy. left: labels to the left of the bars. */
void drawLabels(GralCls& g, const std::vector<ColumnLevel>& levels, double barEnd, bool left, double Emin,
                double Emax)
{
    if (levels.empty())
        return;
    std::vector<double> E;
    for (const ColumnLevel& l : levels)
        E.push_back(l.E);
    const double h0 = kLabelHeight * (Emax - Emin) / (kYTop - kYBottom);
    const LabelLayout lay = layoutLevelLabels(E, h0, Emin, Emax);
    const int size = std::max(1, int(std::lround(lay.size * double(kLabelSize) / 11.0)));
    const double dir = left ? -1.0 : 1.0;
    const double xLabel = barEnd + dir * kLabelGap;
    const double xFar = xLabel + dir * kLabelWidth;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double y = lay.y[i];
        g.GralLine(barEnd, levels[i].E, xLabel - dir * 0.05, y);
        const double xName = left ? xFar : xLabel + 0.05;
        const double xEnergy = left ? xLabel - 0.05 : xFar;
        g.GralWPrint(xName, y, 0, 0, size, levels[i].name);
        g.GralWPrint(xEnergy, y, 2, 0, size, comparisonNumber(levels[i].E));
    }
}

/** Names of levels, wrapped into lines of at most perLine names. */
std::vector<std::string> nameLines(const std::vector<std::string>& names, std::size_t perLine)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i % perLine == 0)
            lines.emplace_back();
        else
            lines.back() += ", ";
        lines.back() += names[i];
    }
    return lines;
}

void drawNoData(GralCls& g, const Model& model)
{
    g.GralXMap(1, 20, 1, 20);
    g.GralYMap(1, 20, 1, 20);
    g.GralWPrint(14.85, 20, 1, 0, 18, text(Txt::CompareTitle, model.Lang) + ": " + nucleusLabel(model.ZPro, model.NNeu));
    g.GralWPrint(14.85, 12, 1, 0, 12, text(Txt::CompareNoData, model.Lang));
    g.GralWPrint(14.85, 11, 1, 0, 12, text(Txt::CompareNucleiWithData, model.Lang) + ": " + nucleiWithLevels());
}

} // namespace

void PlotCompare(GralCls& g, const Model& model, const Results& results)
{
    const Comparison c = compareWithExperiment(model, results);
    if (!c.available()) {
        drawNoData(g, model);
        return;
    }
    const std::int16_t lang = model.Lang;
    const bool colour = model.UseCol;

    // The calculated levels of each kind (all bound ones) and the measured ones.
    std::array<std::vector<ColumnLevel>, 3> calc, meas;
    std::array<std::vector<int>, 3> calcIndex; // results index of each calculated column level
    double Emin = 0.0;
    for (int k = 1; k <= 2; ++k) {
        const auto kk = std::size_t(k);
        for (const LevelComparison& l : c.kinds[kk].levels) {
            meas[kk].push_back({l.measured.E, levelName(l.measured.q.n, l.measured.q.l, l.measured.q.twoJ, true),
                                l.measured.q.l, l.measured.type});
            Emin = std::min(Emin, l.measured.E);
            if (l.calculated)
                Emin = std::min(Emin, *l.calculated);
        }
        std::stable_sort(meas[kk].begin(), meas[kk].end(),
                         [](const ColumnLevel& a, const ColumnLevel& b) { return a.E < b.E; });
    }
    // The axis spans the measured levels and their calculated partners; the
    // calculated levels below it (the deep core) are left out.
    double Emax = 0.0;
    Emin -= 1.0;
    std::int16_t nE = 1;
    NiceRange(Emin, Emax, nE);
    for (int k = 1; k <= 2; ++k) {
        const auto kk = std::size_t(k);
        const int states = std::clamp<int>(results.NStates[kk], 0, Results::MaxStates);
        for (int i = 1; i <= states; ++i) {
            const auto ii = std::size_t(i);
            const double E = results.EBound[kk][ii];
            if (E < Emin || E > Emax)
                continue;
            const std::int16_t l = results.QNum[kk][1][ii];
            calc[kk].push_back({E, levelName(results.QNum[kk][3][ii], l, results.QNum[kk][2][ii], model.SpinOrb), l,
                                LevelType::Particle});
            calcIndex[kk].push_back(i);
        }
    }

    g.GralXMap(1, 20, 1, 20);
    g.GralYMap(1, 20, 1, 20);
    g.GralPen(1, 0);
    g.GralColor(kBlack);
    g.GralWPrint(14.85, 20.1, 1, 0, 18, text(Txt::CompareTitle, lang) + ": " + nucleusLabel(model.ZPro, model.NNeu));
    {
        // the calculation it documents: the shape and its parameters
        const int shape = (model.PotType >= 1 && model.PotType <= 5) ? model.PotType : 0;
        std::string params = model.PotTitle[std::size_t(shape)];
        if (shape != 0) {
            params += "; " + model.CapTxt[17] + ":";
            for (int p = 1; p <= model.parameterCount(); ++p)
                params += (p > 1 ? ", " : " ") + model.ParLbl[std::size_t(p)][std::size_t(shape)] + " = "
                          + FormatShort(model.ParTab[std::size_t(p)][std::size_t(shape)]);
        }
        g.GralWPrint(14.85, 19.35, 1, 0, kTextSize, params);
    }

    for (int k = 1; k <= 2; ++k) {
        const auto kk = std::size_t(k);
        const KindComparison& kind = c.kinds[kk];
        const double a = kPanelLeft[kk] + kAxis;
        const double c0 = a + kCalcBar0, c1 = a + kCalcBar1, e0 = a + kExpBar0, e1 = a + kExpBar1;

        // headings, in page centimetres
        g.GralXMap(1, 20, 1, 20);
        g.GralYMap(1, 20, 1, 20);
        g.GralWPrint((c0 + e1) / 2, 18.6, 1, 0, 14, kindName(model, k));
        g.GralWPrint((c0 + c1) / 2, 17.85, 1, 0, kTextSize, text(Txt::CompareCalculation, lang));
        g.GralWPrint((e0 + e1) / 2, 17.85, 1, 0, kTextSize, text(Txt::CompareExperiment, lang));

        g.GralYMap(kYBottom, kYTop, Emin, Emax);

        // Fermi gaps behind the bars
        g.GralFillColor(colour ? kGapColour : kGapPlain);
        g.GralFillStyle(0);
        g.GralColor(colour ? kGapColour : kGapPlain);
        if (const auto gap = calculatedGap(model, results, k); gap && gap->first >= Emin)
            g.GralBox(c0, gap->first, c1, std::min(gap->second, Emax));
        if (const auto gap = measuredGap(kind))
            g.GralBox(e0, gap->first, e1, gap->second);
        g.GralFillStyle(1);
        g.GralFillColor(kWhite);
        g.GralColor(kBlack);

        g.GralVaxis(Emin, Emax, a, nE, 2.0, false, true, "E (MeV)");

        // equal levels joined: calculated bar end to measured bar start
        for (const LevelComparison& l : kind.levels) {
            if (!l.calculated || *l.calculated < Emin)
                continue;
            g.GralColor(colour ? LColor(l.measured.q.l, std::int16_t(k)) : kJoinPlain);
            g.GralLine(c1, *l.calculated, e0, l.measured.E);
        }
        g.GralColor(kBlack);

        // calculated bars
        g.GralPen(2, 0);
        for (const ColumnLevel& l : calc[kk]) {
            g.GralColor(colour ? LColor(l.l, std::int16_t(k)) : kBlack);
            g.GralLine(c0, l.E, c1, l.E);
        }
        // measured bars: systematics dashed; the end marks particle or hole
        for (const ColumnLevel& l : meas[kk]) {
            g.GralColor(colour ? LColor(l.l, std::int16_t(k)) : kBlack);
            g.GralPen(l.type == LevelType::Systematics ? 1 : 2, l.type == LevelType::Systematics ? 1 : 0);
            g.GralLine(e0, l.E, e1, l.E);
        }
        g.GralPen(1, 0);
        g.GralColor(kBlack);
        for (const ColumnLevel& l : meas[kk]) {
            g.GralMakeMark(kMarkSize, markOf(l.type));
            g.GralMark(e1, l.E);
        }

        drawLabels(g, calc[kk], c0, true, Emin, Emax);
        drawLabels(g, meas[kk], e1 + 0.15, false, Emin, Emax);

        // deviations of the kind, as kerno-levels --compare writes them
        g.GralXMap(1, 20, 1, 20);
        g.GralYMap(1, 20, 1, 20);
        const double x = kPanelLeft[kk] + 0.3;
        double y = 5.4;
        const DeviationStats& s = kind.stats;
        std::string line = text(Txt::CompareCount, lang) + ": " + std::to_string(s.count);
        if (s.count > 0) {
            const LevelQuantumNumbers& q = kind.levels[std::size_t(s.largestIndex)].measured.q;
            line += "; " + text(Txt::CompareRms, lang) + ": " + comparisonNumber(s.rms) + " MeV";
            g.GralWPrint(x, y, 0, 0, kTextSize, line);
            y -= 0.55;
            line = text(Txt::CompareLargest, lang) + ": " + comparisonNumber(s.largest, 2, true) + " MeV ("
                   + levelName(q.n, q.l, q.twoJ, true) + ")";
        }
        g.GralWPrint(x, y, 0, 0, kTextSize, line);
        y -= 0.55;
        if (kind.notBound.empty()) {
            g.GralWPrint(x, y, 0, 0, kTextSize, text(Txt::CompareAllBound, lang));
        } else {
            std::vector<std::string> names;
            for (const int i : kind.notBound) {
                const LevelQuantumNumbers& q = kind.levels[std::size_t(i)].measured.q;
                names.push_back(levelName(q.n, q.l, q.twoJ, true));
            }
            const auto lines = nameLines(names, 7);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                g.GralWPrint(x, y, 0, 0, kTextSize, (i == 0 ? text(Txt::CompareNotBound, lang) + ": " : "") + lines[i]);
                y -= 0.5;
            }
        }
    }

    // charge radius, calculated beside measured, and the rms radii
    const RmsRadii radii = rmsRadii(computeDensities(model, results), model.ZPro, model.NNeu);
    g.GralXMap(1, 20, 1, 20);
    g.GralYMap(1, 20, 1, 20);
    std::string radiusLine = text(Txt::RadiusCharge, lang) + ": " + text(Txt::CompareCalculation, lang) + " "
                             + (radii.charge ? comparisonNumber(*radii.charge, 3) : std::string("-"));
    if (c.nucleus->radius)
        radiusLine += ", " + text(Txt::CompareExperiment, lang) + " " + comparisonNumber(c.nucleus->radius->rCharge, 4)
                      + " \u00b1 " + comparisonNumber(c.nucleus->radius->uncertainty, 4);
    std::string rmsLine = text(Txt::RadiiTitle, lang) + ":";
    const std::pair<const std::optional<double>*, std::string> parts[] = {
        {&radii.proton, kindName(model, 1)}, {&radii.neutron, kindName(model, 2)},
        {&radii.matter, text(Txt::RadiusMatter, lang)}};
    const char* sep = " ";
    for (const auto& [value, name] : parts) {
        if (!*value)
            continue;
        rmsLine += sep + name + " " + comparisonNumber(**value, 3);
        sep = ", ";
    }
    g.GralWPrint(1.3, 3.0, 0, 0, kTextSize, radiusLine);
    g.GralWPrint(1.3, 2.45, 0, 0, kTextSize, rmsLine);

    // legend: the ends of the measured bars and the Fermi gap
    double lx = 1.3;
    const double ly = 1.5;
    const std::pair<LevelType, Txt> legend[] = {{LevelType::Particle, Txt::CompareLegendParticle},
                                                 {LevelType::Hole, Txt::CompareLegendHole},
                                                 {LevelType::Systematics, Txt::CompareLegendSystematics}};
    for (const auto& [type, label] : legend) {
        g.GralPen(type == LevelType::Systematics ? 1 : 2, type == LevelType::Systematics ? 1 : 0);
        g.GralLine(lx, ly, lx + 1.0, ly);
        g.GralPen(1, 0);
        g.GralMakeMark(kMarkSize, markOf(type));
        g.GralMark(lx + 1.0, ly);
        g.GralWPrint(lx + 1.4, ly, 0, 0, kTextSize, text(label, lang));
        lx += 1.8 + g.GralWTextWidth(kTextSize, text(label, lang));
    }
    g.GralFillColor(colour ? kGapColour : kGapPlain);
    g.GralFillStyle(0);
    g.GralColor(colour ? kGapColour : kGapPlain);
    g.GralBox(lx, ly - 0.2, lx + 1.0, ly + 0.2);
    g.GralFillStyle(1);
    g.GralFillColor(kWhite);
    g.GralColor(kBlack);
    g.GralWPrint(lx + 1.4, ly, 0, 0, kTextSize, text(Txt::CompareFermiGap, lang));

    g.GralWPrint(1.3, 0.75, 0, 0, 8, text(Txt::CompareSources, lang));
}

} // namespace kerno
