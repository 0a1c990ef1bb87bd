#include "platform/floodfill.h"

#include <algorithm>
#include <cmath>

namespace kerno {

FloodRegion floodRuns4(const QImage& source, QPoint seed, QRgb border)
{
    FloodRegion region;
    const int w = source.width();
    const int h = source.height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= w || seed.y() >= h)
        return region;
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const QRgb key = border & 0xFFFFFFu;

    // Pixels already taken, kept between fills and cleared run by run
    // afterwards, so a fill costs what its region covers.
    thread_local std::vector<std::uint8_t> taken;
    const std::size_t size = std::size_t(w) * std::size_t(h);
    if (taken.size() < size)
        taken.assign(size, 0);

    auto line = [&](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    auto mark = [&](int y) { return taken.data() + std::size_t(y) * std::size_t(w); };
    auto open = [&](const QRgb* row, const std::uint8_t* m, int x) {
        return m[x] == 0 && (row[x] & 0xFFFFFFu) != key;
    };

    std::vector<QPoint> stack;
    stack.push_back(seed);
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const int y = p.y();
        const QRgb* row = line(y);
        std::uint8_t* m = mark(y);
        if (!open(row, m, p.x()))
            continue;
        int xl = p.x();
        while (xl > 0 && open(row, m, xl - 1))
            --xl;
        int xr = p.x();
        while (xr + 1 < w && open(row, m, xr + 1))
            ++xr;
        std::fill(m + xl, m + xr + 1, std::uint8_t(1));
        region.runs.push_back(FloodRun{y, xl, xr + 1});
        // One seed for every run of open pixels directly above and below the span.
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            const QRgb* nrow = line(ny);
            const std::uint8_t* nm = mark(ny);
            bool inRun = false;
            for (int x = xl; x <= xr; ++x) {
                if (open(nrow, nm, x)) {
                    if (!inRun)
                        stack.emplace_back(x, ny);
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }

    int left = w, right = 0, top = h, bottom = 0;
    for (const FloodRun& r : region.runs) {
        std::fill(mark(r.y) + r.x0, mark(r.y) + r.x1, std::uint8_t(0));
        left = std::min(left, r.x0);
        right = std::max(right, r.x1);
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.y + 1);
    }
    std::sort(region.runs.begin(), region.runs.end(), [](const FloodRun& a, const FloodRun& b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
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

bool hatchCovers(int fillStyle, int x, int y, double ratio)
{
    if (fillStyle == 0)
        return true;
    if (!(ratio > 0))
        ratio = 1;
    const int lx = int(std::floor(x / ratio));
    const int ly = int(std::floor(y / ratio));
    auto mod8 = [](int v) { return ((v % 8) + 8) % 8; };
    const bool hor = mod8(ly) == 0;
    const bool ver = mod8(lx) == 0;
    const bool up = mod8(lx + ly) == 0;
    const bool down = mod8(lx - ly) == 0;
    switch (fillStyle) {
    case 2: return hor;
    case 3: return ver;
    case 4: return up;
    case 5: return down;
    case 6: return hor || ver;
    case 7: return up || down;
    default: return false;
    }
}

void paintRegion(QImage& image, const std::vector<std::uint8_t>& mask, QRgb fill, int fillStyle,
                 double ratio)
{
    const int w = image.width();
    const int h = image.height();
    if (mask.size() != std::size_t(w) * std::size_t(h) || fillStyle == 1)
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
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
