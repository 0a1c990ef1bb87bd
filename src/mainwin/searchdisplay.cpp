#include "mainwin/searchdisplay.h"

#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "mainwin/figurecommands.h"
#include "mainwin/kernofrm.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/texts.h"
#include "solver/solverwork.h"

#include <QCoreApplication>
#include <QEvent>

namespace kerno {

SearchDisplay::SearchDisplay(KernoFrm& mainWindow) : QObject(&mainWindow), main_(mainWindow)
{
    setObjectName(QStringLiteral("SearchDisplay"));
    connect(&main_, &KernoFrm::calculationFinished, this, &SearchDisplay::release);
    connect(&main_, &KernoFrm::closing, this, &SearchDisplay::mainWindowClosing);
}

SearchDisplay::~SearchDisplay()
{
    plot_.reset();
    delete frm_.data();
}

bool SearchDisplay::drawing() const { return made_ && !stopped_ && frm_ && plot_; }

bool SearchDisplay::displayingSearch() const { return !stopped_; }

void SearchDisplay::makeWindow()
{
    Model& model = main_.model();
    // not the main window's child: the pause's question blocks the main
    // window only, and this window stays closable by its frame
    auto* frm = new GralFrm(model, &main_, false);
    frm->setObjectName(QStringLiteral("FrmSrc"));
    // kept until the calculation ends, whatever the user does to it
    frm->setAttribute(Qt::WA_DeleteOnClose, false);
    frm->setPrinter(printer_);
    frm->installEventFilter(this);
    frm_ = frm;
    GralCls& g = frm->startFigure(FigureKind::Search, main_.figures()->cascade());
    plot_ = std::make_unique<SearchPlot>(g, model);
    made_ = true;
}

void SearchDisplay::partialWaveStarted(const SolverWork& work, std::int16_t l, double j)
{
    if (stopped_)
        return;
    if (!made_)
        makeWindow();
    if (!drawing())
        return;
    ++frames_;
    searched_ = SearchPlot::heading(work.KindName, l, toInt16Sat(2.0 * j), main_.model().SpinOrb);
    plot_->startPartialWave(work, l, j);
}

void SearchDisplay::trialSolution(const SolverWork& work, double energy, bool accepted, bool refining)
{
    if (!drawing())
        return;
    if (accepted) {
        ++levels_;
        plot_->drawAccepted(work, energy);
    } else {
        ++trials_;
        plot_->drawTrial(work, energy, refining);
    }
    keepAlive(false);
}

void SearchDisplay::keepAlive(bool now)
{
    constexpr qint64 interval = 40; // ms
    if (!now && sinceEvents_.isValid() && sinceEvents_.elapsed() < interval)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.start();
}

PauseAnswer SearchDisplay::partialWaveDone(std::int16_t, std::int16_t, double)
{
    // a close by the frame asked for during the scan is seen before the
    // question blocks the window
    keepAlive(true);
    if (!drawing() || !frm_->isVisible())
        return PauseAnswer::StopDisplaying;
    ++pauses_;
    frm_->activateWindow();
    frm_->raise();
    const Model& model = main_.model();
    pausing_ = true;
    // The question blocks the main window only: the display stays a window
    // the user can close by its frame, which answers as Exit. It names the
    // partial wave just searched and stands beside the display, whose frame
    // it is about.
    const QString question =
        QString::fromStdString(fillText(text(Txt::SearchPauseQuestion, model.Lang), {searched_}));
    const int button = FrmMsg::instance().showMessage(frm_, QString::fromStdString(model.CapTxt[14]), question, 1,
                                                      frm_->choiceCaptions(), &main_, frm_->frameGeometry());
    pausing_ = false;
    // the window closed, or the main window went, while the question waited
    if (!drawing())
        return PauseAnswer::StopDisplaying;
    switch (button) {
    case GralFrm::Exit:
        frm_->gral().GralHide();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return PauseAnswer::StopDisplaying;
    case GralFrm::Copy:
        frm_->copyPicture();
        break;
    case GralFrm::Print:
        frm_->printPicture();
        break;
    default:
        break;
    }
    return drawing() ? PauseAnswer::Continue : PauseAnswer::StopDisplaying;
}

bool SearchDisplay::eventFilter(QObject* watched, QEvent* event)
{
    // while the question waits, a click on the display asks nothing more
    if (watched == frm_ && pausing_
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick))
        return true;
    // closed by its frame (or with the other windows of a closing main
    // window): the window hides, and the display ends as by Exit
    if (watched == frm_ && event->type() == QEvent::Close)
        stop();
    return QObject::eventFilter(watched, event);
}

void SearchDisplay::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    // the question belongs to the display: it goes with it
    if (pausing_)
        FrmMsg::instance().reject();
    if (main_.calculating())
        main_.stopSearchDisplay();
}

void SearchDisplay::mainWindowClosing()
{
    if (!main_.calculating())
        return;
    stop();
    if (frm_)
        frm_->hide();
}

void SearchDisplay::release()
{
    // the end of the calculation ends the figure and releases its window
    plot_.reset();
    if (frm_) {
        frm_->removeEventFilter(this);
        frm_->gral().GralGrEnd();
        delete frm_.data();
    }
    made_ = false;
    stopped_ = false;
    pausing_ = false;
}

} // namespace kerno
