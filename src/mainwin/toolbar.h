// The main window's L-shaped tool bar: seven tiles, four down the left margin
// and four along its foot (slot 4 is the corner), each the picture of a
// command in the tile sheet.
#pragma once

#include "mainwin/tilesheet.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>

namespace kerno {

struct Model;

/** \brief The tool bar: the place of every slot, computed once from the
 *  margin, the tile each slot shows for the state of the model, and the
 *  drawing of a tile into its slot. The command behind a slot is in the
 *  command table. */
class ToolBar {
public:
    static constexpr int Slots = 7;

    /** margin: the distance of the bar's corner column and its foot row from
     *  the surface's edges (logical pixels). */
    explicit ToolBar(int margin);

    /** Rectangle of slot 1..7 (empty for other slots). */
    QRect slotRect(int slot) const;

    /** \brief The tiles of slots 1..7 for the model (index 0 unused): the
     *  search-display button (15 off, 8 on, 1 on in colour), the three
     *  figures (16 without valid results, else their plain or colour
     *  picture), colour, zoom and help. */
    static std::array<std::int16_t, 8> tilesFor(const Model& model);

    /** Draws tile into slot on canvas (at the canvas's pixel ratio), over
     *  the background; tile 0 or one outside the sheet leaves the slot empty. */
    void drawTile(QImage& canvas, const QColor& background, int tile, int slot);

private:
    std::array<QRect, Slots + 1> rects_{};
    QImage sheet_;
    qreal sheetRatio_ = 0.0;
};

} // namespace kerno
