// The tile sheet of the main window's tool bar (GraBot): 21 square tiles in
// 3 rows of 7, drawn by code so that they are sharp at every screen density.
#pragma once

#include <QImage>
#include <QRect>

namespace kerno {

/** \brief The tool bar's tile sheet.
 *
 * Tile t (1..21) lies in column (t - 1) mod 7 and row (t - 1) div 7. Column c
 * is the picture of tool-bar button c + 1: search display, energy levels, wave
 * functions, density, colour, zoom, help. Row 0 holds the colour pictures,
 * row 1 the plain ones; tile 15 is the search button while the search display
 * is off, tile 16 the empty button of a figure without results; tiles 17 to 21
 * are blank. */
class TileSheet {
public:
    static constexpr int TileSize = 50;   ///< logical pixels
    static constexpr int Columns = 7;
    static constexpr int Rows = 3;
    static constexpr int Count = Columns * Rows;

    /** Place of tile t in the sheet, in logical pixels (empty for t outside 1..21). */
    static QRect tileRect(int t);

    /** The sheet at device pixel ratio dpr: an image of 350 x 150 logical
     *  pixels that carries dpr (its owner keeps it and draws it again when
     *  the window moves to a screen of another density). */
    static QImage draw(qreal dpr);
};

} // namespace kerno
