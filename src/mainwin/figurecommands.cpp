#include "mainwin/figurecommands.h"

#include "displays/gralfrm.h"
#include "model/model.h"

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

GralFrm* FigureCommands::window(FigureKind kind) const { return slots_[slotOf(kind)].data(); }

void FigureCommands::closeAll()
{
    for (auto& slot : slots_)
        if (slot)
            slot->close();
}

} // namespace kerno
