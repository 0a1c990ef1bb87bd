/*
 * Keeps a graph window's two device-pixel images, the shown antialiased picture and its exact
 * twin, sized from a logical size and the device pixel ratio, and ties them to an optional widget.
 * paint runs each drawing op on both images, so they hold the same figure. floodFill finds its
 * region on the exact image and paints it on both. Conversions to twips go through logicalDpi,
 * which is either fixed or read from the window's screen. placeWindow resizes, and so clears, the
 * pictures before it moves the widget.
 */
#include "platform/windowsurface.h"

#include "platform/floodfill.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

// Falls back to the primary screen, which Qt returns as null when there is none; callers check for
// that.
QScreen* screenOf(const QWidget* w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

WindowSurface::WindowSurface(QWidget* window, double ratio) : window_(window)
{
    // An explicit positive finite ratio wins, then the window's, then 1; the check below also
    // catches a window ratio that is not positive.
    if (ratio > 0 && std::isfinite(ratio))
        ratio_ = ratio;
    else if (window)
        ratio_ = window->devicePixelRatioF();
    else
        ratio_ = 1.0;
    if (!(ratio_ > 0))
        ratio_ = 1.0;
    // A 1 × 1 picture means both images exist before any placeWindow.
    resizePicture(QSize(1, 1));
}

void WindowSurface::processPendingEvents()
{
    // Without an application object no events are run; user input stays queued.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowSurface::setCaption(const std::string& caption)
{
    if (window_)
        window_->setWindowTitle(QString::fromStdString(caption));
}

double WindowSurface::logicalDpi() const
{
    if (fixedDpi_ > 0)
        return fixedDpi_;
    const QScreen* s = screenOf(window_);
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

void WindowSurface::setLogicalDpi(double dpi)
{
    fixedDpi_ = (dpi > 0 && std::isfinite(dpi)) ? dpi : 0.0;
}

// 1440 twips per inch: at 96 dpi one pixel is 15 twips.
double WindowSurface::twipsPerPixel() const { return 1440.0 / logicalDpi(); }

TwipsSize WindowSurface::frameSizeTwips() const
{
    // Without a visible window the result is a default TwipsSize; otherwise it is the frame's
    // total width and height around the client area.
    if (!window_ || !window_->isVisible())
        return {};
    const double tpp = twipsPerPixel();
    const QRect outer = window_->frameGeometry();
    const QRect inner = window_->geometry();
    return TwipsSize{double(outer.width() - inner.width()) * tpp,
                     double(outer.height() - inner.height()) * tpp};
}

TwipsSize WindowSurface::screenSizeTwips() const
{
    const QScreen* s = screenOf(window_);
    const double tpp = twipsPerPixel();
    // Without a screen, 1920 × 1080 pixels are assumed.
    const QSize size = s ? s->availableGeometry().size() : QSize(1920, 1080);
    return TwipsSize{size.width() * tpp, size.height() * tpp};
}

void WindowSurface::resizePicture(QSize logical)
{
    logical_ = QSize(std::max(1, logical.width()), std::max(1, logical.height()));
    // The device size is ceil(logical × ratio), so 100 logical pixels at ratio 1.5 give 150. The
    // 1e-9 keeps a product such as 150.0000000001 from adding a pixel.
    const QSize device(std::max(1, int(std::ceil(logical_.width() * ratio_ - 1e-9))),
                       std::max(1, int(std::ceil(logical_.height() * ratio_ - 1e-9))));
    picture_ = QImage(device, QImage::Format_RGB32);
    exact_ = QImage(device, QImage::Format_RGB32);
    // Both images are refilled, so a resize erases the figure.
    picture_.fill(toQColor(attr.backColor));
    exact_.fill(toQColor(attr.backColor));
}

void WindowSurface::placeWindow(double leftTwips, double topTwips, double clientWidthTwips,
                                double clientHeightTwips)
{
    const double tpp = twipsPerPixel();
    // A picture of absurd size is kept to a size a screen can show.
    auto pixels = [&](double twips) {
        const double v = std::isfinite(twips) ? twips / tpp : 1.0;
        // 9000 twips at 15 twips per pixel gives 600; a non-finite size gives 1, and results are
        // kept within 1 to 4000.
        return int(std::lround(std::clamp(v, 1.0, 4000.0)));
    };
    const QSize logical(pixels(clientWidthTwips), pixels(clientHeightTwips));
    if (window_) {
        // The ratio of the screen the window is about to appear on.
        ratio_ = window_->devicePixelRatioF() > 0 ? window_->devicePixelRatioF() : ratio_;
    }
    resizePicture(logical);
    if (window_) {
        const QScreen* s = screenOf(window_);
        const QPoint origin = s ? s->availableGeometry().topLeft() : QPoint();
        auto offset = [&](double twips) {
            // Offsets count from the top-left of the screen's available area, are kept within
            // ±100000 pixels, and become 0 when not finite.
            return std::isfinite(twips) ? int(std::lround(std::clamp(twips / tpp, -1.0e5, 1.0e5))) : 0;
        };
        window_->move(origin + QPoint(offset(leftTwips), offset(topTwips)));
        window_->resize(logical);
    }
}

void WindowSurface::show()
{
    if (window_)
        window_->show();
}

void WindowSurface::hide()
{
    if (window_)
        window_->hide();
}

void WindowSurface::refresh()
{
    // repaint() paints at once, and only a visible window is repainted.
    if (window_ && window_->isVisible())
        window_->repaint();
}

TwipsSize WindowSurface::pictureSizeTwips() const
{
    const double tpp = twipsPerPixel();
    return TwipsSize{logical_.width() * tpp, logical_.height() * tpp};
}

QImage WindowSurface::taggedPicture() const
{
    QImage tagged = picture_;
    // Only the copy carries the ratio.
    tagged.setDevicePixelRatio(ratio_);
    return tagged;
}

QRectF WindowSurface::drawingRect() const
{
    return QRectF(0, 0, picture_.width(), picture_.height());
}

// At 96 dpi and ratio 2 this gives 96 / 72 × 2 ≈ 2.67 device pixels per point.
double WindowSurface::pixelsPerPoint() const
{
    // A point on the screen is 1/72 of a logical inch.
    return logicalDpi() / 72.0 * ratio_;
}

// Each painter ends with its scope, so the shown picture is finished before the exact one is
// begun.
void WindowSurface::paint(const std::function<void(QPainter&, bool exact)>& op)
{
    {
        QPainter p(&picture_);
        op(p, false);
    }
    {
        QPainter p(&exact_);
        op(p, true);
    }
}

bool WindowSurface::floodFill(std::int32_t px, std::int32_t py, Rgb border)
{
    // The border is looked for on the exact image, whose colours are never blended; the one region
    // found is painted on both images, and the result is always true.
    const QRgb key = toQColor(border).rgb();
    const FloodRegion region = floodRuns4(exact_, QPoint(px, py), key);
    const QRgb fill = toQColor(attr.fillColor).rgb();
    paintRuns(picture_, region, fill, attr.fillStyle, ratio_);
    paintRuns(exact_, region, fill, attr.fillStyle, ratio_);
    return true;
}

void WindowSurface::clear()
{
    picture_.fill(toQColor(attr.backColor));
    exact_.fill(toQColor(attr.backColor));
}

} // namespace kerno
