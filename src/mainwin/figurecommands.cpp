/*
 * Opens the figure windows for the main window and places them on screen. open() and
 * openCorrelation() both refuse while model.ResOK is false; otherwise they create a GralFrm owned
 * by the main window, start its figure at the position cascade() computes, draw under a wait
 * cursor, then show and raise it. Each new window takes its kind's QPointer slot; QPointer becomes
 * null when the window is destroyed, so window() and correlationWindow() give nullptr once it is
 * closed.
 */
#include "mainwin/figurecommands.h"

#include "displays/correlationplot.h"
#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

// FigureKind values index slots_ directly, which has 5 entries.
std::size_t slotOf(FigureKind kind) { return std::size_t(kind); }

} // namespace

FigureCommands::FigureCommands(Model& model, Results& results, QWidget* mainWindow)
    : QObject(mainWindow), model_(model), results_(results), mainWindow_(mainWindow)
{
}

GralFrm* FigureCommands::open(FigureKind kind)
{
    if (!model_.ResOK || kind == FigureKind::Search)
        return nullptr;
    auto* frm = new GralFrm(model_, mainWindow_);
    // Replaces the slot's pointer; the window drawn before stays open.
    slots_[slotOf(kind)] = frm;
    GralCls& g = frm->startFigure(kind, cascade());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    drawFigure(kind, g, model_, results_);
    QApplication::restoreOverrideCursor();
    g.GralShow();
    g.GralRefresh();
    frm->activateWindow();
    frm->raise();
    return frm;
}

GralFrm* FigureCommands::openCorrelation(const SweepSettings& settings)
{
    if (!model_.ResOK)
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SweepResult sweep = runSweep(model_, settings);
    QApplication::restoreOverrideCursor();
    const std::int16_t lang = model_.Lang;
    // No step succeeded: rerun the first step through BoundSearch on fresh results and work only
    // to obtain its failure text, leaving the main results untouched.
    if (sweep.firstGoodStep() < 0) {
        // why the first step failed, in the words of the calculation
        Model step = sweepStepModel(model_, settings, 0);
        Results results;
        SolverWork work;
        const SearchOutcome outcome = BoundSearch(step, results, work);
        MsgShow(mainWindow_, QString::fromStdString(text(Txt::SwAllFailedTitle, lang)),
                QString::fromStdString(text(Txt::SwAllFailedText, lang) + outcome.text.text), 2,
                {QString::fromStdString(text(Txt::MsgContinue, lang))});
        return nullptr;
    }
    auto* frm = new GralFrm(model_, mainWindow_);
    correlation_ = frm;
    // ZoomFct[4] is the fifth zoom factor, the one used by the correlation diagram.
    GralCls& g = frm->startFigure(correlationCaption(model_, sweep), "landscape", model_.ZoomFct[4], cascade());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PlotCorrelation(g, model_, sweep);
    QApplication::restoreOverrideCursor();
    g.GralShow();
    g.GralRefresh();
    frm->activateWindow();
    frm->raise();
    return frm;
}

GraCascade& FigureCommands::cascade()
{
    const QRect clear = keepClear_ ? keepClear_() : QRect();
    const QScreen* screen = mainWindow_ ? mainWindow_->screen() : QGuiApplication::primaryScreen();
    // Without a keep-clear area or a screen, windows cascade from the origin 0, 0.
    if (clear.isEmpty() || !screen) {
        cascade_.OriginLeft = cascade_.OriginTop = 0;
        return cascade_;
    }
    // twips from the corner of the screen's free area, as a window counts them
    const QRect avail = screen->availableGeometry();
    // Falls back to 96 dpi when the screen reports no positive value.
    const double dpi = screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    const double tpp = 1440.0 / dpi;
    // At 96 dpi tpp is 15, so 400 pixels give 6000 twips; negative offsets are clamped to 0.
    const auto twips = [tpp](int pixels) { return std::int32_t(std::lround(std::max(0, pixels) * tpp)); };
    // the cascade adds its step before the first window: that step is the gap
    cascade_.OriginLeft = twips(clear.right() + 1 - avail.left());
    cascade_.OriginTop = twips(clear.top() - avail.top());
    return cascade_;
}

GralFrm* FigureCommands::window(FigureKind kind) const { return slots_[slotOf(kind)].data(); }

void FigureCommands::closeAll()
{
    // QPointer skips windows that are already closed and deleted.
    for (auto& slot : slots_)
        if (slot)
            slot->close();
    if (correlation_)
        correlation_->close();
}

} // namespace kerno
