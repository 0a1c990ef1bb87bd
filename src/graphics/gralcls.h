// GralCls: the plotting object through which every figure is drawn. One
// instance holds one figure: a surface (a graph window's picture or a printer
// page), a page of 29.7 x 21 cm in units of 1/100 cm with y upwards laid over
// it, and a linear mapping from the caller's logical coordinates to the page.
#pragma once

#include "graphics/surface.h"
#include "graphics/vectorfont.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerno {

/** \brief Position of the next graph window (twips from the screen's top-left).
 *
 * Every new window figure moves 500 twips right and down from the previous one.
 * The cascade starts 500 twips right and down from the origin, a point the
 * application keeps clear of windows on its left (its tool bar), whenever the
 * window fits on the screen from there; otherwise from the screen's corner, as
 * a cascade that leaves the screen starts again. The application owns one of
 * these for all figures; a calculation resets it. */
struct GraCascade {
    std::int32_t GraLeft = 0;
    std::int32_t GraTop = 0;
    std::int32_t OriginLeft = 0;
    std::int32_t OriginTop = 0;
    void reset() { GraLeft = GraTop = 0; }
};

/** \brief Where a picture goes on a printer page: centred on the paper, at its
 *  own size when it fits the printable area, otherwise scaled down (keeping its
 *  proportions) to fit; always inside the printable area. */
TwipsRect placePicture(TwipsSize picture, TwipsSize paper, const TwipsRect& printable);

/** \brief The plotting object of one figure.
 *
 * A figure runs: set GralTitle, GralGrStr, the mapping (GralXMap, GralYMap),
 * any drawing members, GralShow / GralRefresh. Logical coordinates (Log) are the
 * caller's units; screen coordinates (Scr) are page units of 1/100 cm from the
 * page's lower-left corner; pixels are the surface's device pixels, y downwards.
 *
 * The member that clears the surface is GralClear (a C++ member cannot carry
 * the class's own name). */
class GralCls {
public:
    GralCls();

    /** The drawing surface; set by GralGrStr. */
    Surface* GralObj = nullptr;
    /** Caption given to the graph window when the figure starts. */
    std::string GralTitle;

    // --- canvas and mapping
    /** Starts a figure on a window or a printer surface. "landscape" (any
     *  case) gives a page 29.7 cm wide and 21 cm high, anything else the
     *  reverse. On a window the client area is size / 2 times the page and the
     *  window takes the next place of the cascade; on a printer the page is the
     *  printable area and text keeps size as its factor. */
    void GralGrStr(Surface& target, std::string_view orientation, float size, GraCascade& cascade);
    void GralRefresh();
    void GralHide();
    void GralShow();
    /** Clears the window's picture (nothing on a printer). */
    void GralClear();
    /** Ends the figure: the page goes out on a printer, a window is hidden. */
    void GralGrEnd();
    /** Maps logical w1..w2 onto s1..s2 cm of the page; equal ends restore
     *  the default (one logical unit = 1 cm from the page's left edge). */
    void GralXMap(double s1, double s2, double w1, double w2);
    void GralYMap(double s1, double s2, double w1, double w2);
    double xLog2Scr(double x) const;
    double xScr2Log(double s) const;
    double yLog2Scr(double y) const;
    double yScr2Log(double s) const;
    std::int32_t xLog2Pixel(double x) const;
    std::int32_t yLog2Pixel(double y) const;
    float yPixel2Log(double p) const;
    float xPixel2Log(double p) const;

    // --- drawing primitives
    void GralColor(Rgb colour);
    void GralFillColor(Rgb colour);
    /** Fill style = style And 7 (0 solid, 1 transparent, 2..7 hatched). */
    void GralFillStyle(int style);
    /** Pen width in surface pixels and dash style (style modulo 7). */
    void GralPen(int width, int style);
    /** Rectangle; on a window its area is first erased to the background. */
    void GralBox(double x1, double y1, double x2, double y2);
    void GralLine(double x1, double y1, double x2, double y2);
    /** Polyline through the first n points of x and y. */
    void GralDraw(std::span<const double> x, std::span<const double> y, int n);
    void GralDraw(std::span<const float> x, std::span<const float> y, int n);
    /** Polyline through the first n points, each segment clipped to the
     *  logical window [xmin, xmax] x [ymin, ymax]; bounds given in the wrong
     *  order are swapped, and the caller's variables see them ordered. */
    void GralDrawClip(std::span<const double> x, std::span<const double> y, int n, double& xmin,
                      double& xmax, double& ymin, double& ymax);
    void GralDrawClip(std::span<const float> x, std::span<const float> y, int n, double& xmin,
                      double& xmax, double& ymin, double& ymax);
    /** Same, with bounds that are not written back. */
    void GralDrawClip(std::span<const double> x, std::span<const double> y, int n,
                      const double& xmin, const double& xmax, const double& ymin,
                      const double& ymax);
    void GralDrawClip(std::span<const float> x, std::span<const float> y, int n,
                      const double& xmin, const double& xmax, const double& ymin,
                      const double& ymax);
    /** Flood fill at the pixel of (x, y) with the fill colour and style, up to
     *  pixels of colour border (a window's picture only). */
    void GralFill(double x, double y, Rgb border);
    void GralMakeMark(float size, std::int16_t shape);
    /** Marker of MarkType at (x, y): 1 triangle up, 2 triangle down, 3 square,
     *  4 diamond, 5 circle, all of the area of a circle of MarkSize mm; hollow
     *  (white inside) for 1..5, filled black for 6..10. */
    void GralMark(double x, double y);
    /** Reorders the 15 low bits of v: bit 14 - i lands on bit (n + i) mod 16;
     *  negative patterns are complemented before and after. */
    static void shift(std::int16_t& v, int n);

