// Flood fill bounded by a colour, on a picture: Qt has none, so the fill
// follows scanlines and joins pixels only across their edges (4-connected),
// which keeps it out of a border that touches itself only at a corner.
#pragma once

#include "graphics/pixelraster.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

namespace kerno {

/** \brief A run of pixels x0 <= x < x1 of row y. */
using FloodRun = PixelRun;

/** \brief A filled region as its runs, row by row from the top and left to
 *  right within a row; every run is as long as the region in its row allows
 *  (two runs of a row never touch). bounds encloses them all. */
struct FloodRegion {
    std::vector<FloodRun> runs;
    QRect bounds;
    bool empty() const { return runs.empty(); }
};

/** \brief The region a fill from seed covers: every pixel reachable from seed
 *  through edge neighbours without crossing a pixel of colour border (alpha is
 *  ignored). Empty when the seed lies outside the picture or on the border
 *  colour. The cost follows the size of the region, not of the picture. */
FloodRegion floodRuns4(const QImage& image, QPoint seed, QRgb border);

/** \brief The same region as a mask of width x height bytes (1 inside). */
std::vector<std::uint8_t> floodRegion4(const QImage& image, QPoint seed, QRgb border);

/** \brief Paints fill into image on the region's runs wherever the fill style
 *  marks the pixel. */
void paintRuns(QImage& image, const FloodRegion& region, QRgb fill, int fillStyle, double ratio);

/** \brief Paints fill into image wherever mask is set and the fill style marks
 *  the pixel. */
void paintRegion(QImage& image, const std::vector<std::uint8_t>& mask, QRgb fill, int fillStyle,
                 double ratio);

/** \brief Solid fill of the region of seed bounded by border, on one picture. */
void floodFill4(QImage& image, QPoint seed, QRgb border, QRgb fill);

} // namespace kerno
