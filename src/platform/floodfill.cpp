/*
 * Finds and paints a 4-connected flood-fill region on a QImage. floodRuns4 brings the picture to a
 * 32-bit format and hands the generic run search a predicate that tests each pixel against the
 * border colour, then derives the region's bounding box. floodRegion4 turns those runs into a byte
 * mask, and paintRuns or paintRegion write the fill colour over runs or mask, either solid or
 * pixel by pixel through hatchCovers. floodFill4 chains the search and a solid paint.
 */
#include "platform/floodfill.h"

#include <algorithm>
#include <cmath>

namespace kerno {

FloodRegion floodRuns4(const QImage& source, QPoint seed, QRgb border)
{
    FloodRegion region;
    // The search reads raw 32-bit pixels through scanlines, so other formats are converted first;
    // the conversion works on a copy and leaves the caller's image as it was.
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    // Alpha is masked off on both sides of the comparison, so a border drawn with any alpha still
    // stops the fill.
    const QRgb key = border & 0xFFFFFFu;
    region.runs = kerno::floodRuns4(image.width(), image.height(), seed.x(), seed.y(), [&](int x, int y) {
        return (reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0xFFFFFFu) == key;
    });
    // Runs are half-open, so right and bottom end one past the last pixel: runs x 3..7 on row 2
    // and x 1..5 on row 3 give QRect(1, 2, 6, 2).
    int left = image.width(), right = 0, top = image.height(), bottom = 0;
    for (const FloodRun& r : region.runs) {
        left = std::min(left, int(r.x0));
        right = std::max(right, int(r.x1));
        top = std::min(top, int(r.y));
        bottom = std::max(bottom, int(r.y) + 1);
    }
    // With no runs, bounds stays a null QRect rather than taking the inverted start values.
    if (!region.runs.empty())
        region.bounds = QRect(left, top, right - left, bottom - top);
    return region;
}

std::vector<std::uint8_t> floodRegion4(const QImage& image, QPoint seed, QRgb border)
{
    const int w = image.width();
    std::vector<std::uint8_t> mask(std::size_t(w) * std::size_t(image.height()), 0);
    for (const FloodRun& r : floodRuns4(image, seed, border).runs)
        std::fill(mask.begin() + std::ptrdiff_t(std::size_t(r.y) * std::size_t(w) + std::size_t(r.x0)),
                  mask.begin() + std::ptrdiff_t(std::size_t(r.y) * std::size_t(w) + std::size_t(r.x1)),
                  std::uint8_t(1));
    return mask;
}

void paintRegion(QImage& image, const std::vector<std::uint8_t>& mask, QRgb fill, int fillStyle,
                 double ratio)
{
    const int w = image.width();
    const int h = image.height();
    // A mask whose size does not match the image is ignored, and fill style 1 paints nothing.
    if (mask.size() != std::size_t(w) * std::size_t(h) || fillStyle == 1)
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    // The fill is always written fully opaque, whatever alpha the caller passed.
    const QRgb value = 0xFF000000u | (fill & 0xFFFFFFu);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* m = mask.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            if (m[x] && hatchCovers(fillStyle, x, y, ratio))
                row[x] = value;
    }
}

void paintRuns(QImage& image, const FloodRegion& region, QRgb fill, int fillStyle, double ratio)
{
    if (region.empty() || fillStyle == 1)
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const QRgb value = 0xFF000000u | (fill & 0xFFFFFFu);
    for (const FloodRun& r : region.runs) {
        if (r.y < 0 || r.y >= h)
            continue;
        // Runs are clipped to the image; std::max(x0, x1) below keeps the range from reversing
        // when a run lies wholly right of the image.
        const int x0 = std::max(r.x0, 0);
        const int x1 = std::min(r.x1, w);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(r.y));
        if (fillStyle == 0) {
            std::fill(row + x0, row + std::max(x0, x1), value);
            continue;
        }
        for (int x = x0; x < x1; ++x)
            if (hatchCovers(fillStyle, x, r.y, ratio))
                row[x] = value;
    }
}

void floodFill4(QImage& image, QPoint seed, QRgb border, QRgb fill)
{
    paintRuns(image, floodRuns4(image, seed, border), fill, 0, 1.0);
}

} // namespace kerno
