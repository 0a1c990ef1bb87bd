// Pixel geometry shared by every surface that draws on pixels (a window's
// picture, a printer page's twin, a browser canvas): segments kept within
// reach of a rasteriser, sharp axis-parallel lines, hatch patterns, and the
// region a flood fill covers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kerno {

/** Device coordinates are kept within this distance of the device, so that no
 *  rasteriser meets numbers it cannot handle. */
constexpr double kFarPixels = 1.0e5;

/** \brief v kept within [-kFarPixels, kFarPixels]. */
double clampFar(double v);

/** \brief Cuts the segment (x1, y1)-(x2, y2) to the square
 *  [-kFarPixels, kFarPixels]^2 (Liang-Barsky); false when nothing is left. */
bool clipFar(double& x1, double& y1, double& x2, double& y2);

/** \brief Where an axis-parallel line of the given pen width sits so that it
 *  comes out sharp: on a pixel centre for odd widths, on a pixel edge for
 *  even ones. */
double snapToPixel(double v, double width);

/** \brief Whether hatch fill style (2..7) marks device pixel (x, y); solid (0)
 *  marks every pixel, transparent (1) none. The hatch period is 8 logical
 *  pixels, ratio device pixels per logical pixel. */
bool hatchCovers(int fillStyle, int x, int y, double ratio);

/** \brief A run of pixels x0 <= x < x1 of row y. */
struct PixelRun {
    std::int32_t y = 0;
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
};

/** \brief The region a fill from (sx, sy) covers on a width x height raster:
 *  every pixel reachable through edge neighbours (4-connected, so a border
 *  touching itself only at a corner holds) without crossing a pixel for which
 *  isBorder(x, y) is true. Runs row by row from the top, left to right, each
 *  as long as the region allows in its row. Empty when the seed lies off the
 *  raster or on the border. The cost follows the region, not the raster: the
 *  marks of taken pixels are kept between fills and cleared run by run. */
template <typename IsBorder>
std::vector<PixelRun> floodRuns4(int width, int height, int sx, int sy, IsBorder isBorder)
{
    std::vector<PixelRun> runs;
    if (sx < 0 || sy < 0 || sx >= width || sy >= height)
        return runs;
    thread_local std::vector<std::uint8_t> taken;
    const std::size_t size = std::size_t(width) * std::size_t(height);
    if (taken.size() < size)
        taken.assign(size, 0);
    auto mark = [&](int y) { return taken.data() + std::size_t(y) * std::size_t(width); };
    auto open = [&](const std::uint8_t* m, int x, int y) { return m[x] == 0 && !isBorder(x, y); };

    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        const auto [px, y] = stack.back();
        stack.pop_back();
        std::uint8_t* m = mark(y);
        if (!open(m, px, y))
            continue;
        int xl = px, xr = px;
        while (xl > 0 && open(m, xl - 1, y))
            --xl;
        while (xr + 1 < width && open(m, xr + 1, y))
            ++xr;
        std::fill(m + xl, m + xr + 1, std::uint8_t(1));
        runs.push_back(PixelRun{y, xl, xr + 1});
        // one seed for every run of open pixels directly above and below
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            const std::uint8_t* nm = mark(ny);
            bool inRun = false;
            for (int x = xl; x <= xr; ++x) {
                if (open(nm, x, ny)) {
                    if (!inRun)
                        stack.emplace_back(x, ny);
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }
    for (const PixelRun& r : runs)
        std::fill(mark(r.y) + r.x0, mark(r.y) + r.x1, std::uint8_t(0));
    std::sort(runs.begin(), runs.end(),
              [](const PixelRun& a, const PixelRun& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    return runs;
}

} // namespace kerno
