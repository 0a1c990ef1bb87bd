// Drawing of a figure's surface with QPainter: what a window's picture and a
// printer page have in common (page mapping, pens, brushes, fonts, text).
#pragma once

#include "graphics/surface.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPaintDevice;

namespace kerno {

/** \brief Qt colour of an Rgb (00BBGGRR). */
QColor toQColor(Rgb colour);
/** \brief Rgb of a Qt colour. */
Rgb fromQColor(const QColor& colour);

/** \brief Surface operations on QPainter; subclasses supply the device.
 *
 * The page (setPage) covers drawingRect() of the device. Text is drawn
 * character cell by cell: the top-left corner of the cell at the given point,
 * turned about it. Coordinates that are not finite are not drawn, and huge
 * ones are cut to a range far outside the device. */
class QtSurface : public Surface {
public:
    PixelSize pixelSize() const override;
    void setPage(double width, double height) override;

    void line(double x1, double y1, double x2, double y2) override;
    void polyline(const std::vector<PagePoint>& points) override;
    void box(double x1, double y1, double x2, double y2) override;
    void filledBox(double x1, double y1, double x2, double y2, Rgb colour) override;
    void circle(double cx, double cy, double r) override;
    void polygon(const std::vector<PagePoint>& points) override;
    void text(double x, double y, const std::string& utf8, double angleDegrees) override;
    double textWidth(const std::string& utf8) const override;
    double textHeight(const std::string& utf8) const override;

    /** Device point of a page point. */
    QPointF toDevice(double x, double y) const;
    /** The font that text is drawn in now (family, size in device pixels, bold). */
    QFont currentFont(bool exact) const;

protected:
    /** Device pixels covered by the page. */
    virtual QRectF drawingRect() const = 0;
    /** Device pixels per pen-width unit. */
    virtual double penPixels() const = 0;
    /** Device pixels per point of text. */
    virtual double pixelsPerPoint() const = 0;
    /** Device whose font metrics measure text. */
    virtual const QPaintDevice* measuringDevice() const = 0;
    /** Device pixels per logical pixel (pattern scale). */
    virtual double patternScale() const { return 1.0; }
    /** Runs op on every picture of the surface; exact is true for a picture
     *  drawn without antialiasing, whose colours are exact. */
    virtual void paint(const std::function<void(QPainter&, bool exact)>& op) = 0;

    /** The brush of the fill colour and style, its pattern at the surface's
     *  pattern scale. */
    QBrush fillBrush() const;

    double pageW_ = 1.0;
    double pageH_ = 1.0;

private:
    /** The device segment of a page segment, as line() draws it; false when
     *  nothing of it is to be drawn. */
    bool deviceSegment(double x1, double y1, double x2, double y2, QPointF& a, QPointF& b) const;
    /** Metrics of the current font on the measuring device, kept while the
     *  font stays the same: labels measure one character at a time. */
    const QFontMetricsF& metrics() const;

    mutable std::unique_ptr<QFontMetricsF> metrics_;
    mutable std::string metricsFont_;
    mutable double metricsSize_ = -1;
    mutable bool metricsBold_ = false;
    mutable const QPaintDevice* metricsDevice_ = nullptr;
    mutable double metricsDpi_ = 0;
    mutable double metricsPixels_ = 0;

    void setupPainter(QPainter& p, bool exact, bool withPen, bool withBrush) const;
    double penWidthDevice() const;
};

} // namespace kerno
