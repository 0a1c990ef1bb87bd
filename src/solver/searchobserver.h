// What a window needs to follow a bound-state search while it runs. The
// solver calls these hooks and never knows any window; a calculation without
// an observer (command-line tool, tests) runs the same way.
#pragma once

#include <cstdint>
#include <string>

namespace kerno {

struct MessageText;
class SolverWork;

/** Answer of the observer at the pause after each (l, j). */
enum class PauseAnswer { Continue, StopDisplaying };

/** \brief Observer of a bound-state search. All hooks have do-nothing defaults. */
class SearchObserver {
public:
    virtual ~SearchObserver() = default;

    /** A state was accepted: kind 1 or 2, its quantum numbers and energy, and
     *  the tab-separated row of the bound-energy grid ("l\t2j/2\tn\tE" with the
     *  spin-orbit term, "l\tn\tE" without; built by GridRow, the energy in
     *  the nine characters of "######.##"). Rows come in the order of
     *  discovery: by l, j = l + 1/2 before l - 1/2, then n. */
    virtual void stateAccepted(std::int16_t kind, std::int16_t l, std::int16_t twoJ, std::int16_t n,
                               double energy, const std::string& gridRow)
    {
        (void)kind; (void)l; (void)twoJ; (void)n; (void)energy; (void)gridRow;
    }

    /** Whether the search display is on: trial solutions are then reported and
     *  the scan is four times finer. Asked at the start of each (l, j), and
     *  only while model.SrcShow is set. */
    virtual bool displayingSearch() const { return false; }

    /** Start of the search of one (l, j) while the display is on; the work
     *  tables hold the effective potential (VEff, RVeffPlot, VEffPlot). */
    virtual void partialWaveStarted(const SolverWork& work, std::int16_t l, double j) { (void)work; (void)l; (void)j; }

    /** A trial solution (accepted == false) or an accepted eigenfunction
     *  (accepted == true) left in the work tables, joined at the matching
     *  point; energy is its trial energy. refining is true for every
     *  evaluation of the refinement of a bracket (those that test its
     *  converged ends included). Called only while the display is on. */
    virtual void trialSolution(const SolverWork& work, double energy, bool accepted, bool refining)
    {
        (void)work; (void)energy; (void)accepted; (void)refining;
    }

    /** The pause at the end of each (l, j) while the display is on.
     *  StopDisplaying clears model.SrcShow: the rest of the calculation runs
     *  without display. */
    virtual PauseAnswer partialWaveDone(std::int16_t kind, std::int16_t l, double j)
    {
        (void)kind; (void)l; (void)j;
        return PauseAnswer::Continue;
    }

    /** The calculation failed with message 1..4 (caption and text in the
     *  model's language); model.ResOK is already false. */
    virtual void failure(int message, const MessageText& text) { (void)message; (void)text; }

    /** Lets the window process pending paint events during a long search;
     *  called at the start of every (l, j). */
    virtual void processEvents() {}
};

} // namespace kerno
