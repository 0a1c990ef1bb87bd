#include "mainwin/calculationrun.h"

#include "displays/frmmsg.h"
#include "mainwin/boundgrid.h"
#include "mainwin/figurecommands.h"
#include "mainwin/kernofrm.h"
#include "mainwin/searchdisplay.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"

#include <QCoreApplication>

namespace kerno {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

} // namespace

CalculationRun::CalculationRun(KernoFrm& window, Model& model, Results& results, SolverWork& work)
    : QObject(&window), window_(window), model_(model), results_(results), work_(work)
{
    setObjectName(QStringLiteral("CalculationRun"));
    ownDisplay_ = new SearchDisplay(window);
    display_ = ownDisplay_;
}

CalculationRun::~CalculationRun() = default;

bool CalculationRun::run()
{
    if (running_)
        return false;
    running_ = true;
    failureShown_ = false;
    // what the tables held is being replaced: not valid from here on
    model_.ResOK = false;
    emit runningChanged(true);
    // both grids back to their heading row, with the columns of the model in force
    window_.setupGridHeadings();
    processEvents();
    // the graph windows of this calculation cascade from the screen's corner again
    window_.figures()->cascade().reset();

    const SearchOutcome outcome = BoundSearch(model_, results_, work_, this);
    if (!outcome.ok && !failureShown_)
        showFailure(outcome.text);
    running_ = false;

    // published only now, for a calculation that ended well as a whole
    const bool ok = outcome.ok && !failureShown_;
    model_.ResOK = ok;
    // a finished table is read from its first row, with nothing picked out
    for (int i = 0; i < 2; ++i)
        window_.grid(i)->showFromTop();
    emit runningChanged(false);
    emit finished(ok);
    return ok;
}

void CalculationRun::stateAccepted(std::int16_t kind, std::int16_t, std::int16_t, std::int16_t, double,
                                   const std::string& gridRow)
{
    if (kind < 1 || kind > 2)
        return;
    window_.grid(kind - 1)->appendRow(qs(gridRow));
    processEvents();
}

bool CalculationRun::displayingSearch() const
{
    // The finer scan of the displayed search is only worth its time when a
    // display is there to show it.
    return model_.SrcShow && display_ != nullptr;
}

void CalculationRun::partialWaveStarted(const SolverWork& work, std::int16_t l, double j)
{
    if (display_)
        display_->partialWaveStarted(work, l, j);
}

void CalculationRun::trialSolution(const SolverWork& work, double energy, bool accepted, bool refining)
{
    if (display_)
        display_->trialSolution(work, energy, accepted, refining);
}

PauseAnswer CalculationRun::partialWaveDone(std::int16_t kind, std::int16_t l, double j)
{
    const PauseAnswer answer = display_ ? display_->partialWaveDone(kind, l, j) : PauseAnswer::Continue;
    if (answer == PauseAnswer::StopDisplaying)
        window_.stopSearchDisplay();
    return answer;
}

void CalculationRun::failure(int, const MessageText& text)
{
    showFailure(text);
}

void CalculationRun::showFailure(const MessageText& failureText)
{
    const std::int16_t lang = model_.Lang;
    MsgShow(&window_, qs(failureText.caption), qs(failureText.text), 2, {qs(text(Txt::MsgContinue, lang))});
    // results gone before the redraw, so that the figure tiles go blank with them
    model_.ResOK = false;
    for (int i = 0; i < 2; ++i)
        window_.grid(i)->cutToHeading();
    window_.KernoFrmRefresh();
    failureShown_ = true;
}

void CalculationRun::processEvents()
{
    // paint events only: a click must not start another command mid-search
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kerno
