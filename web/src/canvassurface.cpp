/*
 * Draws each figure call twice: into raster_, an exact pixel twin, and onto the page's canvas
 * through the kerno_canvas_* JavaScript functions. Page coordinates pass through toX and toY to
 * device pixels, with y flipped, and the same device values go to both targets. Flood fills are
 * decided on the twin alone and sent to the canvas as pixel runs, since the canvas is never read
 * back. placeWindow sizes and clears both targets, and setPage sets the page units that the
 * mapping divides by.
 */
#include "canvassurface.h"

#include "graphics/pixelraster.h"

#include <algorithm>
#include <cmath>

// The canvas operations, in kernocanvas.js (an Emscripten JavaScript
// library). Coordinates are device pixels of the canvas, y downwards;
// colours are 00BBGGRR.
extern "C" {
void kerno_canvas_resize(int id, int width, int height, int cssWidth, int cssHeight, int background);
void kerno_canvas_stroke(int id, int colour, double width, int dashStyle, double ratio, const double* segments,
                         int count);
void kerno_canvas_fill_rect(int id, int colour, double x, double y, double w, double h);
void kerno_canvas_shape(int id, int kind, const double* points, int count, int fillColour, int fillStyle,
                        int strokeColour, double width, int dashStyle, double ratio);
void kerno_canvas_text(int id, double x, double y, double angle, const char* text, double pixels, int bold,
                       int colour);
double kerno_canvas_measure(const char* text, double pixels, int bold);
double kerno_canvas_line_height(double pixels, int bold);
void kerno_canvas_runs(int id, int colour, int fillStyle, double ratio, const int* runs, int count);
}

