// The search display's window: the graph window in which a calculation with
// the search display on draws its shooting method, and the pause after each
// partial wave (Continue, Exit, Copy, Print).
#pragma once

#include "displays/gralfrm.h"
#include "displays/searchplot.h"
#include "solver/searchobserver.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

class QPrinter;

namespace kerno {

class KernoFrm;

/** \brief Follows a calculation of the main window while its search display
 *  is on; the calculation run (CalculationRun) owns it and forwards to it.
 *
 * One graph window per calculation, made at the first partial wave shown and
 * released when the calculation ends (calculationFinished). After each
 * partial wave the message window asks Continue / Exit / Copy / Print.
 *
 * Lifetime rules, written once here: the window is owned by this object (not
 * deleted on close), so a command acting on it never finds it gone. Closing
 * it by its frame during a calculation acts as Exit; closing the main window
 * during a calculation ends the pause and the display, and the calculation
 * then runs to its end without drawing or asking anything. The pause's
 * question blocks the main window only: while it waits, the display can still
 * be closed by its frame, which takes the question away and answers as Exit. */
class SearchDisplay : public QObject, public SearchObserver {
    Q_OBJECT
public:
    explicit SearchDisplay(KernoFrm& mainWindow);
    ~SearchDisplay() override;

    /** The display window of the running calculation; nullptr when none. */
    GralFrm* window() const { return frm_.data(); }

    /** Partial waves drawn, levels drawn and pauses shown since start-up. */
    int framesDrawn() const { return frames_; }
    int levelsDrawn() const { return levels_; }
    int trialsDrawn() const { return trials_; }
    int pausesShown() const { return pauses_; }

    /** A printer that keeps the user's choices between prints (owned by the
     *  caller; nullptr: a fresh one each time). */
    void setPrinter(QPrinter* printer) { printer_ = printer; }

    // SearchObserver
    bool displayingSearch() const override;
    void partialWaveStarted(const SolverWork& work, std::int16_t l, double j) override;
    void trialSolution(const SolverWork& work, double energy, bool accepted, bool refining) override;
    PauseAnswer partialWaveDone(std::int16_t kind, std::int16_t l, double j) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool drawing() const;
    void makeWindow();
    /** The user ended the display other than by its Exit button. */
    void stop();
    void release();
    void mainWindowClosing();
    /** Lets pending window events (repaints, a close by the frame) run,
     *  user input excepted, at most every few tens of milliseconds. */
    void keepAlive(bool now);

    KernoFrm& main_;
    QPointer<GralFrm> frm_;       // FrmSrc
    std::unique_ptr<SearchPlot> plot_;
    QPrinter* printer_ = nullptr;
    bool made_ = false;           // the window of this calculation exists (SrcNew lowered)
    bool stopped_ = false;        // the user closed the window, or the main window closed
    bool pausing_ = false;        // the pause's message is on display
    std::string searched_;        // the partial wave of the frame on display
    QElapsedTimer sinceEvents_;
    int frames_ = 0;
    int levels_ = 0;
    int trials_ = 0;
    int pauses_ = 0;
};

} // namespace kerno
