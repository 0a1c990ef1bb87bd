/*
 * Holds a row-major array of colours and draws into it by rules fixed on pixel centres. Fills
 * cover a pixel when its centre lies inside, thick lines cover it when the centre lies within half
 * the width, and thin lines step from pixel to pixel. floodRuns finds the runs a border colour
 * encloses, and paintRuns paints such runs solid or hatched. Every write goes through plot or
 * span, which drop whatever falls outside the raster.
 */
#include "exactraster.h"

#include <algorithm>
#include <cmath>

namespace kerno::web {

namespace {
// Coordinates beyond this are far off any canvas; keeping them here keeps the
// integer arithmetic below safe.
constexpr double kFar = 1.0e5;
// Non-finite values become 0 and others are held to ±1e5, so the int conversions below stay in
// range.
double far(double v) { return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0; }
} // namespace

void ExactRaster::resize(int width, int height, Rgb background)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Resizing discards the old pixels, and sizes below 1 become 1.
    pixels_.assign(std::size_t(width_) * std::size_t(height_), background);
}

Rgb ExactRaster::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return -1;
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

void ExactRaster::fill(Rgb colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void ExactRaster::plot(int x, int y, Rgb colour)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = colour;
}

void ExactRaster::span(int y, int x0, int x1, Rgb colour)
{
    if (y < 0 || y >= height_)
        return;
    x0 = std::max(x0, 0);
    // Spans are half-open: after clipping to the row, x0 is painted and x1 is not.
    x1 = std::min(x1, width_);
    if (x0 >= x1)
        return;
    auto row = pixels_.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(width_));
    std::fill(row + x0, row + x1, colour);
}

void ExactRaster::line(double ax, double ay, double bx, double by, double width, Rgb colour)
{
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
        return;
    ax = far(ax);
    ay = far(ay);
    bx = far(bx);
    by = far(by);
    // Widths up to 1.5, and a NaN width, take the one-pixel path. The ends are floored to the
    // pixels that hold them, so (10, 10.5) to (40, 10.5) sets columns 10 to 40 of row 10, 31
    // pixels.
    if (!(width > 1.5)) {
        // Bresenham between the pixels that hold the ends
        int x0 = int(std::floor(ax)), y0 = int(std::floor(ay));
        const int x1 = int(std::floor(bx)), y1 = int(std::floor(by));
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            plot(x0, y0, colour);
            if (x0 == x1 && y0 == y1)
                break;
            // Each step moves x, y or both by one, so consecutive pixels touch at least at a
            // corner.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
        return;
    }
    // pixel centres within half the width of the segment
    const double h = width / 2.0;
    // Scans the segment's bounds widened by half the width, clipped to the raster.
    const int xs = std::max(0, int(std::floor(std::min(ax, bx) - h)));
    const int xe = std::min(width_ - 1, int(std::ceil(std::max(ax, bx) + h)));
    const int ys = std::max(0, int(std::floor(std::min(ay, by) - h)));
    const int ye = std::min(height_ - 1, int(std::ceil(std::max(ay, by) + h)));
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    for (int y = ys; y <= ye; ++y)
        for (int x = xs; x <= xe; ++x) {
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0.0;
            // Clamping t measures to the nearest point of the segment, so ends are round, and a
            // zero-length segment becomes a disc around its start.
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey <= h * h)
                plot(x, y, colour);
        }
}

void ExactRaster::fillRect(double x0, double y0, double x1, double y1, Rgb colour)
{
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    // A pixel is covered when its centre lies in [x0, x1), so 2.4 to 7.6 gives columns 2 to 7.
    const int xs = int(std::ceil(far(x0) - 0.5)), xe = int(std::ceil(far(x1) - 0.5));
    const int ys = int(std::ceil(far(y0) - 0.5)), ye = int(std::ceil(far(y1) - 0.5));
    for (int y = std::max(ys, 0); y < std::min(ye, height_); ++y)
        span(y, xs, xe, colour);
}

void ExactRaster::fillPolygon(const std::vector<PagePoint>& points, Rgb colour)
{
    if (points.size() < 3)
        return;
    double top = kFar, bottom = -kFar;
    for (const auto& p : points) {
        top = std::min(top, far(p.y));
        bottom = std::max(bottom, far(p.y));
    }
    std::vector<double> xs;
    for (int y = std::max(0, int(std::floor(top))); y <= std::min(height_ - 1, int(std::ceil(bottom))); ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PagePoint& a = points[i];
            const PagePoint& b = points[(i + 1) % points.size()];
            const double ay = far(a.y), by = far(b.y);
            // An edge counts for rows whose centre lies in [lower y, upper y), so a shared vertex
            // is counted once and a horizontal edge never. The sorted crossings then pair up
            // even-odd.
            if ((ay <= cy && by > cy) || (by <= cy && ay > cy))
                xs.push_back(far(a.x) + (cy - ay) / (by - ay) * (far(b.x) - far(a.x)));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            span(y, int(std::ceil(xs[i] - 0.5)), int(std::ceil(xs[i + 1] - 0.5)), colour);
    }
}

void ExactRaster::fillDisc(double cx, double cy, double r, Rgb colour)
{
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r))
        return;
    r = std::min(std::fabs(r), kFar);
    for (int y = std::max(0, int(std::floor(cy - r))); y <= std::min(height_ - 1, int(std::ceil(cy + r))); ++y) {
        const double dy = y + 0.5 - cy;
        if (dy * dy > r * r)
            continue;
        const double half = std::sqrt(r * r - dy * dy);
        // Covers pixels whose centres lie within half of cx, ends included. For r = 5 at (10, 10),
        // row 10 gives half = 4.975 and columns 5 to 14.
        span(y, int(std::ceil(cx - half - 0.5)), int(std::floor(cx + half - 0.5)) + 1, colour);
    }
}

std::vector<PixelRun> ExactRaster::floodRuns(int sx, int sy, Rgb border) const
{
    return floodRuns4(width_, height_, sx, sy, [&](int x, int y) {
        // Only pixels of exactly the border colour stop the region; every other colour is crossed.
        return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] == border;
    });
}

void ExactRaster::paintRuns(const std::vector<PixelRun>& runs, Rgb colour, int fillStyle, double ratio)
{
    if (fillStyle == FillStyle::Transparent)
        return;
    for (const PixelRun& r : runs) {
        if (fillStyle == FillStyle::Solid) {
            span(r.y, r.x0, r.x1, colour);
            continue;
        }
        // Hatched styles set only the pixels hatchCovers picks for that style and ratio, and the
        // rest keep their colour.
        for (int x = r.x0; x < r.x1; ++x)
            if (hatchCovers(fillStyle, x, r.y, ratio))
                plot(x, r.y, colour);
    }
}

} // namespace kerno::web
