#include "mainwin/figurecommands.h"

#include "displays/correlationplot.h"
#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "model/model.h"
#include "model/sweeptexts.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QApplication>
#include <QCursor>

namespace kerno {

namespace {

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
    slots_[slotOf(kind)] = frm;
    GralCls& g = frm->startFigure(kind, cascade_);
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
    if (sweep.firstGoodStep() < 0) {
        // why the first step failed, in the words of the calculation
        Model step = sweepStepModel(model_, settings, 0);
        Results results;
        SolverWork work;
        const SearchOutcome outcome = BoundSearch(step, results, work);
        MsgShow(mainWindow_, QString::fromStdString(swText(SwTxt::AllFailedTitle, lang)),
                QString::fromStdString(swText(SwTxt::AllFailedText, lang) + outcome.text.text), 2,
                {QString::fromStdString(text(Txt::MsgContinue, lang))});
        return nullptr;
    }
    auto* frm = new GralFrm(model_, mainWindow_);
    correlation_ = frm;
    GralCls& g = frm->startFigure(correlationCaption(model_, sweep), "landscape", model_.ZoomFct[4], cascade_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PlotCorrelation(g, model_, sweep);
    QApplication::restoreOverrideCursor();
    g.GralShow();
    g.GralRefresh();
    frm->activateWindow();
    frm->raise();
    return frm;
}

GralFrm* FigureCommands::window(FigureKind kind) const { return slots_[slotOf(kind)].data(); }

void FigureCommands::closeAll()
{
    for (auto& slot : slots_)
        if (slot)
            slot->close();
    if (correlation_)
        correlation_->close();
}

} // namespace kerno
