// The surface of a figure on a web page: an HTML canvas drawn through its 2D
// context, with an exact twin (ExactRaster) for the flood fills. It plays a
// graph window whose client area is the canvas: the page and its mapping are
// those of the desktop's window picture at 96 pixels per inch.
#pragma once

#include "exactraster.h"
#include "graphics/surface.h"

#include <map>
#include <string>
#include <utility>

namespace kerno::web {

/** \brief A figure's canvas on the page.
 *
 * canvasId names a canvas that the page registered (kernoCanvas.js); ratio is
 * the device pixels per CSS pixel the canvas is drawn with (the screen's
 * devicePixelRatio). Text is drawn in the page's Liberation Sans at the
 * window's point size (96 / 72 CSS pixels per point). */
class CanvasSurface : public Surface {
public:
    /** CSS pixels per inch: the desktop draws exported window pictures at 96. */
    static constexpr double kPixelsPerInch = 96.0;

    CanvasSurface(int canvasId, double ratio);

    bool isPrinter() const override { return false; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    const std::string& caption() const { return caption_; }
    TwipsSize screenSizeTwips() const override;
    void placeWindow(double leftTwips, double topTwips, double clientWidthTwips,
                     double clientHeightTwips) override;
    TwipsSize pictureSizeTwips() const override;

    PixelSize pixelSize() const override { return {raster_.width(), raster_.height()}; }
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
    bool floodFill(std::int32_t px, std::int32_t py, Rgb border) override;
    void clear() override;

    /** The exact twin (for tests of the fills). */
    const ExactRaster& exact() const { return raster_; }
    /** CSS pixels of the canvas. */
    int cssWidth() const { return cssW_; }
    int cssHeight() const { return cssH_; }

private:
    double toX(double x) const;
    double toY(double y) const;
    double penWidth() const;
    double fontPixels() const;
    /** Device segment of a page segment as drawn (axis-parallel ones snapped
     *  to sharp pixel positions); false when it is not to be drawn. */
    bool deviceSegment(double x1, double y1, double x2, double y2, double out[4]) const;
    void strokeSegments(const std::vector<double>& segments);

    int id_ = 0;
    double ratio_ = 1.0;
    std::string caption_;
    int cssW_ = 1;
    int cssH_ = 1;
    double pageW_ = 1.0;
    double pageH_ = 1.0;
    ExactRaster raster_;
    // text widths by font size, weight and text: labels are measured one
    // character at a time, and the same characters again and again
    mutable std::map<std::pair<double, std::string>, double> widths_;
};

} // namespace kerno::web
