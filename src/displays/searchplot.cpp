/*
 * Draws the eigenvalue search while the solver runs, on a plotting object it does not own. For
 * each partial wave, startPartialWave must run first. It clears the picture, fixes the energy and
 * radius ranges, draws the effective potential in both panels and leaves the left panel mapped.
 * drawTrial and drawAccepted then rely on x_, nPlot_ and the scratch tables rPlot_ and uPlot_ that
 * scaledCurve fills. SearchPlotObserver forwards the solver's callbacks to one SearchPlot and
 * counts them.
 */
#include "displays/searchplot.h"

#include "displays/levelplot.h"
#include "displays/valueprint.h"
#include "graphics/gralcls.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "solver/solverwork.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace kerno {

namespace {

// Page layout in centimetres
constexpr double kLeftPanel = 3.0;
constexpr double kRightPanel = 16.0;
constexpr double kPanelWidth = 10.0;
constexpr double kEnergyBottom = 2.0;
constexpr double kEnergyTop = 17.0;
constexpr double kTick = 2.0;          // millimetres
constexpr double kAmplitude = 10.0;    // MeV of a drawn wave function's largest value
constexpr double kSummaryY = 19.6;     // the line naming nucleus and parameters, cm
constexpr double kSummarySize = 12.0;

} // namespace

std::string searchCaption(const Model& model)
{
    // The plain form is used because the result becomes a window title.
    return model.CapTxt[14] + " (" + modelSummary(model, SummaryText::Plain) + ")";
}

// Both tables are indexed 1..N+1 with index 0 unused; N is clamped to TableSize - 1, so index N+1
// stays in range.
SearchPlot::SearchPlot(GralCls& g, const Model& model)
    : g_(g), model_(model), rPlot_(SolverWork::TableSize + 1, 0.0), uPlot_(SolverWork::TableSize + 1, 0.0)
{
}

std::string SearchPlot::heading(const std::string& kindName, std::int16_t l, std::int16_t twoJ, bool spinOrb)
{
    std::string text = kindName + " ( l = " + std::to_string(l);
    if (spinOrb)
        text += ", j = " + std::to_string(twoJ) + "/2";
    return text + " )";
}

void SearchPlot::leftPanel() { g_.GralXMap(kLeftPanel, kLeftPanel + kPanelWidth, 0.0, x_); }

void SearchPlot::rightPanel() { g_.GralXMap(kRightPanel, kRightPanel + kPanelWidth, 0.0, x_); }

void SearchPlot::startPartialWave(const SolverWork& work, std::int16_t l, double j)
{
    l_ = l;
    g_.GralColor(kBlack);
    g_.GralClear();

    // The energy scale of a kind is set by its l = 0 well (the deepest), so
    // that the partial waves of the kind can be compared frame by frame.
    if (l == 0 || work.NucKind != kind_) {
        // A change of kind also resets the range, so a kind never keeps the previous kind's scale
        // even if its first frame has l > 0.
        kind_ = work.NucKind;
        // This leaves 10 MeV below the well bottom and goes up to +10 MeV; NiceRange then widens
        // both ends and sets the tick count nE_.
        eMin_ = work.VEffMin - 10.0;
        eMax_ = 10.0;
        NiceRange(eMin_, eMax_, nE_);
    }

    // The mapping from 0..1 onto 0..1 makes the print positions page centimetres.
    g_.GralXMap(0, 1, 0, 1);
    g_.GralYMap(0, 1, 0, 1);
    // A j of 3.5 gives twoJ = 7.
    g_.GralWPrint(14.5, 18, 1, 0, 20, heading(work.KindName, l, toInt16Sat(2.0 * j), model_.SpinOrb));
    // what is searched, above the heading: a copied frame names its nucleus
    PrintModelLine(g_, model_, 14.5, kSummaryY, 1, kSummarySize);

    double r0 = 0.0;
    // For example, RPot = 6 fm gives x_ = 9 fm before NiceRange widens it.
    x_ = 1.5 * work.RPot;
    std::int16_t nR = 1;
    NiceRange(r0, x_, nR);
    // The clamp keeps UWave index N and plot index N+1 inside their tables.
    const int N = std::clamp<int>(work.NGrid, 0, SolverWork::TableSize - 1);
    const double h = work.HStep;
    nPlot_ = 0;
    // nPlot_ counts grid points up to x_: x_ = 10, h = 0.1 gives vbInt(100) + 1 = 101, capped at N
    // + 1. With h = 0 or a non-finite ratio it stays 0, and the drawing methods then draw nothing.
    if (h > 0.0 && std::isfinite(x_ / h))
        nPlot_ = std::int16_t(std::min<double>(vbInt(x_ / h) + 1.0, N + 1));

    g_.GralYMap(kEnergyBottom, kEnergyTop, eMin_, eMax_);
    const std::string energyTitle = model_.CapTxt[13] + " (Mev)";
    // r = 0 carries no value of the effective potential for l > 0
    const double rMin = l > 0 ? h : 0.0;
    const double rMax = x_, vLow = eMin_, vHigh = eMax_;
    // subspan(1) skips the unused index 0 of the 1-based plot tables.
    const std::span<const double> rEff = std::span<const double>(work.RVeffPlot).subspan(1);
    const std::span<const double> vEff = std::span<const double>(work.VEffPlot).subspan(1);
    for (const double s1 : {kLeftPanel, kRightPanel}) {
        g_.GralXMap(s1, s1 + kPanelWidth, 0.0, x_);
        g_.GralOaxis(0, x_, eMin_, nR, kTick, false, true, "r (fm)");
        // The top and right axes repeat the bottom and left ones with a negative tick length and
        // no title.
        g_.GralOaxis(0, x_, eMax_, nR, -kTick, false, false, std::string());
        g_.GralVaxis(eMin_, eMax_, 0, nE_, kTick, false, true, energyTitle);
        g_.GralVaxis(eMin_, eMax_, x_, nE_, -kTick, false, false, std::string());
        g_.GralPen(2, 0);
        g_.GralDrawClip(rEff, vEff, N + 1, rMin, rMax, vLow, vHigh);
        if (work.PotType == Shape::InfiniteWell && nPlot_ >= 1) {
            // the wall of the infinite well, from the end of the curve up to
            // the top of the frame
            const double rWall = work.RVeffPlot[std::size_t(nPlot_)];
            const double vWall = std::clamp(work.VEffPlot[std::size_t(nPlot_)], eMin_, eMax_);
            if (vWall < eMax_)
                g_.GralLine(rWall, vWall, rWall, eMax_);
        }
        g_.GralPen(1, 0);
    }
    // The left panel is selected so that the trial curves that follow land on it.
    leftPanel();
    g_.GralColor(kTrialGrey);
    g_.GralRefresh();
}

