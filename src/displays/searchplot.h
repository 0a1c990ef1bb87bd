// The drawing of the eigenvalue search as it runs: for each partial wave the
// effective potential in two panels, every trial solution of the shooting
// method at the height of its trial energy on the left, and each accepted
// level with its eigenfunction on the right.
#pragma once

#include "graphics/surface.h"
#include "solver/searchobserver.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kerno {

struct Model;
class SolverWork;
class GralCls;

/** \brief Caption of the search display's window: the search caption, then
 *  the nuclide, the shape and its parameters in parentheses
 *  ("Search of Eigenvalues (40Ca, Saxon-Woods 60 / 60 / 10 / 10 / 4.10 / 0.50)"). */
std::string searchCaption(const Model& model);

/** Colour of the trial solutions of the scan. */
constexpr Rgb kTrialGrey = rgb(64, 64, 64);

/** \brief The search display's plotting state on one plotting object.
 *
 * The plotting object must have been started (GralGrStr) on its surface; the
 * plot never knows whether that is a window, an offscreen picture or a test's
 * recording surface. The energy axis is fixed per nucleon kind by the l = 0
 * effective potential, so deeper partial waves keep the same scale; the
 * radius axis runs to 1.5 R. Both are widened by NiceRange.
 *
 * Page layout (centimetres): energies from 2 to 17 cm up the page; the left
 * panel (trial solutions) from 3 to 13 cm, the right panel (accepted levels)
 * from 16 to 26 cm; the heading centred at (14.5, 18), and above it the line
 * naming the nucleus and the parameters (14.5, 19.6). */
class SearchPlot {
public:
    SearchPlot(GralCls& g, const Model& model);

    /** The frame of one (l, j): clears the picture, sets the ranges, writes
     *  the heading, draws both panels with their axes and the effective
     *  potential of work (built by EffPot for this l and j), and leaves the
     *  left panel selected for the trial solutions. */
    void startPartialWave(const SolverWork& work, std::int16_t l, double j);

    /** One trial solution of the scan (dark grey) or of the refinement of a
     *  bracket (black, or the orbital's colour in colour mode, thick pen),
     *  taken from work.UWave (joined at the matching point), scaled to 10 MeV
     *  around its trial energy. Nothing is drawn for a solution without a
     *  finite, non-zero amplitude (every value finite). */
    void drawTrial(const SolverWork& work, double energy, bool refining);

    /** An accepted level: its line across the right panel and its
     *  eigenfunction (from work.UWave) at the height of its energy. */
    void drawAccepted(const SolverWork& work, double energy);

    /** Heading of a frame: kind, l and, with the spin-orbit term, 2j / 2. */
    static std::string heading(const std::string& kindName, std::int16_t l, std::int16_t twoJ, bool spinOrb);

    // The ranges in force (after NiceRange)
    double Emin() const { return eMin_; }
    double Emax() const { return eMax_; }
    double X() const { return x_; }
    std::int16_t NPlot() const { return nPlot_; }

private:
    void leftPanel();
    void rightPanel();
    /** Fills uPlot_ with work.UWave scaled to amplitude 10 around energy;
     *  false when the solution has no usable amplitude. */
    bool scaledCurve(const SolverWork& work, double energy);

    GralCls& g_;
    const Model& model_;

    std::int16_t kind_ = 0;       // kind whose energy range is in force
    std::int16_t l_ = 0;
    double eMin_ = -10.0, eMax_ = 10.0;
    std::int16_t nE_ = 1;
    double x_ = 1.0;
    std::int16_t nPlot_ = 0;

    std::vector<double> rPlot_;   // RPlot(1..N+1), index 0 unused
    std::vector<double> uPlot_;   // UPlot(1..N+1)
};

/** \brief A search observer that draws on a plotting object already started
 *  and answers every pause with Continue: the search display without a
 *  window, for offscreen pictures and tests. */
class SearchPlotObserver : public SearchObserver {
public:
    SearchPlotObserver(GralCls& g, const Model& model) : plot_(g, model) {}

    SearchPlot& plot() { return plot_; }
    /** Partial waves drawn, trial solutions drawn, levels accepted, pauses. */
    int frames() const { return frames_; }
    int trials() const { return trials_; }
    int accepted() const { return accepted_; }
    int pauses() const { return pauses_; }

    bool displayingSearch() const override { return true; }
    void partialWaveStarted(const SolverWork& work, std::int16_t l, double j) override;
    void trialSolution(const SolverWork& work, double energy, bool accepted, bool refining) override;
    PauseAnswer partialWaveDone(std::int16_t kind, std::int16_t l, double j) override;

private:
    SearchPlot plot_;
    int frames_ = 0;
    int trials_ = 0;
    int accepted_ = 0;
    int pauses_ = 0;
};

} // namespace kerno
