// Marked-up labels and bevelled panels drawn straight onto a window or a
// widget: parameter names such as "V_{p0}", the nucleus label ^{40}Ca_{20},
// and the framed panels around them.
//
// Mark-up (read by the figures' reader, graphics/markup.h, with the rules of
// window labels): "^" raises and "_" lowers the next character or the next {group}
// to three quarters of the size; a doubled "^", "_", "{" or "}" prints that
// character itself; a doubled backslash switches to the Symbol font for the
// next character or to the end of the group. A Symbol character is shown as
// the Greek letter that the classic Symbol encoding holds at that code
// ("\\a" is alpha, "\\r" is rho), in the text font, so no symbol font needs
// to be installed.
//
// Coordinates are the painter's logical units (pixels on a widget), y
// downwards; a text's reference point is the top of its character cell, as
// for a text printed at a current position. Offsets given in twips below are
// converted with the device's vertical resolution.
#pragma once

#include <QChar>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QPaintDevice;

namespace kerno {

/** \brief The Greek letter (or mathematical sign) that the classic Symbol font
 *  puts at code c; characters the two encodings share come back unchanged. */
QChar symbolCharacter(QChar c);

/** One character placed by the mark-up: what is printed and where. */
struct MarkupGlyph {
    QString text;      ///< the character as printed (a Symbol code already turned into Unicode)
    QChar source;      ///< the character of the marked-up text
    QPointF topLeft;   ///< top-left corner of its character cell
    qreal pointSize;   ///< size it is printed at (size, or 0.75 of it in a script)
    qreal advance;     ///< its width at that size
    bool symbol;       ///< printed from the Symbol column
};

/** \brief The result of laying out a marked-up text. */
struct MarkupLayout {
    qreal width = 0;                 ///< measured width W, the appended blank included, less f
    QPointF start;                   ///< x0, y0 after justification
    std::vector<MarkupGlyph> glyphs; ///< every ordinary character, the appended blank last
    QRectF bounds;                   ///< union of the character cells
};

/** \brief Lays out text without drawing: the measuring pass and the positions
 *  of the drawing pass.
 *
 * font: the surface's font (its family and bold flag are used); device: the
 * surface, for its resolution (nullptr: the screen); x, y: reference point;
 * justification 1 centres on x, 2 ends at x, any other value starts at x;
 * size: point size; bold: when non-zero the font is made bold. */
MarkupLayout layoutMarkup(const QFont& font, const QPaintDevice* device, qreal x, qreal y,
                          int justification, qreal size, int bold, const QString& text);

/** \brief Draws text with its mark-up in the painter's font family and pen at
 *  (x, y) and returns the layout used. The painter's font is restored. */
MarkupLayout PrintMarkup(QPainter& painter, qreal x, qreal y, int justification, qreal size,
                         int bold, const QString& text);

/** \brief Measures text as PrintMarkup would print it, without drawing. */
qreal MeasureMarkup(const QPainter& painter, qreal size, int bold, const QString& text);

/** \brief A bevelled rectangle between two corners (in any order).
 *
 * The outer ring has black bottom and right edges and white top and left
 * edges; style 2 repeats the ring one pixel inside (a raised panel two pixels
 * deep), style 3 repeats only the black edges, other styles draw the outer
 * ring alone. */
void DrawPanel(QPainter& painter, qreal x1, qreal y1, qreal x2, qreal y2, int style);

/** \brief The character grid of a form: width and height of "A" in its font. */
struct CharGrid {
    qreal chrW = 1;
    qreal chrH = 1;
};

/** \brief Top-left corner of the character cell at column col, row row (both
 *  from 1): ((col - 1) * chrW, (row - 1) * chrH). */
QPointF PrintAtCell(const CharGrid& grid, qreal col, qreal row);

/** \brief DrawPanel on the character grid: the corners are the middles of the
 *  cells (row1, col1) and (row2, col2). A non-empty title is printed in the
 *  painter's font at row row1 + 1, centred between the two columns. */
void DrawPanelCells(QPainter& painter, const CharGrid& grid, int row1, int col1, int row2, int col2,
                    int style, const QString& title);

} // namespace kerno
