// The drawing surface under the plotting class: a graph window's persistent
// picture or a printer page. The graphics library draws only through this
// interface; src/platform implements it with Qt, the tests with recorders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kerno {

/** \brief A colour as the figures compute it: 32-bit 00BBGGRR. */
using Rgb = std::int32_t;

/** \brief Packs three components 0..255 into an Rgb. */
constexpr Rgb rgb(int r, int g, int b)
{
    return Rgb((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int rgbRed(Rgb c) { return c & 0xFF; }
constexpr int rgbGreen(Rgb c) { return (c >> 8) & 0xFF; }
constexpr int rgbBlue(Rgb c) { return (c >> 16) & 0xFF; }

constexpr Rgb kBlack = 0;
constexpr Rgb kWhite = 0xFFFFFF;

/** \brief A size in twips (1440 per inch). */
struct TwipsSize {
    double width = 0;
    double height = 0;
};

/** \brief A rectangle in twips, y downwards from the top-left of the paper. */
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

/** \brief Size of the drawing area in device pixels. */
struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

/** \brief A point in page units (1/100 cm, y upwards). */
struct PagePoint {
    double x = 0;
    double y = 0;
};

/** Fill styles of boxes, circles, polygons and flood fills. */
namespace FillStyle {
constexpr int Solid = 0;
constexpr int Transparent = 1;
constexpr int Horizontal = 2;
constexpr int Vertical = 3;
constexpr int UpwardDiagonal = 4;
constexpr int DownwardDiagonal = 5;
constexpr int Cross = 6;
constexpr int DiagonalCross = 7;
} // namespace FillStyle

/** Pen styles. */
namespace DrawStyle {
constexpr int Solid = 0;
constexpr int Dash = 1;
constexpr int Dot = 2;
constexpr int DashDot = 3;
constexpr int DashDotDot = 4;
constexpr int Invisible = 5;
constexpr int InsideSolid = 6;
} // namespace DrawStyle

/** \brief The drawing attributes every surface carries, as plain state. */
struct SurfaceAttributes {
    Rgb foreColor = kBlack;
    Rgb fillColor = kBlack;
    Rgb backColor = kWhite;
    int fillStyle = FillStyle::Transparent;
    int drawWidth = 1;
    int drawStyle = DrawStyle::Solid;
    std::string fontName = "Arial";
    double fontSize = 10.0; ///< points
    bool fontBold = false;
};

/** \brief Abstract drawing surface of a figure.
 *
 * After setPage(w, h) every coordinate is in page units: x from 0 at the left
 * to w at the right edge of the drawing area, y from 0 at the bottom to h at
 * the top. Text sizes are in points of the surface (a window's points are
 * screen points, a printer's are paper points). Pen widths count surface
 * pixels (a logical pixel on a window, 1/PrintQuality inch on paper).
 *
 * The attributes are plain state read by the drawing operations; operations
 * that a kind of surface does not have (a window's caption on paper, the
 * printer's orientation on a window) have harmless defaults. */
class Surface {
public:
    virtual ~Surface() = default;

    SurfaceAttributes attr;

    // --- kind and event processing
    virtual bool isPrinter() const = 0;
    /** Lets the platform run pending (non-input) events. */
    virtual void processPendingEvents() {}

    // --- window operations (ignored by printers)
    virtual void setCaption(const std::string& /*caption*/) {}
    /** Frame of the window: outer size minus client size. */
    virtual TwipsSize frameSizeTwips() const { return {}; }
    /** Size of the screen the window lives on. */
    virtual TwipsSize screenSizeTwips() const { return {}; }
    /** Places the window's outer top-left corner and sizes its client area;
     *  the persistent picture takes the client size. */
    virtual void placeWindow(double /*leftTwips*/, double /*topTwips*/, double /*clientWidthTwips*/,
                             double /*clientHeightTwips*/) {}
    virtual void show() {}
    virtual void hide() {}
    /** Shows what was drawn so far, at once. */
    virtual void refresh() {}
    /** Size of the persistent picture (the window's client area). */
    virtual TwipsSize pictureSizeTwips() const { return {}; }

    // --- printer operations (ignored by windows)
    /** 1 portrait, 2 landscape. */
    virtual int orientation() const { return 1; }
    virtual void setOrientation(int /*orient*/) {}
    /** Dots per inch that pen widths refer to on paper. */
    virtual void setPrintQuality(int /*dpi*/) {}
    virtual TwipsSize paperSizeTwips() const { return {}; }
    /** The part of the paper the printer can mark, relative to the paper. */
    virtual TwipsRect printableRectTwips() const { return {}; }
    /** Paints source's persistent picture into rect (paper twips). */
    virtual bool paintPicture(const Surface& /*source*/, const TwipsRect& /*rect*/) { return false; }
    /** Ends the document: the page goes to the printer. */
    virtual bool endDoc() { return true; }

    // --- drawing area
    virtual PixelSize pixelSize() const = 0;
    /** From now on coordinates are page units over the whole drawing area. */
    virtual void setPage(double width, double height) = 0;

    // --- drawing, in page units, with the attributes above
    /** Segment in the drawing colour, width and style. */
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    /** The segments between consecutive points, each drawn as line() draws
     *  it; a surface may draw them in one go. */
    virtual void polyline(const std::vector<PagePoint>& points)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
    /** Rectangle outline in the drawing colour, its interior filled by the fill
     *  colour and style. */
    virtual void box(double x1, double y1, double x2, double y2) = 0;
    /** Rectangle filled with colour, without outline. */
    virtual void filledBox(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    /** Circle of radius r (horizontal page units), outlined and filled like box. */
    virtual void circle(double cx, double cy, double r) = 0;
    /** Closed polygon, outlined and filled like box. */
    virtual void polygon(const std::vector<PagePoint>& points) = 0;
    /** Text (UTF-8) in the current font, the top-left corner of its cell at
     *  (x, y), turned counter-clockwise by angle degrees about that corner. */
    virtual void text(double x, double y, const std::string& utf8, double angleDegrees) = 0;
    /** Advance width of the text, in horizontal page units (positive). */
    virtual double textWidth(const std::string& utf8) const = 0;
    /** Cell height of the text (ascent + descent), in vertical page units
     *  (positive). */
    virtual double textHeight(const std::string& utf8) const = 0;
    /** Fills from pixel (px, py) outward, with the fill colour and style, up to
     *  pixels of the border colour. False where the surface keeps no pixels. */
    virtual bool floodFill(std::int32_t /*px*/, std::int32_t /*py*/, Rgb /*border*/) { return false; }
    /** Clears the drawing area to the background colour. */
    virtual void clear() = 0;
};

} // namespace kerno
