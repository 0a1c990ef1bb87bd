// The exact twin of a canvas: the same drawing without antialiasing, kept as
// plain pixels, so that a flood fill finds its border colour exactly (a
// browser's canvas blends every edge). The canvas shows the picture; this
// twin only decides which pixels a fill covers.
#pragma once

#include "graphics/pixelraster.h"
#include "graphics/surface.h"

#include <cstdint>
#include <vector>

namespace kerno::web {

using kerno::PixelRun;

/** \brief Pixels of Rgb colours, row 0 at the top; coordinates are device
 *  pixels with pixel (x, y) covering [x, x + 1) x [y, y + 1). */
class ExactRaster {
public:
    void resize(int width, int height, Rgb background);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;

    void fill(Rgb colour);
    /** Segment from a to b: one pixel wide (8-connected, no gaps) up to a
     *  width of 1.5 pixels, wider ones with round caps. */
    void line(double ax, double ay, double bx, double by, double width, Rgb colour);
    /** Pixels whose centres lie inside the rectangle. */
    void fillRect(double x0, double y0, double x1, double y1, Rgb colour);
    /** Pixels whose centres lie inside the polygon (even-odd rule). */
    void fillPolygon(const std::vector<PagePoint>& points, Rgb colour);
    /** Pixels whose centres lie within r of the centre. */
    void fillDisc(double cx, double cy, double r, Rgb colour);

    /** The pixels a fill from (x, y) covers: reachable through edge
     *  neighbours without crossing a pixel of the border colour. Empty when
     *  the seed lies off the raster or on the border colour. */
    std::vector<PixelRun> floodRuns(int x, int y, Rgb border) const;
    /** Paints the runs with colour where the fill style marks a pixel
     *  (hatches of 8 logical pixels, ratio device pixels per logical pixel). */
    void paintRuns(const std::vector<PixelRun>& runs, Rgb colour, int fillStyle, double ratio);

private:
    void plot(int x, int y, Rgb colour);
    void span(int y, int x0, int x1, Rgb colour);

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

} // namespace kerno::web
