// Flood fill bounded by a colour, on a picture: Qt has none, so the fill
// follows scanlines and joins pixels only across their edges (4-connected),
// which keeps it out of a border that touches itself only at a corner.
#pragma once

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <vector>

namespace kerno {

/** \brief The region a fill from seed covers: every pixel reachable from seed
 *  through edge neighbours without crossing a pixel of colour border (alpha is
 *  ignored). A mask of width x height bytes (1 inside); all zero when the
 *  seed lies outside the picture or on the border colour. */
std::vector<std::uint8_t> floodRegion4(const QImage& image, QPoint seed, QRgb border);

/** \brief Whether hatch fill style (2..7) marks device pixel (x, y); solid (0)
 *  marks every pixel, transparent (1) none. The hatch period is 8 logical
 *  pixels, ratio device pixels per logical pixel. */
bool hatchCovers(int fillStyle, int x, int y, double ratio);

/** \brief Paints fill into image wherever mask is set and the fill style marks
 *  the pixel. */
void paintRegion(QImage& image, const std::vector<std::uint8_t>& mask, QRgb fill, int fillStyle,
                 double ratio);

/** \brief Solid fill of the region of seed bounded by border, on one picture. */
void floodFill4(QImage& image, QPoint seed, QRgb border, QRgb fill);

} // namespace kerno
