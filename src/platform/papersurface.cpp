/*
 * Draws a figure onto a paged device as vectors while keeping a raster twin of the same drawing
 * for flood fills. placeWindow or placePicture fixes the figure size in 96-dpi pixels, fits it to
 * the page with fillPage and sizes the twin at twinRatio_ twin pixels per figure pixel. Each paint
 * operation runs twice, on the page and on the twin. floodFill searches the twin, paints the
 * region there and sends it to the page as rectangles.
 */
#include "platform/papersurface.h"

#include "graphics/gralcls.h"
#include "platform/floodfill.h"

#include <QPageLayout>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// 1440 / 96 = 15 twips per figure pixel.
constexpr double kTwipsPerPixel = kTwipsPerInch / PaperSurface::kPixelsPerInch;
// What a printer cannot mark at the paper's edges.
constexpr double kMarginTwips = 567.0; // 1 cm

} // namespace

PaperSurface::PaperSurface(QPagedPaintDevice& device, int twinRatio)
    : device_(device), twinRatio_(std::clamp(twinRatio, 1, 8))
{
    twin_ = QImage(QSize(twinRatio_, twinRatio_), QImage::Format_RGB32);
    twin_.fill(Qt::white);
}

PaperSurface::~PaperSurface() { finish(); }

TwipsSize PaperSurface::screenSizeTwips() const
{
    // as large as the paper could ever need: the cascade never moves a figure
    return TwipsSize{1.0e7, 1.0e7};
}

void PaperSurface::placeWindow(double /*leftTwips*/, double /*topTwips*/, double clientWidthTwips,
                               double clientHeightTwips)
{
    // Non-finite sizes become 1 pixel and every size is clamped to 1..4000 pixels; 9000 twips
    // gives 600 pixels.
    auto pixels = [](double twips) {
        const double v = std::isfinite(twips) ? twips / kTwipsPerPixel : 1.0;
        return int(std::lround(std::clamp(v, 1.0, 4000.0)));
    };
    placePicture(QSize(pixels(clientWidthTwips), pixels(clientHeightTwips)));
}

TwipsRect fillPage(TwipsSize picture, TwipsSize paper, double marginTwips)
{
    const TwipsRect printable{marginTwips, marginTwips, paper.width - 2 * marginTwips,
                              paper.height - 2 * marginTwips};
    TwipsRect r{printable.left, printable.top, 0, 0};
    // An empty picture, or a margin that eats the whole paper, leaves a zero-size rectangle at the
    // margin corner.
    if (!(picture.width > 0 && picture.height > 0) || !(printable.width > 0 && printable.height > 0))
        return r;
    // The smaller scale fits both sides: picture 9000 x 6000, paper 12000 x 16000 and margin 600
    // give a printable 10800 x 14800 and scale min(1.2, 2.47) = 1.2, so a 10800 x 7200 picture at
    // left 600, top 4400.
    const double scale = std::min(printable.width / picture.width, printable.height / picture.height);
    r.width = picture.width * scale;
    r.height = picture.height * scale;
    r.left = (paper.width - r.width) / 2;
    r.top = (paper.height - r.height) / 2;
    return r;
}

void PaperSurface::placePicture(QSize logical)
{
    logical_ = logical.expandedTo(QSize(1, 1));
    picture_ = TwipsSize{logical_.width() * kTwipsPerPixel, logical_.height() * kTwipsPerPixel};

    const QPageLayout layout = device_.pageLayout();
    const QRectF paper = layout.fullRectPoints();
    const TwipsSize paperTwips{paper.width() * 20.0, paper.height() * 20.0};
    // the same margin on every side: 1 cm, or what the printer cannot mark
    const QMarginsF least = layout.minimumMargins();
    const double margin = std::max({kMarginTwips, least.left() * 20.0, least.top() * 20.0,
                                    least.right() * 20.0, least.bottom() * 20.0});
    const TwipsRect where = fillPage(picture_, paperTwips, margin);
    const double k = device_.logicalDpiX() / kTwipsPerInch;
    const double ky = device_.logicalDpiY() / kTwipsPerInch;
    rect_ = QRectF(where.left * k, where.top * ky, where.width * k, where.height * ky);

    // Recreating the twin discards what it held, so placement has to come before any drawing.
    twin_ = QImage(logical_ * twinRatio_, QImage::Format_RGB32);
    // the twin measures fonts as the page does, before its transform scales them
    twin_.setDotsPerMeterX(int(std::lround(device_.logicalDpiX() / 0.0254)));
    twin_.setDotsPerMeterY(int(std::lround(device_.logicalDpiY() / 0.0254)));
    twin_.fill(toQColor(attr.backColor));
}