    // --- axes
    /** Rounds value to four decimals (halves away from zero), writes it back
     *  and returns its decimal text (no 0 before the point). */
    static std::string basnum2str(double& value);
    /** Horizontal axis from x1 to x2 at height y, n intervals, ticks of tick mm
     *  (upwards when positive), optional decade minor ticks, labels and title. */
    void GralOaxis(double x1, double x2, double y, int n, double tick, bool logFlag, bool labelFlag,
                   const std::string& title);
    /** Vertical axis from y1 to y2 at abscissa x (ticks to the right when
     *  tick is positive), labels and a title turned by 90 degrees. */
    void GralVaxis(double y1, double y2, double x, int n, double tick, bool logFlag, bool labelFlag,
                   const std::string& title);
    /** Tick labels of an axis from a to b in n intervals: labels[0..n], all
     *  with the decimals of the step; on a logarithmic axis "10^{e}". width
     *  receives the label width in characters (0.75 w + 2 on a log axis). */
    static void Makescale(double a, double b, std::vector<std::string>& labels, int n,
                          bool logFlag, double& width, bool pad);

    // --- text
    /** Surface-font text with mark-up at a logical point; justification 0
     *  start, 1 middle, 2 end; angle in degrees; size in points. */
    void GralWPrint(double x, double y, int justification, double angle, double size,
                    const std::string& text);
    void GralWinPrintString(double sx, double sy, int justification, double angle, double size,
                            int mode, const std::string& text);
    /** Width of marked-up surface-font text at size points, in logical x
     *  units of the current mapping (as GralWPrint would lay it out). */
    double GralWTextWidth(double size, const std::string& text);
    /** Vector-font text with mark-up at a logical point. */
    void GralPrint(double x, double y, int justification, double angle, double size,
                   const std::string& text);
    /** Vector-font text at a screen point; mode 1 adds one glyph unit after
     *  every character. */
    void GralPrintString(double sx, double sy, int justification, double angle, double size,
                         int mode, const std::string& text);
    /** Fills the character width table for the surface's current font size. */
    void MakLenLett();

    // --- printing
    /** Prints the window's picture on printer: in the figure's orientation,
     *  centred, scaled down only when larger than the printable area; the
     *  printer's orientation is restored afterwards. False when nothing could
     *  be printed. */
    bool GralPrintScreen(Surface& printer);

    // --- vector font
    /** Where the glyph file is read from (on first use of the vector font). */
    void setVectorFontPath(std::string path);
    const std::string& vectorFontPath() const { return vectorFontPath_; }
    /** Glyph tables already read by the caller (for example from glyphs built
     *  into the program); no file is read afterwards. */
    void setVectorFont(const VectorFont& font);
    /** The glyph tables, read from the file if that has not happened yet. */
    const VectorFont& vectorFont();

    // --- read access to the figure's state
    bool PrnMode() const { return prnMode_; }
    std::int16_t Orient() const { return orient_; }
    double PageW() const { return pageW_; }
    double PageH() const { return pageH_; }
    double XScr1() const { return xScr1_; }
    double XLog1() const { return xLog1_; }
    double XFact() const { return xFact_; }
    double YScr1() const { return yScr1_; }
    double YLog1() const { return yLog1_; }
    double YFact() const { return yFact_; }
    double PixW() const { return pixW_; }
    double PixH() const { return pixH_; }
    float TextFact() const { return textFact_; }
    float MarkSize() const { return markSize_; }
    std::int16_t MarkType() const { return markType_; }
    const std::string& FontName() const { return fontName_; }
    /** Width of character code (0..128) in column 1 (text font) or 2 (Greek). */
    std::int16_t LenLett(int code, int column) const;

    /** Twips per centimetre, in single precision. */
    static constexpr float kTwipsPerCm = static_cast<float>(1440.0 / 2.54);

private:
    template <typename T>
    void drawPolyline(std::span<const T> x, std::span<const T> y, int n);
    template <typename T>
    void drawClipped(std::span<const T> x, std::span<const T> y, int n, double& xmin,
                     double& xmax, double& ymin, double& ymax);
    /** Strokes one vector glyph at (x0, y0) with direction (c, s) and unit k. */
    void GralStroke(const std::string& glyph, double x0, double y0, double c, double s, double k);
    /** Width of one marked-up character in the text fonts (page units). */
    double charWidth(char32_t code, int column) const;
    /** The text drawn for a character: the Greek letter in column 2. */
    static std::string glyphText(char32_t code, int column);

    bool prnMode_ = false;
    std::int16_t orient_ = 1;
    double pageW_ = 2100;
    double pageH_ = 2970;
    double xScr1_ = 0, xLog1_ = 0, xFact_ = 100;
    double yScr1_ = 0, yLog1_ = 0, yFact_ = 100;
    double pixW_ = 0, pixH_ = 0;
    float textFact_ = 1.0f;
    float markSize_ = 1.0f;
    std::int16_t markType_ = 5;
    std::string fontName_ = "Arial";
    std::array<std::array<std::int16_t, 3>, 129> lenLett_{};
    // The font LenLett was last measured for; measuring again is skipped while
    // it is unchanged.
    std::string lenLettFont_;
    double lenLettSize_ = -1;
    bool lenLettBold_ = false;

    std::string vectorFontPath_ = "VECT01.CHR";
    VectorFont font_;
    bool fontRead_ = false;
};

} // namespace kerno
