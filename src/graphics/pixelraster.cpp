/*
 * Geometry helpers for pixel drawing: a clamp and a Liang-Barsky cut that keep coordinates within
 * kFarPixels, a snap that places axis-parallel lines on whole pixels, and a hatch test for single
 * device pixels.
 */
#include "graphics/pixelraster.h"

#include "graphics/surface.h"

#include <cmath>

namespace kerno {

double clampFar(double v) { return std::clamp(v, -kFarPixels, kFarPixels); }

bool clipFar(double& x1, double& y1, double& x2, double& y2)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + kFarPixels, kFarPixels - x1, y1 + kFarPixels, kFarPixels - y1};
    for (int i = 0; i < 4; ++i) {
        // Zero p means the segment runs parallel to that side; if it lies wholly outside (q < 0),
        // nothing is left.
        if (p[i] == 0.0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    // The start is copied first, since the end is computed from it after x1 and y1 are
    // overwritten.
    const double ax = x1, ay = y1;
    x1 = ax + t0 * dx;
    y1 = ay + t0 * dy;
    x2 = ax + t1 * dx;
    y2 = ay + t1 * dy;
    return true;
}

double snapToPixel(double v, double width)
{
    const long w = std::lround(width);
    // With width 1, v = 3.7 goes to 3.5, a pixel centre; with width 2 it goes to 4, an edge.
    if (w % 2 == 1)
        return std::floor(v) + 0.5;
    return std::round(v);
}

bool hatchCovers(int fillStyle, int x, int y, double ratio)
{
    if (fillStyle == FillStyle::Solid)
        return true;
    if (!(ratio > 0))
        ratio = 1;
    // With ratio 2, each hatch line is two device pixels wide and repeats every 16.
    const int lx = int(std::floor(x / ratio));
    const int ly = int(std::floor(y / ratio));
    // Keeps the result within 0..7 for negative coordinates: -3 gives 5.
    auto mod8 = [](int v) { return ((v % 8) + 8) % 8; };
    const bool hor = mod8(ly) == 0;
    const bool ver = mod8(lx) == 0;
    const bool up = mod8(lx + ly) == 0;
    const bool down = mod8(lx - ly) == 0;
    switch (fillStyle) {
    case FillStyle::Horizontal: return hor;
    case FillStyle::Vertical: return ver;
    case FillStyle::UpwardDiagonal: return up;
    case FillStyle::DownwardDiagonal: return down;
    case FillStyle::Cross: return hor || ver;
    case FillStyle::DiagonalCross: return up || down;
    default: return false;
    }
}

} // namespace kerno