namespace kerno::web {

namespace {

bool finite(double v) { return std::isfinite(v); }

} // namespace

CanvasSurface::CanvasSurface(int canvasId, double ratio) : id_(canvasId)
{
    // A ratio that is not positive or not finite falls back to 1, and others are held to 0.25..8,
    // so 0 gives 1 and 12 gives 8.
    ratio_ = (ratio > 0 && finite(ratio)) ? std::clamp(ratio, 0.25, 8.0) : 1.0;
    raster_.resize(1, 1, attr.backColor);
}

TwipsSize CanvasSurface::screenSizeTwips() const
{
    // the page has room for any figure: no cascade back to the corner
    return {1.0e9, 1.0e9};
}

void CanvasSurface::placeWindow(double, double, double clientWidthTwips, double clientHeightTwips)
{
    // 1440 twips per inch over 96 pixels per inch makes 15 twips a CSS pixel, so a client width of
    // 6000 twips becomes 400 CSS pixels.
    const double twipsPerPixel = 1440.0 / kPixelsPerInch;
    auto pixels = [&](double twips) {
        const double v = finite(twips) ? twips / twipsPerPixel : 1.0;
        // Non-finite sizes become 1 pixel, and every size is held to 1..4000 CSS pixels before
        // rounding.
        return int(std::lround(std::clamp(v, 1.0, 4000.0)));
    };
    cssW_ = pixels(clientWidthTwips);
    cssH_ = pixels(clientHeightTwips);
    // Device pixels are CSS pixels times the ratio, rounded up; the epsilon keeps a product that
    // lands a hair above a whole number from gaining a pixel. At ratio 1.25, 333 CSS pixels give
    // ceil(416.25) = 417.
    const int w = std::max(1, int(std::ceil(cssW_ * ratio_ - 1e-9)));
    const int h = std::max(1, int(std::ceil(cssH_ * ratio_ - 1e-9)));
    // Resizing clears the twin to the background, and the canvas gets the same device and CSS
    // sizes, so both start empty and equal.
    raster_.resize(w, h, attr.backColor);
    kerno_canvas_resize(id_, w, h, cssW_, cssH_, attr.backColor);
}

TwipsSize CanvasSurface::pictureSizeTwips() const
{
    const double twipsPerPixel = 1440.0 / kPixelsPerInch;
    return {cssW_ * twipsPerPixel, cssH_ * twipsPerPixel};
}

void CanvasSurface::setPage(double width, double height)
{
    pageW_ = finite(width) && width != 0 ? width : 1.0;
    pageH_ = finite(height) && height != 0 ? height : 1.0;
}

double CanvasSurface::toX(double x) const { return x / pageW_ * raster_.width(); }

// Page y grows upwards and device y downwards: with pageH_ 100 and a raster 200 high, y = 25 maps
// to 150 and y = 100 to row 0.
double CanvasSurface::toY(double y) const { return (pageH_ - y) / pageH_ * raster_.height(); }

// Pens are at least one CSS pixel wide, scaled to device pixels, so width 1 at ratio 2 gives 2.
double CanvasSurface::penWidth() const { return std::max(1, attr.drawWidth) * ratio_; }

double CanvasSurface::fontPixels() const
{
    // Converts points to device pixels at 96/72 pixels per point, so 12 points at ratio 1 give 16
    // pixels.
    return std::clamp(attr.fontSize * kPixelsPerInch / 72.0 * ratio_, 0.05, 5000.0);
}

bool CanvasSurface::deviceSegment(double x1, double y1, double x2, double y2, double out[4]) const
{
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
        return false;
    double ax = toX(x1), ay = toY(y1), bx = toX(x2), by = toY(y2);
    if (!clipFar(ax, ay, bx, by))
        return false;
    const double w = penWidth();
    // Only exactly vertical or horizontal segments are snapped, with both ends set to the same
    // position so they stay straight.
    if (ax == bx) {
        ax = snapToPixel(ax, w);
        bx = ax;
    }
    if (ay == by) {
        ay = snapToPixel(ay, w);
        by = ay;
    }
    out[0] = ax;
    out[1] = ay;
    out[2] = bx;
    out[3] = by;
    return true;
}

void CanvasSurface::strokeSegments(const std::vector<double>& segments)
{
    if (segments.empty())
        return;
    // the exact twin: a line narrower than a pixel is drawn one pixel wide,
    // so that a fill bounded by it cannot run through gaps
    const double w = penWidth();
    // Each segment is four numbers, ax ay bx by. The twin draws them one at a time, and the canvas
    // gets them all in one stroke call with the segment count. Only the canvas gets the dash
    // style.
    for (std::size_t i = 0; i + 3 < segments.size(); i += 4)
        raster_.line(segments[i], segments[i + 1], segments[i + 2], segments[i + 3], w, attr.foreColor);
    kerno_canvas_stroke(id_, attr.foreColor, w, attr.drawStyle, ratio_, segments.data(), int(segments.size() / 4));
}

void CanvasSurface::line(double x1, double y1, double x2, double y2)
{
    if (attr.drawStyle == DrawStyle::Invisible)
        return;
    std::vector<double> s(4);
    if (deviceSegment(x1, y1, x2, y2, s.data()))
        strokeSegments(s);
}

void CanvasSurface::polyline(const std::vector<PagePoint>& points)
{
    if (attr.drawStyle == DrawStyle::Invisible || points.size() < 2)
        return;
    std::vector<double> segments;
    segments.reserve(4 * points.size());
    double s[4];
    // A segment that deviceSegment rejects is left out alone, so the polyline breaks there. If
    // every segment goes, strokeSegments returns on the empty list.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (deviceSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, s))
            segments.insert(segments.end(), s, s + 4);
    strokeSegments(segments);
}

void CanvasSurface::box(double x1, double y1, double x2, double y2)
{
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
        return;
    // y2 gives the top and y1 the bottom because toY flips the axis. The swaps then make l <= r
    // and t <= b whichever corners were passed.
    double l = clampFar(toX(x1)), r = clampFar(toX(x2)), t = clampFar(toY(y2)), b = clampFar(toY(y1));
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    const double w = penWidth();
    const bool fill = attr.fillStyle != FillStyle::Transparent;
    const bool stroke = attr.drawStyle != DrawStyle::Invisible;
    if (fill) {
        if (attr.fillStyle == FillStyle::Solid) {
            raster_.fillRect(l, t, r, b, attr.fillColor);
        } else {
            // hatched: the twin keeps the pattern's pixels
            const int x0 = int(std::ceil(l - 0.5)), x1i = int(std::ceil(r - 0.5));
            std::vector<PixelRun> runs;
            for (int y = int(std::ceil(t - 0.5)); y < int(std::ceil(b - 0.5)); ++y)
                runs.push_back({y, x0, x1i});
            raster_.paintRuns(runs, attr.fillColor, attr.fillStyle, ratio_);
        }
    }
    // The fill uses the exact edges and the outline the snapped ones. Both go to the canvas in
    // rect, fill rectangle first.
    const double sl = snapToPixel(l, w), sr = snapToPixel(r, w), st = snapToPixel(t, w), sb = snapToPixel(b, w);
    if (stroke) {
        raster_.line(sl, st, sr, st, w, attr.foreColor);
        raster_.line(sr, st, sr, sb, w, attr.foreColor);
        raster_.line(sr, sb, sl, sb, w, attr.foreColor);
        raster_.line(sl, sb, sl, st, w, attr.foreColor);
    }
    const double rect[8] = {l, t, r, b, sl, st, sr, sb};
    kerno_canvas_shape(id_, 0, rect, 4, attr.fillColor, fill ? attr.fillStyle : FillStyle::Transparent,
                       attr.foreColor, stroke ? w : 0.0, attr.drawStyle, ratio_);
}

void CanvasSurface::filledBox(double x1, double y1, double x2, double y2, Rgb colour)
{
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
        return;
    double l = clampFar(toX(x1)), r = clampFar(toX(x2)), t = clampFar(toY(y2)), b = clampFar(toY(y1));
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    // Fills with the given colour by the same pixel-centre rule, with no outline, whatever the pen
    // and fill style.
    raster_.fillRect(l, t, r, b, colour);
    kerno_canvas_fill_rect(id_, colour, l, t, r - l, b - t);
}

void CanvasSurface::circle(double cx, double cy, double r)
{
    if (!finite(cx) || !finite(cy) || !finite(r))
        return;
    const double x = toX(cx), y = toY(cy);
    if (std::fabs(x) > kFarPixels || std::fabs(y) > kFarPixels)
        return;
    // the radius counts horizontal page units; the circle is round on the canvas
    const double rd = std::min(std::fabs(r) / pageW_ * raster_.width(), kFarPixels);
    const bool fill = attr.fillStyle != FillStyle::Transparent;
    const bool stroke = attr.drawStyle != DrawStyle::Invisible;
    const double w = penWidth();
    // Only a solid fill reaches the twin; a hatched circle is filled on the canvas alone.
    if (fill && attr.fillStyle == FillStyle::Solid)
        raster_.fillDisc(x, y, rd, attr.fillColor);
    if (stroke) {
        // The outline has one side per pixel of radius, held to 16..720, so a 5-pixel radius gets
        // 16 sides and a 100-pixel one gets 100.
        const int n = std::clamp(int(rd), 16, 720);
        for (int i = 0; i < n; ++i) {
            const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 1) / n;
            raster_.line(x + rd * std::cos(a0), y + rd * std::sin(a0), x + rd * std::cos(a1), y + rd * std::sin(a1), w,
                         attr.foreColor);
        }
    }
    const double c[3] = {x, y, rd};
    kerno_canvas_shape(id_, 1, c, 1, attr.fillColor, fill ? attr.fillStyle : FillStyle::Transparent, attr.foreColor,
                       stroke ? w : 0.0, attr.drawStyle, ratio_);
}