TwipsSize PaperSurface::pictureSizeTwips() const { return picture_; }

PixelSize PaperSurface::pixelSize() const { return PixelSize{logical_.width(), logical_.height()}; }

double PaperSurface::devicePerPixel() const
{
    // Device pixels per figure pixel; penPixels and pixelsPerPoint scale by it, so pens and text
    // grow with the placed picture.
    return logical_.width() > 0 ? rect_.width() / logical_.width() : 1.0;
}

double PaperSurface::penPixels() const { return devicePerPixel(); }

double PaperSurface::pixelsPerPoint() const { return kPixelsPerInch / 72.0 * devicePerPixel(); }

bool PaperSurface::begin()
{
    if (painter_ && painter_->isActive())
        return true;
    // A device that refused a painter once is not tried again.
    if (failed_)
        return false;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device_)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool PaperSurface::finish()
{
    // begin is called even when nothing was drawn, so finish still reports whether the device
    // accepts a painter.
    if (!painter_ && !begin())
        return false; // nothing was drawn: the page goes out blank
    if (painter_ && painter_->isActive())
        return painter_->end();
    return !failed_;
}

void PaperSurface::paint(const std::function<void(QPainter&, bool exact)>& op)
{
    // The twin is drawn even when the page painter failed, so flood fills keep working; op learns
    // from exact which of the two it paints.
    if (begin()) {
        painter_->save();
        painter_->setClipRect(rect_);
        op(*painter_, false);
        painter_->restore();
    }
    // the twin sees the page's device coordinates scaled onto its pixels
    QPainter t(&twin_);
    const double s = double(twin_.width()) / rect_.width();
    const double sy = double(twin_.height()) / rect_.height();
    t.setTransform(QTransform(s, 0, 0, sy, -rect_.left() * s, -rect_.top() * sy));
    op(t, true);
}

bool PaperSurface::floodFill(std::int32_t px, std::int32_t py, Rgb border)
{
    // The seed is the centre of the twin block of figure pixel (px, py): with a ratio of 4, px 10
    // becomes 42.
    const QPoint seed(px * twinRatio_ + twinRatio_ / 2, py * twinRatio_ + twinRatio_ / 2);
    const FloodRegion region = floodRuns4(twin_, seed, toQColor(border).rgb());
    // Painting the twin as well lets later searches and fills see the new colour there.
    paintRuns(twin_, region, toQColor(attr.fillColor).rgb(), attr.fillStyle, twinRatio_);

    // the region as rectangles: runs of a row, joined with equal runs below
    const int w = twin_.width();
    const int h = twin_.height();
    struct Run {
        int x0, x1, top;
    };
    std::vector<Run> open, next;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    auto close = [&](const Run& r, int bottom) { path.addRect(QRectF(r.x0, r.top, r.x1 - r.x0, bottom - r.top)); };
    auto run = region.runs.begin();
    // The sweep runs one row past bounds.bottom(), a row with no runs, so every rectangle still
    // open closes there; runs are consumed in order, which relies on their row-by-row ordering.
    const int top = region.empty() ? 0 : region.bounds.top();
    const int end = region.empty() ? -1 : region.bounds.bottom() + 1;
    for (int y = top; y <= end; ++y) {
        next.clear();
        for (; run != region.runs.end() && run->y == y; ++run)
            next.push_back(Run{run->x0, run->x1, y});
        // a run that goes on unchanged keeps its top; the others end here
        for (const Run& r : open) {
            auto same = std::find_if(next.begin(), next.end(), [&](const Run& n) { return n.x0 == r.x0 && n.x1 == r.x1; });
            if (same != next.end())
                same->top = r.top;
            else
                close(r, y);
        }
        open.swap(next);
    }
    // The twin was already filled, so the result is true even when the page cannot be painted.
    if (path.isEmpty() || !begin())
        return true;
    painter_->save();
    painter_->setClipRect(rect_);
    const double s = rect_.width() / w;
    const double sy = rect_.height() / h;
    painter_->setTransform(QTransform(s, 0, 0, sy, rect_.left(), rect_.top()), true);
    painter_->setPen(Qt::NoPen);
    QBrush brush = fillBrush();
    // The brush is scaled by twinRatio_, so its pattern counts in figure pixels rather than twin
    // pixels.
    brush.setTransform(QTransform::fromScale(twinRatio_, twinRatio_));
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->fillPath(path, brush);
    painter_->restore();
    return true;
}

void PaperSurface::clear()
{
    // the page starts blank; only the twin keeps pixels
    twin_.fill(toQColor(attr.backColor));
}

} // namespace kerno
