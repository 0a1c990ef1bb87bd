/*
 * Turns page-coordinate drawing calls into QPainter work shared by the Qt surfaces. Each primitive
 * drops input that is not finite, maps page points through toDevice onto drawingRect(), keeps
 * device coordinates within the far range by clipping or clamping, and hands a lambda to paint(),
 * which the subclass runs once for each picture it keeps. The lambda configures its painter
 * through setupPainter for either the exact or the antialiased picture. Pen width, text size and
 * pattern scale come from the subclass hooks. Text measuring reuses one QFontMetricsF, which
 * metrics() rebuilds when the font or the device changes.
 */
#include "platform/qtsurface.h"

#include "graphics/markup.h"
#include "graphics/pixelraster.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

bool finite(double v) { return std::isfinite(v); }

/** Cuts the segment a-b to the reach of the rasteriser; false when nothing of
 *  it is left. */
bool clipFar(QPointF& a, QPointF& b)
{
    // a and b are overwritten only when part of the segment survives; on false they still hold the
    // unclipped device points.
    double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
    if (!kerno::clipFar(x1, y1, x2, y2))
        return false;
    a = QPointF(x1, y1);
    b = QPointF(x2, y2);
    return true;
}

// Any value not listed here gives a solid line.
Qt::PenStyle penStyle(int drawStyle)
{
    switch (drawStyle) {
    case DrawStyle::Dash: return Qt::DashLine;
    case DrawStyle::Dot: return Qt::DotLine;
    case DrawStyle::DashDot: return Qt::DashDotLine;
    case DrawStyle::DashDotDot: return Qt::DashDotDotLine;
    case DrawStyle::Invisible: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Any value not listed here gives Qt::NoBrush, so nothing is filled.
Qt::BrushStyle brushStyle(int fillStyle)
{
    switch (fillStyle) {
    case FillStyle::Solid: return Qt::SolidPattern;
    case FillStyle::Horizontal: return Qt::HorPattern;
    case FillStyle::Vertical: return Qt::VerPattern;
    case FillStyle::UpwardDiagonal: return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal: return Qt::FDiagPattern;
    case FillStyle::Cross: return Qt::CrossPattern;
    case FillStyle::DiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

} // namespace

// Only the three channels are copied, so the QColor is always fully opaque.
QColor toQColor(Rgb c) { return QColor(rgbRed(c), rgbGreen(c), rgbBlue(c)); }

Rgb fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

// The drawing rectangle is rounded to whole pixels, e.g. 640.4 × 480.6 gives 640 × 481.
PixelSize QtSurface::pixelSize() const
{
    const QRectF r = drawingRect();
    return PixelSize{std::int32_t(std::lround(r.width())), std::int32_t(std::lround(r.height()))};
}

// A zero or non-finite extent becomes 1.0, so toDevice, circle and the text measures never divide
// by zero; a negative extent is kept and mirrors the mapping.
void QtSurface::setPage(double width, double height)
{
    pageW_ = finite(width) && width != 0 ? width : 1.0;
    pageH_ = finite(height) && height != 0 ? height : 1.0;
}

// Page y grows upward and device y grows downward, so y is flipped against pageH_. Page 100 × 50
// on a 400 × 200 rect at the origin: (25, 10) maps to (100, 160).
QPointF QtSurface::toDevice(double x, double y) const
{
    const QRectF r = drawingRect();
    return QPointF(r.left() + x / pageW_ * r.width(), r.top() + (pageH_ - y) / pageH_ * r.height());
}

double QtSurface::penWidthDevice() const
{
    // A drawWidth of 0 or less counts as 1; each unit is penPixels() device pixels, so width 2
    // with a penPixels() of 2 gives a 4-pixel pen.
    return std::max(1, attr.drawWidth) * penPixels();
}

QFont QtSurface::currentFont(bool exact) const
{
    QFont f(QString::fromStdString(attr.fontName));
    // The size is worked out in device pixels and capped to 0.05 to 5000.
    const double px = std::clamp(attr.fontSize * pixelsPerPoint(), 0.05, 5000.0);
    const QPaintDevice* dev = measuringDevice();
    const double dpi = dev && dev->logicalDpiY() > 0 ? dev->logicalDpiY() : 72.0;
    // Qt takes a point size relative to the device's logical dpi, so the pixel size is turned back
    // into points: 24 px on a 96-dpi device is 18 pt.
    f.setPointSizeF(px * 72.0 / dpi);
    f.setBold(attr.fontBold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // The exact picture gets glyphs without antialiasing, so its text adds no blended colours.
    f.setStyleStrategy(exact ? QFont::NoAntialias : QFont::PreferAntialias);
    return f;
}

QBrush QtSurface::fillBrush() const
{
    QBrush brush(toQColor(attr.fillColor), brushStyle(attr.fillStyle));
    // The pattern is scaled by patternScale(), so hatching keeps its spacing in logical pixels on
    // a denser device.
    brush.setTransform(QTransform::fromScale(patternScale(), patternScale()));
    return brush;
}

void QtSurface::setupPainter(QPainter& p, bool exact, bool withPen, bool withBrush) const
{
    // With exact set, all smoothing is off, so the exact picture holds only pen and brush colours.
    p.setRenderHint(QPainter::Antialiasing, !exact);
    p.setRenderHint(QPainter::TextAntialiasing, !exact);
    p.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
    if (withPen) {
        QPen pen(toQColor(attr.foreColor));
        pen.setWidthF(penWidthDevice());
        pen.setStyle(penStyle(attr.drawStyle));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        // On the exact picture a line narrower than a pixel would break into
        // dots, and a flood fill bounded by it would run through the gaps.
        const QTransform t = p.combinedTransform();
        // sqrt(|determinant|) is the painter's linear scale: a 0.6-pixel pen at scale 1 becomes a
        // 1-pixel cosmetic pen, which stays 1 pixel at any scale.
        if (exact && penWidthDevice() * std::sqrt(std::fabs(t.determinant())) < 1.0) {
            pen.setCosmetic(true);
            pen.setWidthF(1.0);
        }
        p.setPen(pen);
    } else {
        // Fills and text get no pen, so no outline is stroked around them.
        p.setPen(Qt::NoPen);
    }
    if (withBrush) {
        p.setBrush(fillBrush());
    } else {
        p.setBrush(Qt::NoBrush);
    }
}

bool QtSurface::deviceSegment(double x1, double y1, double x2, double y2, QPointF& a, QPointF& b) const
{
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
        return false;
    a = toDevice(x1, y1);
    b = toDevice(x2, y2);
    if (!clipFar(a, b))
        return false;
    const double w = penWidthDevice();
    // Once clipped, an exactly vertical or horizontal segment has its shared coordinate snapped
    // for pen width w, set on both ends so it stays axis-aligned.
    if (a.x() == b.x()) {
        a.setX(snapToPixel(a.x(), w));
        b.setX(a.x());
    }
    if (a.y() == b.y()) {
        a.setY(snapToPixel(a.y(), w));
        b.setY(a.y());
    }
    return true;
}

void QtSurface::line(double x1, double y1, double x2, double y2)
{
    if (attr.drawStyle == DrawStyle::Invisible)
        return;
    QPointF a, b;
    if (!deviceSegment(x1, y1, x2, y2, a, b))
        return;
    // The lambda reads a and b by reference, so every picture gets the same device segment.
    paint([&](QPainter& p, bool exact) {
        setupPainter(p, exact, true, false);
        p.drawLine(a, b);
    });
}

void QtSurface::polyline(const std::vector<PagePoint>& points)
{
    if (attr.drawStyle == DrawStyle::Invisible || points.size() < 2)
        return;
    // the same segments as line() draws, with one painter per picture
    std::vector<QLineF> segments;
    // A segment that deviceSegment rejects is skipped alone; the rest of the polyline is still
    // drawn.
    segments.reserve(points.size() - 1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPointF a, b;
        if (deviceSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, a, b))
            segments.emplace_back(a, b);
    }
    if (segments.empty())
        return;
    paint([&](QPainter& p, bool exact) {
        setupPainter(p, exact, true, false);
        for (const QLineF& s : segments)
            p.drawLine(s);
    });
}

void QtSurface::box(double x1, double y1, double x2, double y2)
{
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
        return;
    const QPointF a = toDevice(x1, y1);
    const QPointF b = toDevice(x2, y2);
    const double w = penWidthDevice();
    // Corners are clamped and normalized, so they may come in any order. The outline snaps the
    // fill's edges for pen width w while the fill stays unsnapped, and the outline is drawn
    // second, on top of the fill.
    const QRectF fillRect = QRectF(QPointF(clampFar(a.x()), clampFar(a.y())),
                                   QPointF(clampFar(b.x()), clampFar(b.y()))).normalized();
    const QRectF outline = QRectF(QPointF(snapToPixel(fillRect.left(), w), snapToPixel(fillRect.top(), w)),
                                  QPointF(snapToPixel(fillRect.right(), w), snapToPixel(fillRect.bottom(), w)));
    paint([&](QPainter& p, bool exact) {
        if (attr.fillStyle != FillStyle::Transparent) {
            setupPainter(p, exact, false, true);
            p.drawRect(fillRect);
        }
        if (attr.drawStyle != DrawStyle::Invisible) {
            setupPainter(p, exact, true, false);
            p.drawRect(outline);
        }
    });
}

void QtSurface::filledBox(double x1, double y1, double x2, double y2, Rgb colour)
{
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
        return;
    const QPointF a = toDevice(x1, y1);
    const QPointF b = toDevice(x2, y2);
    const QRectF r = QRectF(QPointF(clampFar(a.x()), clampFar(a.y())),
                            QPointF(clampFar(b.x()), clampFar(b.y()))).normalized();
    // fillRect uses the given colour directly, so the current pen, brush, fill style and draw
    // style play no part.
    paint([&](QPainter& p, bool exact) {
        p.setRenderHint(QPainter::Antialiasing, !exact);
        p.fillRect(r, toQColor(colour));
    });
}

void QtSurface::circle(double cx, double cy, double r)
{
    if (!finite(cx) || !finite(cy) || !finite(r))
        return;
    const QPointF c = toDevice(cx, cy);
    // A centre beyond kFarPixels drops the whole circle, where line ends would be clipped instead.
    if (std::fabs(c.x()) > kFarPixels || std::fabs(c.y()) > kFarPixels)
        return;
    // The radius counts horizontal page units; the circle is round on the device.
    const double rd = std::min(std::fabs(r) / pageW_ * drawingRect().width(), kFarPixels);
    paint([&](QPainter& p, bool exact) {
        if (attr.fillStyle != FillStyle::Transparent) {
            setupPainter(p, exact, false, true);
            p.drawEllipse(c, rd, rd);
        }
        if (attr.drawStyle != DrawStyle::Invisible) {
            setupPainter(p, exact, true, false);
            p.drawEllipse(c, rd, rd);
        }
    });
}

void QtSurface::polygon(const std::vector<PagePoint>& points)
{
    QPolygonF poly;
    for (const auto& pt : points) {
        // One non-finite vertex drops the whole polygon; far vertices are clamped onto the far
        // range rather than clipped.
        if (!finite(pt.x) || !finite(pt.y))
            return;
        const QPointF d = toDevice(pt.x, pt.y);
        poly << QPointF(clampFar(d.x()), clampFar(d.y()));
    }
    // Two vertices still make a closed, zero-area shape whose outline is stroked.
    if (poly.size() < 2)
        return;
    paint([&](QPainter& p, bool exact) {
        if (attr.fillStyle != FillStyle::Transparent) {
            setupPainter(p, exact, false, true);
            p.drawPolygon(poly);
        }
        if (attr.drawStyle != DrawStyle::Invisible) {
            setupPainter(p, exact, true, false);
            p.drawPolygon(poly);
        }
    });
}

void QtSurface::text(double x, double y, const std::string& utf8, double angleDegrees)
{
    if (utf8.empty() || !finite(x) || !finite(y) || !finite(angleDegrees))
        return;
    // The negated test also rejects a NaN size.
    if (!(attr.fontSize > 0) || !finite(attr.fontSize))
        return;
    const QPointF at = toDevice(x, y);
    if (std::fabs(at.x()) > kFarPixels || std::fabs(at.y()) > kFarPixels)
        return;
    const QString s = QString::fromStdU32String(decodeUtf8(utf8));
    paint([&](QPainter& p, bool exact) {
        setupPainter(p, exact, false, false);
        const QFont f = currentFont(exact);
        p.setFont(f);
        // setupPainter left no pen, and drawText takes its colour from the pen, so the pen is set
        // here.
        p.setPen(toQColor(attr.foreColor));
        const QFontMetricsF fm(f, const_cast<QPaintDevice*>(measuringDevice()));
        p.save();
        p.translate(at);
        // The angle is negated because device y points down, so a positive angle turns the text
        // counterclockwise on the device.
        p.rotate(-angleDegrees);
        // The baseline sits one ascent below the point, which makes the point the top-left corner
        // of the text cell; the ascent is measured on the measuring device.
        p.drawText(QPointF(0.0, fm.ascent()), s);
        p.restore();
    });
}

const QFontMetricsF& QtSurface::metrics() const
{
    const QPaintDevice* dev = measuringDevice();
    const double dpi = dev ? dev->logicalDpiY() : 0.0;
    // The cache key covers everything the font and its device depend on; any change rebuilds it,
    // and the reference returned earlier then dangles.
    if (!metrics_ || metricsFont_ != attr.fontName || metricsSize_ != attr.fontSize || metricsBold_ != attr.fontBold
        || metricsDevice_ != dev || metricsDpi_ != dpi || metricsPixels_ != pixelsPerPoint()) {
        metrics_ = std::make_unique<QFontMetricsF>(currentFont(false), const_cast<QPaintDevice*>(dev));
        metricsFont_ = attr.fontName;
        metricsSize_ = attr.fontSize;
        metricsBold_ = attr.fontBold;
        metricsDevice_ = dev;
        metricsDpi_ = dpi;
        metricsPixels_ = pixelsPerPoint();
    }
    return *metrics_;
}

double QtSurface::textWidth(const std::string& utf8) const
{
    if (utf8.empty() || !(attr.fontSize > 0) || !finite(attr.fontSize))
        return 0.0;
    const QFontMetricsF& fm = metrics();
    const double px = fm.horizontalAdvance(QString::fromStdU32String(decodeUtf8(utf8)));
    const double w = drawingRect().width();
    // A 50-pixel advance on a 400-pixel-wide rect with a page 100 units wide gives 12.5 page
    // units; a zero-width rect gives 0.
    return w > 0 ? px / w * pageW_ : 0.0;
}

// The string is ignored: every text has the font's line height, converted to vertical page units.
double QtSurface::textHeight(const std::string& /*utf8*/) const
{
    if (!(attr.fontSize > 0) || !finite(attr.fontSize))
        return 0.0;
    const QFontMetricsF& fm = metrics();
    const double h = drawingRect().height();
    return h > 0 ? fm.height() / h * pageH_ : 0.0;
}

} // namespace kerno