void CanvasSurface::polygon(const std::vector<PagePoint>& points)
{
    std::vector<PagePoint> device;
    std::vector<double> flat;
    for (const auto& p : points) {
        // One non-finite point drops the whole polygon, not just that vertex.
        if (!finite(p.x) || !finite(p.y))
            return;
        device.push_back({clampFar(toX(p.x)), clampFar(toY(p.y))});
        flat.push_back(device.back().x);
        flat.push_back(device.back().y);
    }
    if (device.size() < 2)
        return;
    const bool fill = attr.fillStyle != FillStyle::Transparent;
    const bool stroke = attr.drawStyle != DrawStyle::Invisible;
    const double w = penWidth();
    if (fill && attr.fillStyle == FillStyle::Solid)
        raster_.fillPolygon(device, attr.fillColor);
    if (stroke)
        for (std::size_t i = 0; i < device.size(); ++i) {
            const PagePoint& a = device[i];
            const PagePoint& b = device[(i + 1) % device.size()];
            raster_.line(a.x, a.y, b.x, b.y, w, attr.foreColor);
        }
    kerno_canvas_shape(id_, 2, flat.data(), int(device.size()), attr.fillColor,
                       fill ? attr.fillStyle : FillStyle::Transparent, attr.foreColor, stroke ? w : 0.0,
                       attr.drawStyle, ratio_);
}

