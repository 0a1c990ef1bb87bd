// One calculation of the main window, from the Calculate command to its
// published results: the solver's observer, the search display and the pause.
#pragma once

#include "solver/searchobserver.h"

#include <QObject>

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class KernoFrm;
class SearchDisplay;

/** \brief Runs the calculations of the main window.
 *
 * It starts the solver and is its observer: every state found is appended at
 * once to the grid of its kind, a failure is shown in the message window and
 * cuts the grids back. While the search display is on it forwards the
 * shooting method to the display (its own SearchDisplay, or one a test
 * attaches) and passes on the answer of each pause. The results are published
 * only at the end: model.ResOK is false from the start of a run and becomes
 * true only when the whole calculation has ended well, so a paused or failed
 * run never leaves half-valid results. runningChanged() tells the window to
 * disable the commands that must wait. */
class CalculationRun : public QObject, public SearchObserver {
    Q_OBJECT
public:
    CalculationRun(KernoFrm& window, Model& model, Results& results, SolverWork& work);
    ~CalculationRun() override;

    /** Runs a whole calculation (the event loop turns for repaints and the
     *  display's pauses); false when it failed. Nothing when one runs already. */
    bool run();
    bool running() const { return running_; }

    /** The search display that follows the search while SrcShow is on
     *  (nullptr: none, the search runs undisplayed). */
    void setDisplay(SearchObserver* display) { display_ = display; }
    /** The run's own display, with its graph window and pauses. */
    SearchDisplay* ownDisplay() const { return ownDisplay_; }

    // SearchObserver
    void stateAccepted(std::int16_t kind, std::int16_t l, std::int16_t twoJ, std::int16_t n, double energy,
                       const std::string& gridRow) override;
    bool displayingSearch() const override;
    void partialWaveStarted(const SolverWork& work, std::int16_t l, double j) override;
    void trialSolution(const SolverWork& work, double energy, bool accepted, bool refining) override;
    PauseAnswer partialWaveDone(std::int16_t kind, std::int16_t l, double j) override;
    void failure(int message, const MessageText& text) override;
    void processEvents() override;

signals:
    void runningChanged(bool running);
    /** The run ended; ok tells whether the results were published. */
    void finished(bool ok);

private:
    void showFailure(const MessageText& text);

    KernoFrm& window_;
    Model& model_;
    Results& results_;
    SolverWork& work_;
    SearchObserver* display_ = nullptr;
    SearchDisplay* ownDisplay_ = nullptr;
    bool running_ = false;
    bool failureShown_ = false;
};

} // namespace kerno
