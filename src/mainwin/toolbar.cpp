/*
 * Places the seven tool-bar slots in an L shape, works out which sheet tile each slot shows from
 * flags of the model, and copies tiles onto a canvas. The constructor computes the slot rectangles
 * once. drawTile caches the sheet and draws it again only when the canvas's pixel ratio differs
 * from the cached one; sheetRatio_ starts at 0, so the first call always draws it.
 */
#include "mainwin/toolbar.h"

#include "model/model.h"
#include "model/numconv.h"

#include <QPainter>

namespace kerno {

ToolBar::ToolBar(int margin)
{
    const int W = TileSheet::TileSize, H = TileSheet::TileSize, M = margin;
    for (int slot = 1; slot <= Slots; ++slot) {
        // slots 1 to 4 go down the left margin, 4 to 7 along its foot
        const int x = M + (slot > 4 ? (slot - 4) * W : 0);
        const int y = M + 3 * H - (slot < 4 ? (4 - slot) * H : 0);
        rects_[std::size_t(slot)] = QRect(x, y, W, H);
    }
}

QRect ToolBar::slotRect(int slot) const
{
    return slot >= 1 && slot <= Slots ? rects_[std::size_t(slot)] : QRect();
}

std::array<std::int16_t, 8> ToolBar::tilesFor(const Model& model)
{
    // the flags as 16-bit values, true = -1: the sheet's rows follow from them
    const std::int16_t S = flag16(model.SrcShow);
    const std::int16_t C = flag16(model.UseCol);
    std::array<std::int16_t, 8> tiles{};
    // With true as -1: search off gives 15, on gives 15 - 7 = 8, and on with colour gives 15 - 7 -
    // 7 = 1.
    tiles[1] = std::int16_t(15 + 7 * S + 7 * (S & C));
    for (int i = 2; i <= 4; ++i)
        tiles[std::size_t(i)] = model.ResOK ? std::int16_t(i + 7 + 7 * C) : std::int16_t(16);
    tiles[5] = std::int16_t(12 + 7 * C);
    tiles[6] = std::int16_t(13 + 7 * C);
    tiles[7] = 14;
    return tiles;
}

void ToolBar::drawTile(QImage& canvas, const QColor& background, int tile, int slot)
{
    const QRect target = slotRect(slot);
    if (target.isEmpty())
        return;
    const qreal dpr = canvas.devicePixelRatio();
    if (sheetRatio_ != dpr) {
        sheet_ = TileSheet::draw(dpr);
        sheetRatio_ = dpr;
    }
    const QRect source = TileSheet::tileRect(tile);
    QPainter p(&canvas);
    // Source mode replaces the slot's pixels with the background instead of blending, which wipes
    // the previous tile.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(target, background);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!source.isEmpty()) {
        const qreal r = sheet_.devicePixelRatio();
        // The source rectangle is scaled to the sheet's device pixels, the units drawImage uses
        // for the source.
        const QRectF sourcePixels(source.x() * r, source.y() * r, source.width() * r, source.height() * r);
        p.drawImage(QRectF(target), sheet_, sourcePixels);
    }
}

} // namespace kerno
