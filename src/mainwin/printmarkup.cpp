/*
 * Turns marked-up labels into placed glyphs and draws them, and draws bevelled panels in whole
 * pixels. layoutMarkup reads the text with the shared mark-up reader, measures it once to get its
 * width and justified start, then measures again at each glyph's own size to place every glyph.
 * PrintMarkup and MeasureMarkup both go through that layout, so what is measured matches what is
 * drawn. DrawPanel builds each ring from one-pixel runs, and DrawPanelCells maps character-grid
 * cells onto DrawPanel.
 */
#include "mainwin/printmarkup.h"

#include "graphics/markup.h"
#include "model/numconv.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kerno {

// A code point above 0xFFFF does not fit in one QChar, so c is returned unchanged in that case.
QChar symbolCharacter(QChar c)
{
    // One table of the Symbol encoding serves windows and figures alike.
    const char32_t u = symbolToUnicode(c.unicode());
    return u <= 0xFFFF ? QChar(char16_t(u)) : c;
}

namespace {

// The Symbol column prints through the text font: its Greek letters share the
// text's baseline and look, whatever symbol fonts the machine has.
QFont symbolFontFor(const QFont& textFont) { return textFont; }

QFontMetricsF metricsOf(const QFont& font, const QPaintDevice* device)
{
    // With no device, the metrics are those of the font alone.
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// Tries the device, then the primary screen, then 96, so the twip conversion never divides by or
// multiplies with zero.
qreal verticalDpi(const QPaintDevice* device)
{
    if (device && device->logicalDpiY() > 0)
        return device->logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

QFont sized(QFont font, qreal pointSize)
{
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

MarkupLayout layoutMarkup(const QFont& font, const QPaintDevice* device, qreal x, qreal y,
                          int justification, qreal size, int bold, const QString& text)
{
    MarkupLayout layout;
    layout.start = QPointF(x, y);
    // A non-positive, NaN or huge size, or a non-finite coordinate, returns a layout with only
    // start set: width 0, no glyphs, null bounds.
    if (!(size > 0.0 && size < 1000.0) || !std::isfinite(x) || !std::isfinite(y))
        return layout;

    QFont textFont = sized(font, size);
    const QFont symbolBase = symbolFontFor(textFont);
    // Both heights are taken before bold is applied. Because symbolFontFor returns the text font
    // itself, hs equals ha and the symbol shift hs - ha is zero.
    const qreal ha = metricsOf(textFont, device).height();
    const qreal hs = metricsOf(symbolBase, device).height();
    if (bold != 0)
        textFont.setBold(true);
    const QFont symbolFont = bold != 0 ? symbolFontFor(textFont) : symbolBase;

    // Offsets of the scripts in twips (20 per point), turned into device units.
    const qreal unitsPerTwip = verticalDpi(device) / 1440.0;
    // At 96 dpi, unitsPerTwip is 96 / 1440 ≈ 0.0667. At size 11 a superscript moves up about 2.93
    // units and a subscript down about 7.33 units.
    const qreal superOffset = -4.0 * size * unitsPerTwip;
    const qreal subOffset = 10.0 * size * unitsPerTwip;

    struct Placed {
        MarkupChar markup;
        QChar source;
        QString shown;
        bool symbol;
        qreal f;
        qreal v;
    };
    std::vector<Placed> placed;

    // The text with one blank appended, read by the mark-up reader that the
    // figures share, with the doubled characters of window labels.
    const std::string t = (text + QLatin1Char(' ')).toStdString();
    for (const MarkupChar& m : parseMarkup(t, MarkupRules::Window)) {
        const bool inSymbol = m.column == 2;
        const char32_t code = m.code;
        const char32_t shown = inSymbol ? symbolToUnicode(code) : code;
        const QString source = QString::fromUcs4(&code, 1);
        placed.push_back({m, source.isEmpty() ? QChar() : source.front(), QString::fromUcs4(&shown, 1), inSymbol, m.factor,
                          m.script > 0 ? superOffset : m.script < 0 ? subOffset : 0.0});
    }

    std::vector<MarkupChar> chars;
    for (const Placed& p : placed)
        chars.push_back(p.markup);

    // Measuring pass: full-size widths rounded to whole units, scaled by f.
    std::vector<double> measured;
    for (const Placed& p : placed) {
        const QFont& base = p.symbol ? symbolFont : textFont;
        measured.push_back(qreal(toInt16Sat(metricsOf(base, device).horizontalAdvance(p.shown))) * p.f);
    }
    double w = 0.0;
    markupPositions(chars, measured, w);
    if (!placed.empty())
        w -= placed.back().f;
    layout.width = w;

    // Example: with w = 40, justification 1 starts at x - 20 and justification 2 starts at x - 40.
    const qreal k = justification == 1 ? -0.5 : justification == 2 ? -1.0 : 0.0;
    const qreal x0 = x + k * w;
    const qreal y0 = y;
    layout.start = QPointF(x0, y0);

    // Drawing pass: each character at its own size, advancing by its own width.
    std::vector<double> advances;
    for (const Placed& p : placed) {
        const QFont glyphFont = sized(p.symbol ? symbolFont : textFont, size * p.f);
        advances.push_back(metricsOf(glyphFont, device).horizontalAdvance(p.shown));
    }
    double drawn = 0.0;
    // These offsets come from the advances at each glyph's own size, so the drawn extent can
    // differ slightly from the rounded width w used for justification.
    const std::vector<double> at = markupPositions(chars, advances, drawn);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const qreal pointSize = size * p.f;
        const QFont glyphFont = sized(p.symbol ? symbolFont : textFont, pointSize);
        const QFontMetricsF fm = metricsOf(glyphFont, device);
        MarkupGlyph g;
        g.text = p.shown;
        g.source = p.source;
        // v lowers a subscript or raises a superscript relative to the cell top, so bounds can
        // reach above y. Callers read a negative bounds.top() as that rise.
        g.topLeft = QPointF(x0 + at[i], y0 + p.v - (p.symbol ? hs - ha : 0.0));
        g.pointSize = pointSize;
        g.advance = advances[i];
        g.symbol = p.symbol;
        const QRectF cell(g.topLeft, QSizeF(g.advance, fm.height()));
        // The first cell starts the union, because a null rectangle would otherwise distort it.
        layout.bounds = layout.bounds.isNull() ? cell : layout.bounds.united(cell);
        layout.glyphs.push_back(g);
    }
    return layout;
}

MarkupLayout PrintMarkup(QPainter& painter, qreal x, qreal y, int justification, qreal size, int bold,
                         const QString& text)
{
    // The layout takes its family from this font, and the font is put back after drawing so the
    // caller's painter is unchanged.
    const QFont saved = painter.font();
    MarkupLayout layout = layoutMarkup(saved, painter.device(), x, y, justification, size, bold, text);
    QFont font = saved;
    if (bold != 0)
        font.setBold(true);
    for (const MarkupGlyph& g : layout.glyphs) {
        // Each glyph's font is rebuilt from its stored point size and symbol flag, with bold
        // applied as layoutMarkup applies it.
        const QFont glyphFont = sized(g.symbol ? symbolFontFor(font) : font, g.pointSize);
        painter.setFont(glyphFont);
        const QFontMetricsF fm = metricsOf(glyphFont, painter.device());
        // drawText places text by its baseline, so the ascent is added to the cell top.
        painter.drawText(QPointF(g.topLeft.x(), g.topLeft.y() + fm.ascent()), g.text);
    }
    painter.setFont(saved);
    return layout;
}

qreal MeasureMarkup(const QPainter& painter, qreal size, int bold, const QString& text)
{
    return layoutMarkup(painter.font(), painter.device(), 0, 0, 0, size, bold, text).width;
}

namespace {

// One-pixel runs of the bevel; the end point is left out, as a line drawn
// from point to point leaves it.
void hRun(QPainter& p, int xFrom, int xTo, int y, const QColor& color)
{
    // Equal ends draw nothing. Otherwise the run covers xFrom up to, but not including, xTo in
    // either direction; hRun(5, 1) fills x = 2 to 5.
    if (xFrom == xTo)
        return;
    const int step = xTo > xFrom ? 1 : -1;
    const int last = xTo - step;
    p.fillRect(QRect(std::min(xFrom, last), y, std::abs(last - xFrom) + 1, 1), color);
}

void vRun(QPainter& p, int x, int yFrom, int yTo, const QColor& color)
{
    if (yFrom == yTo)
        return;
    const int step = yTo > yFrom ? 1 : -1;
    const int last = yTo - step;
    p.fillRect(QRect(x, std::min(yFrom, last), 1, std::abs(last - yFrom) + 1), color);
}

int toPixel(qreal v)
{
    if (!std::isfinite(v))
        return 0;
    // Rounds half up. The clamp keeps the int conversion in range, and NaN or infinity becomes 0.
    return int(std::floor(std::clamp(v, -1.0e6, 1.0e6) + 0.5));
}

} // namespace

void DrawPanel(QPainter& painter, qreal x1, qreal y1, qreal x2, qreal y2, int style)
{
    int ax = toPixel(x1), bx = toPixel(x2), ay = toPixel(y1), by = toPixel(y2);
    if (ax > bx)
        std::swap(ax, bx);
    if (ay > by)
        std::swap(ay, by);
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    painter.save();
    // Antialiasing is off so each one-pixel run fills exactly whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);

    auto ring = [&](bool light) {
        // bottom and right in black, then top and left in white
        hRun(painter, ax, bx, by, black);
        vRun(painter, bx, by, ay, black);
        if (light) {
            hRun(painter, bx - 1, ax, ay, white);
            vRun(painter, ax, ay, by, white);
        }
    };
    ring(true);
    // The inner ring sits one pixel inside the outer one. A panel too small to hold it gets the
    // outer ring only.
    ax += 1;
    bx -= 1;
    ay += 1;
    by -= 1;
    if (ax <= bx && ay <= by) {
        if (style == 2)
            ring(true);
        else if (style == 3)
            ring(false);
    }
    painter.restore();
}

QPointF PrintAtCell(const CharGrid& grid, qreal col, qreal row)
{
    return QPointF((col - 1.0) * grid.chrW, (row - 1.0) * grid.chrH);
}

void DrawPanelCells(QPainter& painter, const CharGrid& grid, int row1, int col1, int row2, int col2, int style,
                    const QString& title)
{
    // The -0.5 puts each corner at the middle of its cell; column 1 maps to 0.5 * chrW.
    DrawPanel(painter, (col1 - 0.5) * grid.chrW, (row1 - 0.5) * grid.chrH, (col2 - 0.5) * grid.chrW,
              (row2 - 0.5) * grid.chrH, style);
    if (title.isEmpty())
        return;
    // Example: columns 2 and 20 with a 6-character title give 11 - 3 = 8. Columns 1 and 10 with 4
    // characters give 3.5, which rounds half to even as 4.
    const qreal col = roundHalfEven((col1 + col2) / 2.0 - title.size() / 2.0);
    const QPointF at = PrintAtCell(grid, col, row1 + 1);
    const QFontMetricsF fm(painter.font(), painter.device());
    painter.drawText(QPointF(at.x(), at.y() + fm.ascent()), title);
}

} // namespace kerno
