#include "graphics/surfacerecorder.h"

#include <utility>

namespace kerno {

void SurfaceRecorder::run(Op op)
{
    inner_.attr = attr;
    op(inner_);
    ops_.push_back(Kept{attr, std::move(op)});
}

void SurfaceRecorder::replay(Surface& target) const
{
    target.setPage(pageW_, pageH_);
    for (const Kept& k : ops_) {
        target.attr = k.attr;
        k.op(target);
    }
}

void SurfaceRecorder::placeWindow(double l, double t, double w, double h)
{
    inner_.placeWindow(l, t, w, h);
    // a new picture: nothing drawn on it yet
    ops_.clear();
}

bool SurfaceRecorder::paintPicture(const Surface& source, const TwipsRect& rect)
{
    return inner_.paintPicture(source, rect);
}

void SurfaceRecorder::setPage(double width, double height)
{
    pageW_ = width;
    pageH_ = height;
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
    if (filled)
        ops_.push_back(Kept{attr, [=](Surface& s) { s.floodFill(px, py, border); }});
    return filled;
}

void SurfaceRecorder::clear()
{
    inner_.attr = attr;
    inner_.clear();
    ops_.clear();
}

} // namespace kerno
