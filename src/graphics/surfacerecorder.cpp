/*
 * Forwards each call to the wrapped surface and keeps every drawing call as a closure paired with
 * the attributes it ran under, so that replay() can redraw it on another surface. Drawing goes
 * through run(), which copies the attributes across, draws, then stores. Text measurement only
 * copies the attributes and forwards. placeWindow() and clear() empty the list, and they and
 * setPage() bump the epoch.
 */
#include "graphics/surfacerecorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kerno {

void SurfaceRecorder::run(Op op)
{
    // Callers set attributes on the recorder, not on the inner surface, so they are copied across
    // before every operation.
    inner_.attr = attr;
    op(inner_);
    ops_.push_back(Kept{attr, std::move(op)});
}

void SurfaceRecorder::replay(Surface& target, std::size_t first) const
{
    if (first == 0)
        target.setPage(pageW_, pageH_);
    for (std::size_t i = first; i < ops_.size(); ++i) {
        // Each kept operation restores its own attributes, so the target's state before the call
        // does not matter.
        target.attr = ops_[i].attr;
        ops_[i].op(target);
    }
}

void SurfaceRecorder::placeWindow(double l, double t, double w, double h)
{
    inner_.placeWindow(l, t, w, h);
    // a new picture: nothing drawn on it yet
    ops_.clear();
    ++epoch_;
}

bool SurfaceRecorder::paintPicture(const Surface& source, const TwipsRect& rect)
{
    return inner_.paintPicture(source, rect);
}

void SurfaceRecorder::setPage(double width, double height)
{
    pageW_ = width;
    pageH_ = height;
    // Kept operations are not dropped here; only the epoch changes, so copies get redrawn.
    ++epoch_;
    inner_.setPage(width, height);
}

void SurfaceRecorder::line(double x1, double y1, double x2, double y2)
{
    run([=](Surface& s) { s.line(x1, y1, x2, y2); });
}

void SurfaceRecorder::polyline(const std::vector<PagePoint>& points)
{
    run([points](Surface& s) { s.polyline(points); });
}

void SurfaceRecorder::box(double x1, double y1, double x2, double y2)
{
    run([=](Surface& s) { s.box(x1, y1, x2, y2); });
}

void SurfaceRecorder::filledBox(double x1, double y1, double x2, double y2, Rgb colour)
{
    run([=](Surface& s) { s.filledBox(x1, y1, x2, y2, colour); });
}

void SurfaceRecorder::circle(double cx, double cy, double r)
{
    run([=](Surface& s) { s.circle(cx, cy, r); });
}

void SurfaceRecorder::polygon(const std::vector<PagePoint>& points)
{
    run([points](Surface& s) { s.polygon(points); });
}

void SurfaceRecorder::text(double x, double y, const std::string& utf8, double angleDegrees)
{
    run([=](Surface& s) { s.text(x, y, utf8, angleDegrees); });
}

double SurfaceRecorder::textWidth(const std::string& utf8) const
{
    // inner_ is a reference, so a const method may still set its attributes; the measured size
    // depends on the current font.
    inner_.attr = attr;
    return inner_.textWidth(utf8);
}

double SurfaceRecorder::textHeight(const std::string& utf8) const
{
    inner_.attr = attr;
    return inner_.textHeight(utf8);
}

bool SurfaceRecorder::floodFill(std::int32_t px, std::int32_t py, Rgb border)
{
    inner_.attr = attr;
    const bool filled = inner_.floodFill(px, py, border);
    // A fill that the inner surface could not do is not kept.
    if (filled) {
        // the seed as a place on the picture, so that a target with another
        // pixel grid starts its fill from the same point of the figure
        const PixelSize grid = inner_.pixelSize();
        // Pixel centres become fractions of the grid, and max(1, ...) avoids a division by zero.
        // For example, seed 10 on a 100-pixel-wide grid gives 10.5 / 100 = 0.105, which lands on
        // floor(42.0) = 42 on a 400-pixel target.
        const double fx = (px + 0.5) / std::max(1, grid.width);
        const double fy = (py + 0.5) / std::max(1, grid.height);
        ops_.push_back(Kept{attr, [=](Surface& s) {
                                const PixelSize to = s.pixelSize();
                                // On an equal grid the exact pixel is reused, so the fill starts
                                // exactly where the original one did.
                                if (to.width == grid.width && to.height == grid.height) {
                                    s.floodFill(px, py, border);
                                    return;
                                }
                                s.floodFill(std::int32_t(std::floor(fx * to.width)),
                                            std::int32_t(std::floor(fy * to.height)), border);
                            }});
    }
    return filled;
}

void SurfaceRecorder::clear()
{
    inner_.attr = attr;
    inner_.clear();
    // Clearing erases what was drawn, so the kept operations would no longer match the picture.
    ops_.clear();
    ++epoch_;
}

} // namespace kerno
