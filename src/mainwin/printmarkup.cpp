#include "mainwin/printmarkup.h"

#include "model/numconv.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kerno {

QChar symbolCharacter(QChar c)
{
    // Letters of the Symbol font, code 'A'..'Z' and 'a'..'z'.
    static const char16_t upper[26] = {
        0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
        0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
    static const char16_t lower[26] = {
        0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
        0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return QChar(upper[u - 'A']);
    if (u >= 'a' && u <= 'z')
        return QChar(lower[u - 'a']);
    switch (u) {
    case '"': return QChar(0x2200);  // for all
    case '$': return QChar(0x2203);  // there exists
    case '\'': return QChar(0x220B); // contains as member
    case '*': return QChar(0x2217);  // asterisk operator
    case '-': return QChar(0x2212);  // minus
    case '@': return QChar(0x2245);  // approximately equal
    case '\\': return QChar(0x2234); // therefore
    case '^': return QChar(0x22A5);  // perpendicular
    case '`': return QChar(0x203E);  // overline
    case '~': return QChar(0x223C);  // tilde operator
    // The upper half as far as a Latin-1 text can reach it.
    case 0xA1: return QChar(0x03D2);
    case 0xA2: return QChar(0x2032);
    case 0xA3: return QChar(0x2264);
    case 0xA4: return QChar(0x2044);
    case 0xA5: return QChar(0x221E);
    case 0xA6: return QChar(0x0192);
    case 0xAB: return QChar(0x2194);
    case 0xAC: return QChar(0x2190);
    case 0xAD: return QChar(0x2191);
    case 0xAE: return QChar(0x2192);
    case 0xAF: return QChar(0x2193);
    case 0xB2: return QChar(0x2033);
    case 0xB3: return QChar(0x2265);
    case 0xB4: return QChar(0x00D7);
    case 0xB5: return QChar(0x221D);
    case 0xB6: return QChar(0x2202);
    case 0xB7: return QChar(0x2022);
    case 0xB8: return QChar(0x00F7);
    case 0xB9: return QChar(0x2260);
    case 0xBA: return QChar(0x2261);
    case 0xBB: return QChar(0x2248);
    case 0xBC: return QChar(0x2026);
    case 0xC0: return QChar(0x2135);
    case 0xC4: return QChar(0x2297);
    case 0xC5: return QChar(0x2295);
    case 0xC6: return QChar(0x2205);
    case 0xC7: return QChar(0x2229);
    case 0xC8: return QChar(0x222A);
    case 0xCE: return QChar(0x2208);
    case 0xCF: return QChar(0x2209);
    case 0xD0: return QChar(0x2220);
    case 0xD1: return QChar(0x2207);
    case 0xD6: return QChar(0x221A);
    case 0xD7: return QChar(0x22C5);
    case 0xE5: return QChar(0x2211);
    case 0xF2: return QChar(0x222B);
    default: return c;
    }
}

namespace {

// The Symbol column prints through the text font: its Greek letters share the
// text's baseline and look, whatever symbol fonts the machine has.
QFont symbolFontFor(const QFont& textFont) { return textFont; }

QFontMetricsF metricsOf(const QFont& font, const QPaintDevice* device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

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
    if (!(size > 0.0 && size < 1000.0) || !std::isfinite(x) || !std::isfinite(y))
        return layout;

    QFont textFont = sized(font, size);
    const QFont symbolBase = symbolFontFor(textFont);
    const qreal ha = metricsOf(textFont, device).height();
    const qreal hs = metricsOf(symbolBase, device).height();
    if (bold != 0)
        textFont.setBold(true);
    const QFont symbolFont = bold != 0 ? symbolFontFor(textFont) : symbolBase;

    // Offsets of the scripts in twips (20 per point), turned into device units.
    const qreal unitsPerTwip = verticalDpi(device) / 1440.0;
    const qreal superOffset = -4.0 * size * unitsPerTwip;
    const qreal subOffset = 10.0 * size * unitsPerTwip;

    const QString t = text + QLatin1Char(' ');
    const int n = int(t.size());

    struct Placed {
        QChar source;
        QChar shown;
        bool symbol;
        qreal f;
        qreal v;
    };
    std::vector<Placed> placed;

    // Parse once; both passes below read the same sequence of ordinary characters.
    bool script = false, group = false, symbolFlag = false;
    int column = 1;
    qreal f = 1.0, v = 0.0;
    for (int i = 0; i < n; ++i) {
        const QChar c = t[i];
        const QChar d = i + 1 < n ? t[i + 1] : QChar();
        bool ordinary = false;
        if (c == QLatin1Char('^') || c == QLatin1Char('_')) {
            if (d == c) {
                ++i;
                ordinary = true;
            } else {
                script = true;
                v = c == QLatin1Char('^') ? superOffset : subOffset;
                f = 0.75;
            }
        } else if (c == QLatin1Char('{')) {
            if (d == QLatin1Char('{')) {
                ++i;
                ordinary = true;
            } else {
                group = true;
            }
        } else if (c == QLatin1Char('}')) {
            if (d == QLatin1Char('}')) {
                ++i;
                ordinary = true;
            } else {
                group = false;
                if (script) {
                    v = 0.0;
                    f = 1.0;
                    script = false;
                }
                if (symbolFlag) {
                    symbolFlag = false;
                    column = 1;
                }
            }
        } else if (c == QLatin1Char('\\') && d == QLatin1Char('\\')) {
            column = 2;
            symbolFlag = !symbolFlag;
            ++i;
        } else {
            ordinary = true;
        }
        if (!ordinary)
            continue;
        const bool inSymbol = column == 2;
        placed.push_back({c, inSymbol ? symbolCharacter(c) : c, inSymbol, f, v});
        if (!group) {
            v = 0.0;
            f = 1.0;
            script = false;
            symbolFlag = false;
            column = 1;
        }
    }

    // Measuring pass: full-size widths rounded to whole units, scaled by f.
    qreal w = 0.0;
    for (const Placed& p : placed) {
        const QFont& base = p.symbol ? symbolFont : textFont;
        w += qreal(toInt16Sat(metricsOf(base, device).horizontalAdvance(QString(p.shown)))) * p.f;
    }
    if (!placed.empty())
        w -= placed.back().f;
    layout.width = w;

    const qreal k = justification == 1 ? -0.5 : justification == 2 ? -1.0 : 0.0;
    const qreal x0 = x + k * w;
    const qreal y0 = y;
    layout.start = QPointF(x0, y0);

    // Drawing pass: each character at its own size, advancing by its own width.
    qreal u = 0.0;
    for (const Placed& p : placed) {
        const qreal pointSize = size * p.f;
        const QFont glyphFont = sized(p.symbol ? symbolFont : textFont, pointSize);
        const QFontMetricsF fm = metricsOf(glyphFont, device);
        MarkupGlyph g;
        g.text = QString(p.shown);
        g.source = p.source;
        g.topLeft = QPointF(x0 + u, y0 + p.v - (p.symbol ? hs - ha : 0.0));
        g.pointSize = pointSize;
        g.advance = fm.horizontalAdvance(g.text);
        g.symbol = p.symbol;
        const QRectF cell(g.topLeft, QSizeF(g.advance, fm.height()));
        layout.bounds = layout.bounds.isNull() ? cell : layout.bounds.united(cell);
        layout.glyphs.push_back(g);
        u += g.advance;
    }
    return layout;
}

MarkupLayout PrintMarkup(QPainter& painter, qreal x, qreal y, int justification, qreal size, int bold,
                         const QString& text)
{
    const QFont saved = painter.font();
    MarkupLayout layout = layoutMarkup(saved, painter.device(), x, y, justification, size, bold, text);
    QFont font = saved;
    if (bold != 0)
        font.setBold(true);
    for (const MarkupGlyph& g : layout.glyphs) {
        const QFont glyphFont = sized(g.symbol ? symbolFontFor(font) : font, g.pointSize);
        painter.setFont(glyphFont);
        const QFontMetricsF fm = metricsOf(glyphFont, painter.device());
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
    DrawPanel(painter, (col1 - 0.5) * grid.chrW, (row1 - 0.5) * grid.chrH, (col2 - 0.5) * grid.chrW,
              (row2 - 0.5) * grid.chrH, style);
    if (title.isEmpty())
        return;
    const qreal col = roundHalfEven((col1 + col2) / 2.0 - title.size() / 2.0);
    const QPointF at = PrintAtCell(grid, col, row1 + 1);
    const QFontMetricsF fm(painter.font(), painter.device());
    painter.drawText(QPointF(at.x(), at.y() + fm.ascent()), title);
}

} // namespace kerno
