// The figure commands of the main window: each opens its figure in a new
// graph window, which the window of the same kind drawn before leaves in
// place. The main window only routes its commands here.
#pragma once

#include "displays/figures.h"
#include "graphics/gralcls.h"
#include "solver/sweep.h"

#include <QObject>
#include <QPointer>

#include <QRect>

#include <array>
#include <functional>

class QWidget;

namespace kerno {

struct Model;
struct Results;
class GralFrm;

/** \brief Opens, draws and keeps the figures of a calculation.
 *
 * Each kind has its slot, the newest window of that kind; older windows stay
 * on screen until closed, each with its own picture. The windows belong to
 * the main window (Qt parent) and delete themselves when closed. */
class FigureCommands : public QObject {
    Q_OBJECT
public:
    FigureCommands(Model& model, Results& results, QWidget* mainWindow);

    /** Draws the figure in a new graph window, at the zoom factor of its kind;
     *  nothing (nullptr) while the results are not valid, or for the search
     *  display (which the calculation draws). */
    GralFrm* open(FigureKind kind);

    /** The newest window of a kind (nullptr once closed). */
    GralFrm* window(FigureKind kind) const;

    /** \brief Runs the sweep on copies of the model and opens its correlation
     *  diagram in a new graph window at the fifth zoom factor; when no step
     *  can be calculated it says so in the message window and opens nothing
     *  (nullptr). Needs valid results, as the other figures. */
    GralFrm* openCorrelation(const SweepSettings& settings);
    /** The newest correlation window (nullptr once closed). */
    GralFrm* correlationWindow() const { return correlation_.data(); }

    /** Position of the next graph window, cascading from the right of the
     *  area kept clear; a calculation starts it anew. */
    GraCascade& cascade();

    /** The part of the screen (global logical pixels) that new windows leave
     *  clear: the main window's tool bar, whose next click must not land on
     *  a figure. They cascade from its top-right corner. */
    void setKeepClear(std::function<QRect()> area) { keepClear_ = std::move(area); }

    /** Closes every figure window (the main window is closing). */
    void closeAll();

private:
    Model& model_;
    Results& results_;
    QPointer<QWidget> mainWindow_;
    GraCascade cascade_;
    std::function<QRect()> keepClear_;
    std::array<QPointer<GralFrm>, 5> slots_{}; // by FigureKind
    QPointer<GralFrm> correlation_;
};

} // namespace kerno
