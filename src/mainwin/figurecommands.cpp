#include "mainwin/figurecommands.h"

#include "displays/gralfrm.h"
#include "model/model.h"

#include <QApplication>
#include <QCursor>

namespace kerno {

namespace {

std::size_t slotOf(FigureKind kind) { return std::size_t(kind); }

} // namespace

FigureCommands::FigureCommands(Model& model, Results& results, SolverWork& work, QWidget* mainWindow)
    : QObject(mainWindow), model_(model), results_(results), work_(work), mainWindow_(mainWindow)
{
}

GralFrm* FigureCommands::open(FigureKind kind)
{
    if (!model_.ResOK)
        return nullptr;
    auto* frm = new GralFrm(model_, mainWindow_);
    slots_[slotOf(kind)] = frm;
    const float zoom = model_.ZoomFct[std::size_t(figureZoomIndex(kind))];
    GralCls& g = frm->startFigure(figureCaption(model_, kind), "landscape", zoom, cascade_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    drawFigure(kind, g, model_, results_, work_);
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
}

} // namespace kerno
