/*
 * Shows one figure in its own top-level window and lets the user copy, print or close it.
 * startFigure points the plotting object at recorder_, which is built on surface_ and can replay
 * the drawing later, and starts the timer that justOpened reads. When the window's size differs
 * from the picture's, updateShown replays the recording onto a second surface scaled to fit. It
 * replays only the operations added since the last call, and rebuilds that surface when the scale,
 * the recorder's epoch or its size says the old one is stale. paintEvent and Copy use that scaled
 * picture, while Print replays the recording on a paper surface. A left click asks for a choice
 * and applyChoice acts on it, and the context menu and the shortcuts reach the same copy, print
 * and close.
 */
#include "displays/gralfrm.h"

#include "displays/frmmsg.h"
#include "model/model.h"
#include "model/texts.h"
#include "platform/papersurface.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kerno {

GralFrm::GralFrm(const Model& model, QWidget* mainWindow) : GralFrm(model, mainWindow, true) {}

// Qt::Window keeps the widget top-level even with a parent, so the parent only decides ownership
// and blocking.
GralFrm::GralFrm(const Model& model, QWidget* mainWindow, bool childOfMainWindow)
    : QWidget(childOfMainWindow ? mainWindow : nullptr, Qt::Window), model_(model), mainWindow_(mainWindow),
      surface_(this)
{
    installFigureFonts();
    // Closing deletes the window, so any holder must keep it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // paintEvent paints every pixel, starting with a white fill, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    useBuiltInVectorFont(gral_);
}

GralCls& GralFrm::startFigure(const std::string& title, std::string_view orientation, float size,
                              GraCascade& cascade)
{
    gral_.GralTitle = title;
    gral_.GralGrStr(recorder_, orientation, size, cascade);
    opened_.start();
    return gral_;
}

GralCls& GralFrm::startFigure(FigureKind kind, GraCascade& cascade)
{
    kerno::startFigure(gral_, recorder_, model_, kind, model_.ZoomFct[std::size_t(figureZoomIndex(kind))], cascade);
    opened_.start();
    return gral_;
}

QString GralFrm::choiceTitle(const QString& caption)
{
    // "Levels (Z=20)" gives "Levels ", with the blank kept; a caption without "(" comes back
    // whole.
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
    return MsgShow(this, choiceTitle(windowTitle()), QString::fromStdString(text(Txt::ChoiceQuestion, model_.Lang)), 1,
                   choiceCaptions());
}

void GralFrm::applyChoice(int button)
{
    switch (button) {
    case Exit:
        // nothing can bring the window back: it goes
        close();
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

double GralFrm::shownScale() const
{
    const QSize figure = surface_.logicalSize();
    const QSize window = size();
    // the size the figure opened at, give or take the rounding of a frame
    if (std::abs(window.width() - figure.width()) <= 1 && std::abs(window.height() - figure.height()) <= 1)
        return 1.0;
    // The smaller ratio keeps the proportions: a 1600x900 window on 800x600 gives min(2, 1.5) =
    // 1.5. The 0.05 floor keeps a collapsed window from giving a zero scale.
    const double scale = std::min(double(window.width()) / figure.width(), double(window.height()) / figure.height());
    return std::max(scale, 0.05);
}

QRectF GralFrm::shownRect() const
{
    const QSize figure = surface_.logicalSize();
    const double scale = shownScale();
    if (scale == 1.0)
        return QRectF(QPointF(0, 0), QSizeF(figure));
    const QSizeF shown(figure.width() * scale, figure.height() * scale);
    // Centred in the window: at 1.5 the 1200-wide picture in a 1600-wide window starts at x = 200.
    return QRectF(QPointF((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0), shown);
}

void GralFrm::updateShown()
{
    const double scale = shownScale();
    if (scale == 1.0) {
        shown_.reset();
        return;
    }
    // A changed scale, a new epoch or a recorder holding fewer operations than were replayed means
    // the scaled surface no longer matches, so it starts over.
    if (!shown_ || scale != shownScale_ || recorder_.epoch() != shownEpoch_ || recorder_.size() < shownOps_) {
        // the same figure pixels, each drawn scale times larger: the layout
        // stays, lines, text and fills grow with it
        shown_ = std::make_unique<WindowSurface>(nullptr, surface_.devicePixelRatio() * scale);
        shown_->setLogicalDpi(surface_.logicalDpi());
        shown_->attr.backColor = kWhite;
        shown_->resizePicture(surface_.logicalSize());
        shownScale_ = scale;
        shownEpoch_ = recorder_.epoch();
        shownOps_ = 0;
    }
    // shownOps_ == 0 replays even an empty recording onto a fresh surface. Otherwise only
    // operations from shownOps_ on are added.
    if (shownOps_ < recorder_.size() || shownOps_ == 0) {
        // only what was drawn since the last time (a search draws on)
        recorder_.replay(*shown_, shownOps_);
        shownOps_ = recorder_.size();
    }
}

QImage GralFrm::shownPicture()
{
    updateShown();
    if (!shown_)
        return surface_.taggedPicture();
    // as many device pixels per screen pixel as the window's own picture
    QImage picture = shown_->picture();
    // The scaled surface has more device pixels than the window's picture; this ratio makes its
    // logical size the figure size times the scale.
    picture.setDevicePixelRatio(surface_.devicePixelRatio());
    return picture;
}

void GralFrm::copyPicture() { copyImageToClipboard(shownPicture()); }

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
    // Only a failure is reported; other outcomes pass back silently.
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
    // The white fill covers the margins beside a letterboxed picture.
    p.fillRect(rect(), Qt::white);
    updateShown();
    p.drawImage(shownRect(), shown_ ? shown_->picture() : surface_.picture());
}

bool GralFrm::justOpened() const
{
    // Before startFigure the timer is invalid, so no click counts as part of the opening double
    // click.
    return opened_.isValid() && opened_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void GralFrm::mousePressEvent(QMouseEvent* event)
{
    // the second click of the double click that opened the window is not one
    // on the figure
    pressed_ = event->button() == Qt::LeftButton && !justOpened();
    event->accept();
}

void GralFrm::contextMenuEvent(QContextMenuEvent* event)
{
    const std::int16_t lang = model_.Lang;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("GralFrmMenu"));
    QAction* copy = menu.addAction(QString::fromStdString(text(Txt::MenuCopy, lang)));
    copy->setShortcut(QKeySequence::Copy);
    QAction* print = menu.addAction(QString::fromStdString(text(Txt::MenuPrint, lang)));
    print->setShortcut(QKeySequence::Print);
    menu.addSeparator();
    QAction* closeWindow = menu.addAction(QString::fromStdString(text(Txt::MenuClose, lang)));
    // menu.exec runs a nested event loop in which the window may be closed and deleted; the guard
    // stops any use of it afterwards.
    const QPointer<GralFrm> alive(this);
    QAction* chosen = menu.exec(event->globalPos());
    if (!alive)
        return;
    if (chosen == copy)
        copyPicture();
    else if (chosen == print)
        printPicture();
    else if (chosen == closeWindow)
        close();
    event->accept();
}

void GralFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyPicture();
        event->accept();
    } else if (event->matches(QKeySequence::Print)) {
        printPicture();
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void GralFrm::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that leaves the window before release is not a click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // pressed_ is cleared before askChoice opens its message window.
    pressed_ = false;
    event->accept();
    if (click)
        applyChoice(askChoice());
}

} // namespace kerno
