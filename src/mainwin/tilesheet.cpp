/*
 * Paints the tool bar's tile sheet in code: a grid of rounded button faces, most of them carrying
 * a small icon. draw makes a transparent image at the requested pixel ratio. For each tile it
 * takes the rectangle from tileRect, clips to it, paints the face, then moves the painter to the
 * tile's corner, so each icon function draws in fixed coordinates inside a 50-pixel square. The
 * icons array maps a column number to its painter, so its order decides what every column shows.
 * Rows 0 and 1 get the colour and plain pictures, tiles 15 and 16 get a faded search icon and an
 * empty face, and the other tiles stay transparent.
 */
#include "mainwin/tilesheet.h"

#include "platform/windowfont.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kerno {

namespace {

// Colours of the sheet: one ink for the plain pictures, a few hues for the
// colour ones (the hues of the figures' orbitals: red, orange, green, blue).
const QColor Ink(0x3b, 0x46, 0x53);
const QColor InkLight(0x80, 0x8b, 0x97);
const QColor Red(0xd0, 0x43, 0x3a);
const QColor Orange(0xe8, 0x8a, 0x1a);
const QColor Green(0x2f, 0x9e, 0x44);
const QColor Blue(0x2b, 0x6c, 0xb0);
const QColor Violet(0x7b, 0x4f, 0xb8);

enum class Face { Raised, Pressed, Empty };

void drawFace(QPainter& p, const QRectF& tile, Face face, bool colour)
{
    // Insetting by 2.5 on every side keeps the 1-pixel border inside the tile's clip and leaves a
    // 5-pixel gap between neighbours; for the tile at (0, 0) the face spans 2.5 to 47.5.
    const QRectF r = tile.adjusted(2.5, 2.5, -2.5, -2.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor border;
    switch (face) {
    case Face::Raised:
        g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
        g.setColorAt(1.0, QColor(0xe3, 0xe8, 0xee));
        border = QColor(0x9a, 0xa6, 0xb2);
        break;
    case Face::Pressed:
        // a button that is on: sunk and tinted
        g.setColorAt(0.0, colour ? QColor(0xc4, 0xd9, 0xf0) : QColor(0xcd, 0xd2, 0xd8));
        g.setColorAt(1.0, colour ? QColor(0xdd, 0xea, 0xf7) : QColor(0xe2, 0xe5, 0xe9));
        border = colour ? QColor(0x4a, 0x7d, 0xb5) : QColor(0x6c, 0x76, 0x82);
        break;
    case Face::Empty:
        g.setColorAt(0.0, QColor(0xf1, 0xf3, 0xf5));
        g.setColorAt(1.0, QColor(0xf1, 0xf3, 0xf5));
        border = QColor(0xcf, 0xd5, 0xdb);
        break;
    }
    p.setPen(QPen(border, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 7, 7);
    // The shadow stops 6 pixels short of each side so that it stays inside the corners, whose
    // radius is 7.
    if (face == Face::Pressed) {
        // inner shadow along the top edge
        p.setPen(QPen(QColor(0, 0, 0, 40), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(r.left() + 6, r.top() + 1.5), QPointF(r.right() - 6, r.top() + 1.5));
    }
}

// Round caps and joins keep the short strokes and sharp bends of the icons from showing square
// ends.
QPen pen(const QColor& c, qreal w, Qt::PenStyle style = Qt::SolidLine)
{
    QPen result(c, w, style, Qt::RoundCap, Qt::RoundJoin);
    return result;
}

// Search display: the effective potential, a trial energy and the trial wave
// oscillating inside the well.
void drawSearch(QPainter& p, bool colour)
{
    QPainterPath well;
    well.moveTo(9, 11);
    well.cubicTo(13, 11, 13, 37, 18, 37);
    well.lineTo(26, 37);
    well.cubicTo(31, 37, 31, 19, 41, 17);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(colour ? Blue : Ink, 2.2));
    p.drawPath(well);

    p.setPen(pen(InkLight, 1.0, Qt::DashLine));
    p.drawLine(QPointF(13, 27), QPointF(37, 27));

    QPainterPath wave;
    // 41 samples run x from 14.5 to 34.5 in steps of 0.5. The sine goes through 3π over those 20
    // pixels, which is 1.5 periods, and its amplitude decays from 6 to about 6·e^-0.5 ≈ 3.6. The
    // wave swings about y = 27, the height of the dashed trial-energy line.
    for (int i = 0; i <= 40; ++i) {
        const double x = 14.5 + i * 0.5;
        const double y = 27 - 6.0 * std::sin((x - 14.5) / 20.0 * 3.0 * M_PI) * std::exp(-(x - 14.5) / 40.0);
        if (i == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    p.setPen(pen(colour ? Red : InkLight, 1.8));
    p.drawPath(wave);
}

// Energy levels: a level scheme under an energy arrow.
void drawLevels(QPainter& p, bool colour)
{
    p.setPen(pen(Ink, 1.4));
    p.drawLine(QPointF(11, 40), QPointF(11, 11));
    p.drawLine(QPointF(11, 11), QPointF(8.5, 15));
    p.drawLine(QPointF(11, 11), QPointF(13.5, 15));
    // The gaps between levels shrink upward (6, 5.5, 5, 4.5), and ys[i] is paired with hues[i].
    const double ys[] = {38, 32, 26.5, 21.5, 17};
    const QColor hues[] = {Red, Orange, Green, Blue, Violet};
    for (int i = 0; i < 5; ++i) {
        p.setPen(pen(colour ? hues[i] : Ink, 2.6));
        p.drawLine(QPointF(17, ys[i]), QPointF(39, ys[i]));
    }
}

// Wave functions: a nodeless radial function and one with a node.
void drawWaves(QPainter& p, bool colour)
{
    p.setPen(pen(InkLight, 1.0));
    p.drawLine(QPointF(9, 30), QPointF(41, 30));
    QPainterPath first, second;
    // 65 samples map r from 0 to 6 onto x from 10 to 42, so x = 10 + 5.33·r. u1 peaks at r = √3
    // with about 1.05, which puts y1 near 14. u2 changes sign where r² = 4.5, at r ≈ 2.12, which
    // puts its node near x = 21.3.
    for (int i = 0; i <= 64; ++i) {
        const double r = i / 64.0 * 6.0;          // fm-like radius 0..6
        const double x = 10 + i * 0.5;
        const double u1 = r * std::exp(-r * r / 6.0);
        const double u2 = r * (1.0 - r * r / 4.5) * std::exp(-r * r / 7.0);
        const double y1 = 30 - 15.0 * u1;
        const double y2 = 30 - 11.0 * u2;
        if (i == 0) {
            first.moveTo(x, y1);
            second.moveTo(x, y2);
        } else {
            first.lineTo(x, y1);
            second.lineTo(x, y2);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(colour ? Blue : InkLight, 2.0));
    // The function with the node is stroked first, so the nodeless one lies on top where the two
    // cross.
    p.drawPath(second);
    p.setPen(pen(colour ? Red : Ink, 2.0));
    p.drawPath(first);
}

// Density: the flat interior and the diffuse surface of the nucleus.
void drawDensity(QPainter& p, bool colour)
{
    // The filled profile is closed down to the baseline at y = 38. The gradient below runs over
    // the same span, from 15 to 38.
    QPainterPath profile;
    profile.moveTo(11, 38);
    profile.lineTo(11, 15);
    profile.lineTo(21, 15);
    profile.cubicTo(29, 15, 29, 37, 40, 37.5);
    profile.lineTo(40, 38);
    profile.closeSubpath();
    QLinearGradient fill(QPointF(0, 15), QPointF(0, 38));
    if (colour) {
        fill.setColorAt(0.0, QColor(0xf2, 0xa3, 0x3a));
        fill.setColorAt(1.0, QColor(0xfb, 0xde, 0xa8));
    } else {
        fill.setColorAt(0.0, QColor(0xb4, 0xbb, 0xc4));
        fill.setColorAt(1.0, QColor(0xe0, 0xe4, 0xe8));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(profile);
    // The stroke repeats only the top and the falling edge, because the left side and the base are
    // drawn as axes afterwards.
    QPainterPath outline;
    outline.moveTo(11, 15);
    outline.lineTo(21, 15);
    outline.cubicTo(29, 15, 29, 37, 40, 37.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(colour ? QColor(0xb8, 0x5e, 0x0c) : Ink, 2.0));
    p.drawPath(outline);
    p.setPen(pen(Ink, 1.4));
    p.drawLine(QPointF(9, 38.5), QPointF(41, 38.5));
    p.drawLine(QPointF(10, 40), QPointF(10, 11));
}

// Colour: three overlapping discs, coloured or in greys.
void drawColour(QPainter& p, bool colour)
{
    const QPointF centres[] = {QPointF(20, 20.5), QPointF(30, 20.5), QPointF(25, 29.5)};
    const QColor hues[] = {Red, Green, Blue};
    const QColor greys[] = {QColor(0x50, 0x5a, 0x66), QColor(0x8a, 0x94, 0x9f), QColor(0xbf, 0xc6, 0xce)};
    for (int i = 0; i < 3; ++i) {
        QColor c = colour ? hues[i] : greys[i];
        // Alpha 170 makes the discs partly transparent, so their overlaps show mixed colours.
        c.setAlpha(170);
        p.setPen(pen(colour ? hues[i].darker(130) : Ink, 1.0));
        p.setBrush(c);
        p.drawEllipse(centres[i], 8.5, 8.5);
    }
}

// Zoom: a magnifying glass with a plus.
void drawZoom(QPainter& p, bool colour)
{
    const QPointF centre(22, 22);
    p.setPen(pen(colour ? QColor(0x8a, 0x5a, 0x2b) : Ink, 4.5));
    // The handle is drawn before the lens, so the lens's fill covers the handle's inner end.
    p.drawLine(QPointF(29.5, 29.5), QPointF(38.5, 38.5));
    p.setPen(pen(colour ? Blue : Ink, 2.4));
    p.setBrush(colour ? QColor(0xdc, 0xea, 0xf8) : QColor(0xf4, 0xf5, 0xf7));
    p.drawEllipse(centre, 10, 10);
    p.setPen(pen(colour ? Blue : Ink, 2.2));
    p.drawLine(QPointF(17, 22), QPointF(27, 22));
    p.drawLine(QPointF(22, 17), QPointF(22, 27));
}

// Help: a question mark in a disc.
void drawHelp(QPainter& p, bool colour)
{
    const QRectF disc(12, 12, 26, 26);
    if (colour) {
        p.setPen(pen(Blue.darker(120), 1.0));
        p.setBrush(Blue);
    } else {
        p.setPen(pen(Ink, 2.0));
        p.setBrush(Qt::NoBrush);
    }
    p.drawEllipse(disc);
    // The bold 19-pixel size set below replaces the point size passed here.
    QFont font = windowFont(11);
    font.setBold(true);
    font.setPixelSize(19);
    p.setFont(font);
    p.setPen(colour ? Qt::white : Ink);
    p.drawText(disc.adjusted(0, 1, 0, 0), Qt::AlignCenter, QStringLiteral("?"));
}

using IconPainter = void (*)(QPainter&, bool);
// The index is the sheet column, and draw passes the column number c straight in as the icon
// index.
const IconPainter icons[TileSheet::Columns] = {drawSearch, drawLevels, drawWaves, drawDensity,
                                               drawColour, drawZoom, drawHelp};

} // namespace

QRect TileSheet::tileRect(int t)
{
    // Any t outside 1..Count, 0 included, gives an empty rectangle, which callers take as no tile.
    if (t < 1 || t > Count)
        return {};
    // For example, t = 16 gives column 15 % 7 = 1 and row 15 / 7 = 2, so the tile sits at (50,
    // 100).
    return QRect(((t - 1) % Columns) * TileSize, ((t - 1) / Columns) * TileSize, TileSize, TileSize);
}

QImage TileSheet::draw(qreal dpr)
{
    // Written as "not above zero" so that a NaN ratio also falls back to 1.
    if (!(dpr > 0.0))
        dpr = 1.0;
    const QSize logical(Columns * TileSize, Rows * TileSize);
    // The pixel size is rounded up. At ratio 1.25 the 350 x 150 logical sheet becomes 438 x 188
    // pixels.
    QImage sheet(QSize(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter works in logical pixels, so every coordinate
    // below is independent of density.
    sheet.setDevicePixelRatio(dpr);
    // The transparent fill is what the undrawn tiles and the gaps between faces keep.
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // save and restore keep each tile's clip, translation and opacity from reaching the next tile.
    // An icon of -1 paints the face alone.
    auto drawTile = [&p](int t, Face face, bool colour, int icon, qreal opacity) {
        const QRect r = tileRect(t);
        p.save();
        p.setClipRect(r);
        drawFace(p, r, face, colour);
        if (icon >= 0) {
            p.translate(r.topLeft());
            p.setOpacity(opacity);
            icons[icon](p, colour);
        }
        p.restore();
    };

    for (int c = 0; c < Columns; ++c) {
        // the search button (column 0) and the colour button (column 4) are
        // switches: their row 0 and row 1 pictures show them switched on
        const bool switchOn = c == 0 || c == 4;
        drawTile(1 + c, switchOn ? Face::Pressed : Face::Raised, true, c, 1.0);
        // In the plain row only the search button is pressed; the colour button appears raised
        // there.
        drawTile(8 + c, (c == 0) ? Face::Pressed : Face::Raised, false, c, 1.0);
    }
    // Plain search icon at 45% opacity over a raised face.
    drawTile(15, Face::Raised, false, 0, 0.45); // search display off
    drawTile(16, Face::Empty, false, -1, 1.0);   // a figure without results
    return sheet;
}

} // namespace kerno