void CanvasSurface::text(double x, double y, const std::string& utf8, double angleDegrees)
{
    if (utf8.empty() || !finite(x) || !finite(y) || !finite(angleDegrees))
        return;
    if (!(attr.fontSize > 0) || !finite(attr.fontSize))
        return;
    const double dx = toX(x), dy = toY(y);
    if (std::fabs(dx) > kFarPixels || std::fabs(dy) > kFarPixels)
        return;
    // the twin keeps no text: fills are bounded by lines of their own colour
    kerno_canvas_text(id_, dx, dy, angleDegrees, utf8.c_str(), fontPixels(), attr.fontBold ? 1 : 0, attr.foreColor);
}

double CanvasSurface::textWidth(const std::string& utf8) const
{
    if (utf8.empty() || !(attr.fontSize > 0) || !finite(attr.fontSize))
        return 0.0;
    const double px = fontPixels();
    // Bold entries are keyed by the negated pixel size, so bold and regular text of one size keep
    // separate widths.
    const auto key = std::make_pair(attr.fontBold ? -px : px, utf8);
    auto it = widths_.find(key);
    if (it == widths_.end())
        it = widths_.emplace(key, kerno_canvas_measure(utf8.c_str(), px, attr.fontBold ? 1 : 0)).first;
    // Widths are cached in device pixels and turned into page units on each call, so a new page
    // size needs no new measure.
    return it->second / raster_.width() * pageW_;
}

double CanvasSurface::textHeight(const std::string&) const
{
    if (!(attr.fontSize > 0) || !finite(attr.fontSize))
        return 0.0;
    // The text itself is unused; the height is the font's line height in page units.
    return kerno_canvas_line_height(fontPixels(), attr.fontBold ? 1 : 0) / raster_.height() * pageH_;
}

bool CanvasSurface::floodFill(std::int32_t px, std::int32_t py, Rgb border)
{
    // The region is found on the twin, where only pixels of the border colour stop it.
    const std::vector<PixelRun> runs = raster_.floodRuns(px, py, border);
    // An empty region or a transparent fill leaves both targets untouched but still reports
    // success.
    if (runs.empty() || attr.fillStyle == FillStyle::Transparent)
        return true;
    raster_.paintRuns(runs, attr.fillColor, attr.fillStyle, ratio_);
    std::vector<int> flat;
    flat.reserve(runs.size() * 3);
    for (const PixelRun& r : runs) {
        flat.push_back(r.y);
        flat.push_back(r.x0);
        flat.push_back(r.x1);
    }
    kerno_canvas_runs(id_, attr.fillColor, attr.fillStyle, ratio_, flat.data(), int(runs.size()));
    return true;
}

void CanvasSurface::clear()
{
    raster_.fill(attr.backColor);
    kerno_canvas_fill_rect(id_, attr.backColor, 0, 0, raster_.width(), raster_.height());
}

} // namespace kerno::web