bool SearchPlot::scaledCurve(const SolverWork& work, double energy)
{
    // The curve is scaled by the largest |u| over 0..N: with max |u| = 0.5, f = 20, so u = -0.25
    // at energy -30 is plotted at -35. On failure rPlot_ and uPlot_ keep their previous contents.
    const int N = std::clamp<int>(work.NGrid, 0, SolverWork::TableSize - 1);
    double A = 0.0;
    for (int i = 0; i <= N; ++i) {
        const double u = work.UWave[std::size_t(i)];
        if (!std::isfinite(u))
            return false; // an integration that left the finite range
        A = std::max(A, std::fabs(u));
    }
    if (!(A > 0.0) || !std::isfinite(energy))
        return false;
    const double h = work.HStep;
    const double f = kAmplitude / A;
    for (int i = 0; i <= N; ++i) {
        // Grid point i goes to plot index i + 1, at r = h i.
        rPlot_[std::size_t(i) + 1] = h * i;
        uPlot_[std::size_t(i) + 1] = f * double(work.UWave[std::size_t(i)]) + energy;
    }
    return true;
}

void SearchPlot::drawTrial(const SolverWork& work, double energy, bool refining)
{
    // At least two points are needed for a line. Only the first nPlot_ points are drawn, so the
    // curve ends at x_.
    if (nPlot_ < 2 || !scaledCurve(work, energy))
        return;
    if (refining)
        g_.GralColor(model_.UseCol ? LColor(l_, kind_) : kBlack);
    else
        g_.GralColor(kTrialGrey);
    g_.GralPen(refining ? 2 : 1, 0);
    g_.GralDraw(std::span<const double>(rPlot_).subspan(1), std::span<const double>(uPlot_).subspan(1), nPlot_);
    g_.GralPen(1, 0);
}

void SearchPlot::drawAccepted(const SolverWork& work, double energy)
{
    g_.GralColor(kBlack);
    rightPanel();
    g_.GralPen(2, 0);
    g_.GralLine(0, energy, x_, energy);
    g_.GralPen(1, 0);
    g_.GralRefresh();
    rightPanel();
    if (nPlot_ >= 2 && scaledCurve(work, energy))
        g_.GralDraw(std::span<const double>(rPlot_).subspan(1), std::span<const double>(uPlot_).subspan(1), nPlot_);
    // Selecting the left panel again sends the next trials of the same partial wave to the left.
    leftPanel();
}

void SearchPlotObserver::partialWaveStarted(const SolverWork& work, std::int16_t l, double j)
{
    // Each callback is counted before it is drawn, so the counts hold whatever the plot does.
    ++frames_;
    plot_.startPartialWave(work, l, j);
}

void SearchPlotObserver::trialSolution(const SolverWork& work, double energy, bool accepted, bool refining)
{
    if (accepted) {
        ++accepted_;
        plot_.drawAccepted(work, energy);
    } else {
        ++trials_;
        plot_.drawTrial(work, energy, refining);
    }
}

// The arguments are ignored; every pause is counted and answered with Continue.
PauseAnswer SearchPlotObserver::partialWaveDone(std::int16_t, std::int16_t, double)
{
    ++pauses_;
    return PauseAnswer::Continue;
}

} // namespace kerno
