/*
 * Prints a figure on a QPrinter whose coordinates start at the paper's corner. All drawing goes
 * through one QPainter, which begin starts on first use and which endDoc or the destructor ends.
 * Sizes arrive in twips or points and are turned into printer pixels from the printer's
 * resolution.
 */
#include "platform/printersurface.h"

#include "platform/windowsurface.h"

#include <QPageLayout>

#include <cmath>

namespace kerno {

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer)
{
    printer_.setFullPage(true);
}

PrinterSurface::~PrinterSurface()
{
    if (active())
        painter_->end();
}

int PrinterSurface::orientation() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterSurface::setOrientation(int orient)
{
    printer_.setPageOrientation(orient == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrinterSurface::setPrintQuality(int dpi)
{
    // A non-positive quality is ignored, and the previous value stays.
    if (dpi > 0)
        quality_ = dpi;
}

TwipsSize PrinterSurface::paperSizeTwips() const
{
    const QRectF r = printer_.pageLayout().fullRectPoints();
    return TwipsSize{r.width() * 20.0, r.height() * 20.0};
}

TwipsRect PrinterSurface::printableRectTwips() const
{
    const QRectF r = printer_.pageLayout().paintRectPoints();
    return TwipsRect{r.left() * 20.0, r.top() * 20.0, r.width() * 20.0, r.height() * 20.0};
}

QRectF PrinterSurface::drawingRect() const
{
    return printer_.pageLayout().paintRectPixels(printer_.resolution());
}

double PrinterSurface::penPixels() const
{
    // One pen pixel in printer pixels: at 1200 dpi and a quality of 300 it is 4.
    return double(printer_.resolution()) / double(quality_);
}

double PrinterSurface::pixelsPerPoint() const { return printer_.resolution() / 72.0; }

bool PrinterSurface::begin()
{
    if (active())
        return true;
    painter_ = std::make_unique<QPainter>();
    return painter_->begin(&printer_);
}

void PrinterSurface::paint(const std::function<void(QPainter&, bool exact)>& op)
{
    if (!begin())
        return;
    painter_->save();
    op(*painter_, false);
    painter_->restore();
}

bool PrinterSurface::paintPicture(const Surface& source, const TwipsRect& rect)
{
    // Only a window's picture can be copied; any other surface, or an empty rect, returns false.
    const auto* window = dynamic_cast<const WindowSurface*>(&source);
    if (!window || !(rect.width > 0 && rect.height > 0))
        return false;
    if (!begin())
        return false;
    // Twips to printer pixels: 1440 twips at 600 dpi become 600 pixels.
    const double k = printer_.resolution() / 1440.0;
    const QRectF target(rect.left * k, rect.top * k, rect.width * k, rect.height * k);
    painter_->save();
    // Smooth scaling keeps the enlarged bitmap from looking blocky.
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->drawImage(target, window->picture());
    painter_->restore();
    return true;
}

bool PrinterSurface::endDoc()
{
    // Nothing was drawn, so there is nothing to end, and that counts as success.
    if (!active())
        return true;
    return painter_->end();
}

} // namespace kerno
