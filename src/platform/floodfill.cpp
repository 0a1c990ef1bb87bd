#include "platform/floodfill.h"

#include <cmath>

namespace kerno {

std::vector<std::uint8_t> floodRegion4(const QImage& source, QPoint seed, QRgb border)
{
    const int w = source.width();
    const int h = source.height();
    std::vector<std::uint8_t> mask(std::size_t(w) * std::size_t(h), 0);
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= w || seed.y() >= h)
        return mask;
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const QRgb key = border & 0xFFFFFFu;
    auto line = [&](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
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
        std::uint8_t* m = mask.data() + std::size_t(y) * std::size_t(w);
        if (!open(row, m, p.x()))
            continue;
        int xl = p.x();
        while (xl > 0 && open(row, m, xl - 1))
            --xl;
        int xr = p.x();
        while (xr + 1 < w && open(row, m, xr + 1))
            ++xr;
        for (int x = xl; x <= xr; ++x)
            m[x] = 1;
        // One seed for every run of open pixels directly above and below the span.
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            const QRgb* nrow = line(ny);
            const std::uint8_t* nm = mask.data() + std::size_t(ny) * std::size_t(w);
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

void floodFill4(QImage& image, QPoint seed, QRgb border, QRgb fill)
{
    const auto mask = floodRegion4(image, seed, border);
    paintRegion(image, mask, fill, 0, 1.0);
}

} // namespace kerno
