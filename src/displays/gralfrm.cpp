#include "displays/gralfrm.h"

#include "displays/frmmsg.h"
#include "model/model.h"
#include "model/texts.h"
#include "platform/papersurface.h"

#include <QMouseEvent>
#include <QPainter>

namespace kerno {

GralFrm::GralFrm(const Model& model, QWidget* mainWindow) : GralFrm(model, mainWindow, true) {}

GralFrm::GralFrm(const Model& model, QWidget* mainWindow, bool childOfMainWindow)
    : QWidget(childOfMainWindow ? mainWindow : nullptr, Qt::Window), model_(model), mainWindow_(mainWindow),
      surface_(this)
{
    installFigureFonts();
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    useBuiltInVectorFont(gral_);
}

GralCls& GralFrm::startFigure(const std::string& title, std::string_view orientation, float size,
                              GraCascade& cascade)
{
    gral_.GralTitle = title;
    gral_.GralGrStr(recorder_, orientation, size, cascade);
    return gral_;
}

GralCls& GralFrm::startFigure(FigureKind kind, GraCascade& cascade)
{
    kerno::startFigure(gral_, recorder_, model_, kind, model_.ZoomFct[std::size_t(figureZoomIndex(kind))], cascade);
    return gral_;
}

QString GralFrm::choiceTitle(const QString& caption)
{
    const int open = caption.indexOf(QLatin1Char('('));
    return open < 0 ? caption : caption.left(open);
}

QStringList GralFrm::choiceCaptions() const
{
    const std::int16_t lang = model_.Lang;
    return {QString::fromStdString(text(Txt::ChoiceContinue, lang)),
            QString::fromStdString(text(Txt::ChoiceExit, lang)),
            QString::fromStdString(text(Txt::ChoiceCopy, lang)),
            QString::fromStdString(text(Txt::ChoicePrint, lang))};
}

int GralFrm::askChoice()
{
    return MsgShow(this, choiceTitle(windowTitle()), QString(), 1, choiceCaptions());
}

void GralFrm::applyChoice(int button)
{
    switch (button) {
    case Exit:
        hide();
        if (mainWindow_) {
            mainWindow_->activateWindow();
            mainWindow_->raise();
            mainWindow_->setFocus(Qt::OtherFocusReason);
        }
        break;
    case Copy:
        copyPicture();
        break;
    case Print:
        printPicture();
        break;
    default: // Continue: the figure stays as it is
        break;
    }
}

void GralFrm::copyPicture() { copyPictureToClipboard(surface_); }

bool GralFrm::printOn(QPagedPaintDevice& page)
{
    PaperSurface paper(page);
    paper.placePicture(surface_.logicalSize());
    drawAgain(paper);
    return paper.finish();
}

PrintOutcome GralFrm::printPicture()
{
    const PrintOutcome outcome = printPageWithDialog(gral_.Orient(), this, printer_,
                                                     [this](QPagedPaintDevice& page) { return printOn(page); });
    if (outcome == PrintOutcome::Failed) {
        const std::int16_t lang = model_.Lang;
        MsgShow(this, choiceTitle(windowTitle()),
                QString::fromStdString(text(Txt::PrintFailed, lang)), 2,
                {QString::fromStdString(text(Txt::MsgContinue, lang))});
    }
    return outcome;
}

void GralFrm::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QSize logical = surface_.logicalSize();
    p.drawImage(QRectF(0, 0, logical.width(), logical.height()), surface_.picture());
}

void GralFrm::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void GralFrm::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        applyChoice(askChoice());
}

} // namespace kerno
