/*
 * Draws figures in logical coordinates on a Surface, which is either a window or a printer.
 * GralGrStr must run first: it stores the target in GralObj, sizes the page in hundredths of a
 * centimetre and resets both axis mappings; most other methods do nothing while GralObj is null.
 * GralXMap and GralYMap set the linear maps from logical values to page units, and lines, marks,
 * axes and text all pass through them. Text is drawn either in the window font, measured with a
 * cached width table, or as stroked vector glyphs. GralGrEnd finishes a print job or hides the
 * window.
 */
#include "graphics/gralcls.h"

#include "graphics/gralmod.h"
#include "graphics/markup.h"
#include "model/numconv.h"
#include "model/numformat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace kerno {

namespace {

// Pi rounded to single precision. Only text rotation uses it; GralMark computes its own double
// value from atan.
constexpr double kPiSingle = static_cast<float>(3.1415927);

// Callers multiply offsets by this sign so that labels and titles move to the side opposite the
// ticks.
int sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Only spaces are removed, not tabs. A string of blanks gives an empty string.
std::string trimBlanks(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string upper(std::string_view s)
{
    std::string u(s);
    std::transform(u.begin(), u.end(), u.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return u;
}

/** Number of points that both arrays can supply. */
template <typename T>
int usableCount(std::span<const T> x, std::span<const T> y, int n)
{
    // A negative n gives 0; otherwise n is capped by the shorter array. For example, sizes 5 and 3
    // with n = 10 give 3.
    const auto limit = std::min(x.size(), y.size());
    if (n < 0)
        return 0;
    return static_cast<int>(std::min<std::size_t>(std::size_t(n), limit));
}

} // namespace

// The picture is shrunk uniformly to fit the printable area and never enlarged. A picture or
// printable area with no positive size gives an empty rectangle at the printable area's corner.
TwipsRect placePicture(TwipsSize picture, TwipsSize paper, const TwipsRect& printable)
{
    TwipsRect r{printable.left, printable.top, 0, 0};
    if (!(picture.width > 0 && picture.height > 0) || !(printable.width > 0 && printable.height > 0))
        return r;
    double scale = 1.0;
    if (picture.width > printable.width || picture.height > printable.height)
        scale = std::min(printable.width / picture.width, printable.height / picture.height);
    r.width = picture.width * scale;
    r.height = picture.height * scale;
    // Centred on the paper, then pulled inside the printable area where the
    // margins are unequal.
    r.left = std::clamp((paper.width - r.width) / 2, printable.left,
                        printable.left + printable.width - r.width);
    r.top = std::clamp((paper.height - r.height) / 2, printable.top,
                       printable.top + printable.height - r.height);
    return r;
}

GralCls::GralCls() = default;

// ---------------------------------------------------------------- canvas

void GralCls::GralGrStr(Surface& target, std::string_view orientation, float size,
                        GraCascade& cascade)
{
    // A non-finite size would spread into textFact_ and every font size, so it becomes 0.
    if (!std::isfinite(size))
        size = 0.0f;
    // Every later call draws on this surface, so it must outlive the drawing session.
    GralObj = &target;
    target.processPendingEvents();

    fontName_ = "Arial";
    const double k = kTwipsPerCm;
    markSize_ = 1.0f;
    markType_ = 5;
    // The orientation code is 2 for landscape and 1 for anything else; the word is compared
    // without regard to case.
    orient_ = upper(orientation) == "LANDSCAPE" ? 2 : 1;
    prnMode_ = target.isPrinter();
    lenLettSize_ = -1;

    // On a printer the page is the printable area, converted from twips to hundredths of a
    // centimetre (100·twips/k). On a window the page is an A4 sheet of 2100 × 2970 units, swapped
    // for landscape.
    if (prnMode_) {
        textFact_ = size;
        target.setOrientation(orient_);
        const TwipsRect printable = target.printableRectTwips();
        pageW_ = 100.0 * printable.width / k;
        pageH_ = 100.0 * printable.height / k;
    } else {
        target.setCaption(GralTitle);
        const TwipsSize frame = target.frameSizeTwips();
        const double pw = orient_ == 2 ? 29.7 : 21.0;
        const double ph = orient_ == 2 ? 21.0 : 29.7;
        // On screen the text factor is half the size, and the client area is that factor times the
        // A4 sheet in twips. For example, size 2 gives textFact_ 1 and a portrait width of 21 cm
        // in twips.
        textFact_ = size / 2.0f;
        const double cw = textFact_ * k * pw;
        const double ch = textFact_ * k * ph;
        const double height = 200.0 + frame.height + ch;
        const double width = 200.0 + frame.width + cw;

        // Each new window cascades 500 twips right and down from the previous one. It restarts
        // beside the origin when the window fits there and the cascade lies left of it, or when
        // the next position would leave the screen. Example: GraLeft 1000 and OriginLeft 2000 give
        // 1500 < 2500, so with room the window moves to 2500.
        cascade.GraLeft = toInt32Sat(double(cascade.GraLeft) + 500.0);
        cascade.GraTop = toInt32Sat(double(cascade.GraTop) + 500.0);
        const TwipsSize screen = target.screenSizeTwips();
        auto outside = [&](double left, double top) { return height + top > screen.height || width + left > screen.width; };
        const double originLeft = double(cascade.OriginLeft) + 500.0;
        const double originTop = double(cascade.OriginTop) + 500.0;
        const bool roomBesideOrigin = !outside(originLeft, originTop);
        if ((roomBesideOrigin && cascade.GraLeft < originLeft) || outside(cascade.GraLeft, cascade.GraTop)) {
            // (re)start: beside the origin where the window fits, else at the corner
            cascade.GraLeft = roomBesideOrigin ? toInt32Sat(originLeft) : 500;
            cascade.GraTop = roomBesideOrigin ? toInt32Sat(originTop) : 500;
        }
        target.placeWindow(cascade.GraLeft, cascade.GraTop, width - frame.width,
                           height - frame.height);

        pageW_ = 100.0 * pw;
        pageH_ = 100.0 * ph;
        target.attr.backColor = kWhite;
        target.clear();
        target.show();
        target.refresh();
    }
    // The identity mapping is 100 page units per logical unit, so until GralXMap and GralYMap are
    // called one logical unit is one centimetre from the page's corner.
    xScr1_ = xLog1_ = 0;
    xFact_ = 100;
    yScr1_ = yLog1_ = 0;
    yFact_ = 100;

    target.attr.foreColor = kBlack;
    target.attr.fontName = fontName_;
    // Print quality and a pen width of 2 are set only for printers; windows keep the surface's own
    // pen width.
    if (prnMode_) {
        target.setPrintQuality(300);
        target.attr.drawWidth = 2;
    }
    // The pixel size is read once here. xLog2Pixel and the inverse conversions use it, so they do
    // not follow a later resize.
    const PixelSize px = target.pixelSize();
    pixH_ = px.height;
    pixW_ = px.width;
    target.setPage(pageW_, pageH_);
}

void GralCls::GralRefresh()
{
    // Refresh, hide, show and clear act only on windows; on a printer they do nothing.
    if (GralObj && !prnMode_)
        GralObj->refresh();
}

void GralCls::GralHide()
{
    if (GralObj && !prnMode_)
        GralObj->hide();
}

void GralCls::GralShow()
{
    if (GralObj && !prnMode_)
        GralObj->show();
}

void GralCls::GralClear()
{
    if (GralObj && !prnMode_)
        GralObj->clear();
}

void GralCls::GralGrEnd()
{
    if (!GralObj)
        return;
    // A printer finishes its document here, while a window is only hidden and can be shown again.
    if (prnMode_)
        GralObj->endDoc();
    else
        GralObj->hide();
}

namespace {

// s1 and s2 are page positions in centimetres, and fact is page units per logical unit. Example:
// s1 = 2, s2 = 12, w1 = 0, w2 = 50 give f = (1200 − 200)/50 = 20, so x = 25 lands at 200 + 25·20 =
// 700, that is 7 cm. Equal ends, a NaN or a non-finite w1 restore the identity mapping instead.
void setMapping(double s1, double s2, double w1, double w2, double& scr1, double& log1,
                double& fact)
{
    const double f = (100.0 * s2 - 100.0 * s1) / (w2 - w1);
    if (s2 == s1 || w2 == w1 || !std::isfinite(f) || f == 0.0 || !std::isfinite(w1)) {
        scr1 = 0;
        log1 = 0;
        fact = 100;
        return;
    }
    scr1 = 100.0 * s1;
    log1 = w1;
    fact = f;
}

} // namespace

void GralCls::GralXMap(double s1, double s2, double w1, double w2)
{
    setMapping(s1, s2, w1, w2, xScr1_, xLog1_, xFact_);
}

void GralCls::GralYMap(double s1, double s2, double w1, double w2)
{
    setMapping(s1, s2, w1, w2, yScr1_, yLog1_, yFact_);
}

// Logical w1 maps to page 100·s1. The inverse conversions divide by the factor, which setMapping
// never leaves at zero.
double GralCls::xLog2Scr(double x) const { return xScr1_ + (x - xLog1_) * xFact_; }
double GralCls::xScr2Log(double s) const { return xLog1_ + (s - xScr1_) / xFact_; }
double GralCls::yLog2Scr(double y) const { return yScr1_ + (y - yLog1_) * yFact_; }
double GralCls::yScr2Log(double s) const { return yLog1_ + (s - yScr1_) / yFact_; }

std::int32_t GralCls::xLog2Pixel(double x) const
{
    if (pageW_ == 0)
        return 0;
    // A page width of zero would divide by zero, so that case returns 0.
    return toInt32Sat(pixW_ * (xLog2Scr(x) / pageW_));
}

std::int32_t GralCls::yLog2Pixel(double y) const
{
    if (pageH_ == 0)
        return 0;
    // Pixel rows grow downward while page y grows upward, so y is measured from the page top. A
    // page height of zero returns 0.
    return toInt32Sat(pixH_ * ((pageH_ - yLog2Scr(y)) / pageH_));
}

float GralCls::yPixel2Log(double p) const
{
    // With no pixel height known, every pixel maps to the page top.
    if (pixH_ == 0)
        return toSingle(yScr2Log(pageH_));
    return toSingle(yScr2Log(pageH_ * ((pixH_ - p) / pixH_)));
}

float GralCls::xPixel2Log(double p) const
{
    if (pixW_ == 0)
        return toSingle(xScr2Log(0));
    return toSingle(xScr2Log(pageW_ * (p / pixW_)));
}

// ---------------------------------------------------------------- primitives

void GralCls::GralColor(Rgb colour)
{
    if (GralObj)
        GralObj->attr.foreColor = colour;
}

void GralCls::GralFillColor(Rgb colour)
{
    if (GralObj)
        GralObj->attr.fillColor = colour;
}

void GralCls::GralFillStyle(int style)
{
    if (GralObj)
        GralObj->attr.fillStyle = static_cast<std::int16_t>(style) & 7;
}

void GralCls::GralPen(int width, int style)
{
    if (!GralObj)
        return;
    GralObj->attr.drawWidth = width;
    // The double remainder keeps negative styles in 0..6: −1 gives 6 and 8 gives 1.
    GralObj->attr.drawStyle = ((style % 7) + 7) % 7;
}

void GralCls::GralBox(double x1, double y1, double x2, double y2)
{
    if (!GralObj)
        return;
    const double sx1 = xLog2Scr(x1), sy1 = yLog2Scr(y1);
    const double sx2 = xLog2Scr(x2), sy2 = yLog2Scr(y2);
    // A window box is filled with the back colour first, hiding whatever lies beneath it. A
    // printed box is only outlined.
    if (!prnMode_)
        GralObj->filledBox(sx1, sy1, sx2, sy2, GralObj->attr.backColor);
    GralObj->box(sx1, sy1, sx2, sy2);
}

void GralCls::GralLine(double x1, double y1, double x2, double y2)
{
    if (GralObj)
        GralObj->line(xLog2Scr(x1), yLog2Scr(y1), xLog2Scr(x2), yLog2Scr(y2));
}

template <typename T>
void GralCls::drawPolyline(std::span<const T> x, std::span<const T> y, int n)
{
    if (!GralObj)
        return;
    n = usableCount(x, y, n);
    // Fewer than two usable points draw nothing, but a window is still refreshed.
    if (n >= 2) {
        std::vector<PagePoint> points(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            points[std::size_t(i)] = PagePoint{xLog2Scr(x[std::size_t(i)]), yLog2Scr(y[std::size_t(i)])};
        GralObj->polyline(points);
    }
    if (!prnMode_)
        GralObj->refresh();
}

void GralCls::GralDraw(std::span<const double> x, std::span<const double> y, int n)
{
    drawPolyline(x, y, n);
}

void GralCls::GralDraw(std::span<const float> x, std::span<const float> y, int n)
{
    drawPolyline(x, y, n);
}

// Draws each segment's part inside the rectangle. A segment with both ends inside is drawn whole.
// With one end inside, it runs from that end to the first edge crossing found. With both ends
// outside, it runs between the first two crossings. The bounds are swapped into order in the
// caller's own variables.
template <typename T>
void GralCls::drawClipped(std::span<const T> x, std::span<const T> y, int n, double& xmin,
                          double& xmax, double& ymin, double& ymax)
{
    if (xmax < xmin)
        std::swap(xmin, xmax);
    if (ymax < ymin)
        std::swap(ymin, ymax);
    n = usableCount(x, y, n);
    if (n < 1 || !GralObj)
        return;

    const double x0 = xmin, x1 = xmax, y0 = ymin, y1 = ymax;
    auto inside = [&](double px, double py) { return x0 <= px && px <= x1 && y0 <= py && py <= y1; };

    double xp = x[0];
    double yp = y[0];
    bool pin = inside(xp, yp);
    for (int i = 1; i < n; ++i) {
        const double xc = x[std::size_t(i)];
        const double yc = y[std::size_t(i)];
        // Equal coordinates are moved apart a little, so that no division
        // below is by zero; the drawn segment starts at the moved point.
        if (xp == xc)
            xp = xc == 0 ? 1e-6 : xc * 1.000001;
        if (yp == yc)
            yp = yc == 0 ? 1e-6 : yc * 1.000001;
        const bool cin = inside(xc, yc);

        // The crossings with the four edges, in the order x = xmin, x = xmax,
        // y = ymin, y = ymax; a crossing counts only strictly between the
        // segment's ends.
        auto crossing = [&](int edge, double& cx, double& cy) {
            if (edge < 2) {
                const double e = edge == 0 ? x0 : x1;
                const double yi = yp + (yc - yp) * (e - xp) / (xc - xp);
                // The crossing must lie closer to the segment's midpoint than half its span. For
                // example, from (−2, 0) to (2, 4) in the box [0, 10]², edge x = 0 gives yi = 2,
                // with |2 − 2| < 2, so the line runs from (2, 4) to (0, 2).
                if (y0 <= yi && yi <= y1 && std::fabs(yi - (yc + yp) / 2) < std::fabs((yc - yp) / 2)) {
                    cx = e;
                    cy = yi;
                    return true;
                }
            } else {
                const double e = edge == 2 ? y0 : y1;
                const double xi = xp + (xc - xp) * (e - yp) / (yc - yp);
                if (x0 <= xi && xi <= x1 && std::fabs(xi - (xc + xp) / 2) < std::fabs((xc - xp) / 2)) {
                    cx = xi;
                    cy = e;
                    return true;
                }
            }
            return false;
        };

        if (pin && cin) {
            GralLine(xp, yp, xc, yc);
        } else if (pin != cin) {
            const double xa = pin ? xp : xc;
            const double ya = pin ? yp : yc;
            for (int edge = 0; edge < 4; ++edge) {
                double cx = 0, cy = 0;
                if (crossing(edge, cx, cy)) {
                    GralLine(xa, ya, cx, cy);
                    break;
                }
            }
        } else {
            // When both ends are outside, a segment with fewer than two crossings, such as one
            // that only touches a corner, draws nothing.
            int found = 0;
            double fx = 0, fy = 0;
            for (int edge = 0; edge < 4; ++edge) {
                double cx = 0, cy = 0;
                if (!crossing(edge, cx, cy))
                    continue;
                if (++found == 1) {
                    fx = cx;
                    fy = cy;
                } else {
                    GralLine(fx, fy, cx, cy);
                    break;
                }
            }
        }
        xp = xc;
        yp = yc;
        pin = cin;
    }
}

void GralCls::GralDrawClip(std::span<const double> x, std::span<const double> y, int n,
                           double& xmin, double& xmax, double& ymin, double& ymax)
{
    drawClipped(x, y, n, xmin, xmax, ymin, ymax);
}

void GralCls::GralDrawClip(std::span<const float> x, std::span<const float> y, int n,
                           double& xmin, double& xmax, double& ymin, double& ymax)
{
    drawClipped(x, y, n, xmin, xmax, ymin, ymax);
}

void GralCls::GralDrawClip(std::span<const double> x, std::span<const double> y, int n,
                           const double& xmin, const double& xmax, const double& ymin,
                           const double& ymax)
{
    // The bounds are copied so that the reordering in drawClipped leaves the caller's constants
    // untouched.
    double a = xmin, b = xmax, c = ymin, d = ymax;
    drawClipped(x, y, n, a, b, c, d);
}

void GralCls::GralDrawClip(std::span<const float> x, std::span<const float> y, int n,
                           const double& xmin, const double& xmax, const double& ymin,
                           const double& ymax)
{
    double a = xmin, b = xmax, c = ymin, d = ymax;
    drawClipped(x, y, n, a, b, c, d);
}

void GralCls::GralFill(double x, double y, Rgb border)
{
    if (GralObj)
        GralObj->floodFill(xLog2Pixel(x), yLog2Pixel(y), border);
}

void GralCls::GralMakeMark(float size, std::int16_t shape)
{
    markSize_ = size;
    markType_ = shape;
}

void GralCls::GralMark(double x, double y)
{
    if (!GralObj)
        return;
    Surface& s = *GralObj;
    const double u = xLog2Scr(x);
    const double w = yLog2Scr(y);
    const double pi = 4.0 * std::atan(1.0);
    // Every shape has the area of a circle of radius R = 10·markSize_ page units, which is 1 mm at
    // size 1. The square has side a = √A, and the equilateral triangle has side t from A =
    // (√3/4)t².
    const double R = 10.0 * markSize_;
    const double A = pi * R * R;
    const double a = std::sqrt(A);
    const double t = std::sqrt(4.0 * A / std::sqrt(3.0));

    const SurfaceAttributes saved = s.attr;
    s.attr.drawStyle = DrawStyle::Solid;
    s.attr.fillStyle = FillStyle::Solid;
    // Types above 5 are filled black and types up to 5 are filled white.
    s.attr.fillColor = markType_ > 5 ? kBlack : kWhite;

    // The outline is drawn in the drawing colour and the inside filled
    // directly, on windows and printers alike.
    const int shape = ((markType_ - 1) % 5) + 1;
    const double r3 = std::sqrt(3.0);
    switch (shape) {
    case 1: // apex up
        // The triangle's vertices lie around its centroid, with the apex t/√3 away and the base
        // t/(2√3) away.
        s.polygon({{u - t / 2, w - t / (2 * r3)}, {u, w + t / r3}, {u + t / 2, w - t / (2 * r3)}});
        break;
    case 2: // apex down
        s.polygon({{u - t / 2, w + t / (2 * r3)}, {u, w - t / r3}, {u + t / 2, w + t / (2 * r3)}});
        break;
    case 3:
        s.polygon({{u - a / 2, w - a / 2}, {u - a / 2, w + a / 2}, {u + a / 2, w + a / 2},
                   {u + a / 2, w - a / 2}});
        break;
    case 4: {
        const double h = a / std::sqrt(2.0);
        // The diamond is the square turned by 45 degrees, with a half-diagonal of a/√2.
        s.polygon({{u - h, w}, {u, w + h}, {u + h, w}, {u, w - h}});
        break;
    }
    case 5:
        s.circle(u, w, R);
        break;
    default:
        break;
    }
    // The changed attributes are restored one by one, so the pen width and font are left as they
    // were.
    s.attr.drawStyle = saved.drawStyle;
    s.attr.fillStyle = saved.fillStyle;
    s.attr.fillColor = saved.fillColor;
    s.attr.foreColor = saved.foreColor;
}

// For i = 0..14, bit 14 − i of the value lands at bit (n + i) mod 16, so the bit order is reversed
// as well as rotated. A bit landing at 15 sets the top bit. Example: v = 1 with n = 0 gives 16384,
// and with n = 1 gives −32768. Negative values are complemented before and after.
void GralCls::shift(std::int16_t& v, int n)
{
    std::uint16_t a = static_cast<std::uint16_t>(v);
    if (v < 0)
        a = static_cast<std::uint16_t>(~a);
    std::uint16_t r = 0;
    std::uint16_t m = 0x4000;
    bool s = false;
    for (int i = 0; i <= 14; ++i) {
        const bool b = (a & m) != 0;
        m = static_cast<std::uint16_t>(m / 2);
        const int j = (((n + i) % 16) + 16) % 16;
        if (j != 15) {
            if (b)
                r = static_cast<std::uint16_t>(r + (1u << j));
        } else {
            s = b;
        }
    }
    if (s)
        r = static_cast<std::uint16_t>(r | 0x8000);
    if (v < 0)
        r = static_cast<std::uint16_t>(~r);
    v = static_cast<std::int16_t>(r);
}

// ---------------------------------------------------------------- axes

std::string GralCls::basnum2str(double& value) { return kerno::basnum2str(value); }

// Labels are the n + 1 values a + i·step. D is the number of decimals in the formatted step, and
// every label is brought to D decimals. Example with D = 2: "1" becomes "1.00" and ".5" becomes
// "0.50", while "-.5" becomes "-0.50".
void GralCls::Makescale(double a, double b, std::vector<std::string>& labels, int n, bool logFlag,
                        double& width, bool pad)
{
    if (n < 1)
        n = 1;
    labels.assign(std::size_t(n) + 1, std::string());
    double step = (b - a) / n;
    const std::string s = trimBlanks(GralCls::basnum2str(step));
    const auto dot = s.find('.');
    const int D = dot == std::string::npos ? 0 : int(s.size() - dot - 1);

    std::size_t w = 0;
    for (int i = 0; i <= n; ++i) {
        double v = a + step * i;
        std::string L = trimBlanks(GralCls::basnum2str(v));
        if (D > 0) {
            const auto pdot = L.find('.');
            const std::size_t p = pdot == std::string::npos ? 0 : pdot + 1; // 1-based
            int k = 0;
            if (p == 0) {
                L += '.';
                k = D;
            } else {
                k = D - int(L.size() - p);
            }
            if (k > 0)
                L.append(std::size_t(k), '0');
            if (p == 1)
                L = "0" + L;
            if (!L.empty() && L[0] == '-' && p == 2)
                L = "-0" + L.substr(1);
        }
        w = std::max(w, L.size());
        labels[std::size_t(i)] = L;
    }
    // Padding adds spaces on the right of labels 1..n up to the widest width; label 0 is never
    // padded, and log scales are not padded here.
    if (pad && !logFlag)
        for (int i = 1; i <= n; ++i)
            if (labels[std::size_t(i)].size() < w)
                labels[std::size_t(i)].append(w - labels[std::size_t(i)].size(), ' ');
    width = double(w);

    // On a log scale each label is read back as an exponent and written as 10^{e} markup. The
    // exponent is right-aligned by blanks inserted after any minus sign. The width estimate
    // becomes 0.75 per character plus 2.
    if (logFlag) {
        for (auto& label : labels) {
            double value = 0;
            if (!parseNumber(label, value))
                value = 0;
            std::string e = decimalText(value);
            if (e.size() < w) {
                const std::string blanks(w - e.size(), ' ');
                if (!e.empty() && e[0] == '-')
                    e = "-" + blanks + e.substr(1);
                else
                    e = blanks + e;
            }
            label = "10^{" + e + "}";
        }
        width = double(w) * 0.75 + 2;
    }
}

void GralCls::GralOaxis(double x1, double x2, double y, int n, double tick, bool logFlag,
                        bool labelFlag, const std::string& title)
{
    if (!GralObj)
        return;
    Surface& s = *GralObj;
    if (n < 1)
        n = 1;
    // Ticks are T = 10·tick page units long, and their sign picks the side. The label size P is in
    // points, so U = 254/72 converts points to hundredths of a centimetre. Example: tick 0.2 gives
    // T = 2 and P ≈ 0.68, or ≈ 1.02 on a window.
    const double T = 10.0 * tick;
    const double t = 0.3 * T;
    double P = std::fabs(tick) * 1.2 * 72.0 / 25.4;
    if (!prnMode_)
        P *= 1.5;
    const double U = 254.0 / 72.0;
    const double xs1 = xLog2Scr(x1);
    const double xs2 = xLog2Scr(x2);
    const double ys = yLog2Scr(y);
    const double d = (xs2 - xs1) / n;

    s.line(xs1, ys, xs1, ys + T);
    double prev = xs1;
    for (int i = 1; i <= n; ++i) {
        const double cur = xs1 + d * i;
        if (logFlag)
            for (int j = 2; j <= 10; ++j) {
                // Minor log ticks sit at log10(j) of each decade for j = 2..10. The one for j = 10
                // lands on the major tick.
                const double m = prev + std::log10(double(j)) * d;
                s.line(m, ys, m, ys + t);
            }
        s.line(prev, ys, cur, ys);
        s.line(cur, ys, cur, ys + T);
        prev = cur;
    }
    double yl = ys - T;
    if (labelFlag) {
        std::vector<std::string> labels;
        double width = 0;
        Makescale(x1, x2, labels, n, logFlag, width, false);
        // Labels are centred on each major tick, half a label height beyond the ticks.
        yl = yl - P * U * sgn(T) / 2;
        for (int i = 0; i <= n; ++i)
            GralWinPrintString(xs1 + d * i, yl, 1, 0, P, 0, labels[std::size_t(i)]);
    }
    const std::string tt = trimBlanks(title);
    if (!tt.empty()) {
        const double yt = yl - T - P * U * sgn(T);
        GralWinPrintString((xs1 + xs2) / 2, yt, 1, 0, P, 0, tt);
    }
    if (!prnMode_)
        s.refresh();
}

void GralCls::GralVaxis(double y1, double y2, double x, int n, double tick, bool logFlag,
                        bool labelFlag, const std::string& title)
{
    if (!GralObj)
        return;
    Surface& s = *GralObj;
    if (n < 1)
        n = 1;
    const double T = 10.0 * tick;
    const double t = 0.3 * T;
    double P = std::fabs(tick) * 1.2 * 72.0 / 25.4;
    if (!prnMode_)
        P *= 1.5;
    const double ys1 = yLog2Scr(y1);
    const double ys2 = yLog2Scr(y2);
    const double xs = xLog2Scr(x);
    const double d = (ys2 - ys1) / n;

    s.line(xs, ys1, xs + T, ys1);
    double prev = ys1;
    for (int i = 1; i <= n; ++i) {
        const double cur = ys1 + d * i;
        if (logFlag)
            for (int j = 2; j <= 10; ++j) {
                const double m = prev + std::log10(double(j)) * d;
                s.line(xs, m, xs + t, m);
            }
        s.line(xs, prev, xs, cur);
        s.line(xs, cur, xs + T, cur);
        prev = cur;
    }
    const double xl = xs - T;
    double W = 0;
    std::vector<std::string> labels;
    if (labelFlag) {
        double width = 0;
        Makescale(y1, y2, labels, n, logFlag, width, true);
        // Labels end at xl (right-justified) when the ticks point right, and start there
        // (left-justified) when the ticks point left.
        const int J = T > 0 ? 2 : 0;
        for (int i = 0; i <= n; ++i)
            GralWinPrintString(xl, ys1 + d * i, J, 0, P, 0, labels[std::size_t(i)]);
        // The font size is set as GralWinPrintString sets it, so the measured widths match the
        // printed labels.
        s.attr.fontSize = textFact_ * P;
        for (const auto& label : labels)
            W = std::max(W, s.textWidth(label));
    }
    // The letter height of the labels' font: the title stands one letter
    // height wide beyond the widest label, turned by 90 degrees.
    const double H = s.textHeight(labels.empty() ? std::string() : labels.back());
    const std::string tt = trimBlanks(title);
    if (!tt.empty()) {
        // The title is turned by ±90 degrees to match the tick side.
        const double xt = xl - T - (W + H) * sgn(T);
        const double yt = (ys1 + ys2) / 2;
        GralWinPrintString(xt, yt, 1, sgn(T) * 90.0, P, 0, tt);
    }
    if (!prnMode_)
        s.refresh();
}

// ---------------------------------------------------------------- text

std::string GralCls::glyphText(char32_t code, int column)
{
    // Column 2 goes through symbolToUnicode; any other column uses the code itself. Either way the
    // result is UTF-8.
    return utf8Of(column == 2 ? symbolToUnicode(code) : code);
}

namespace {

/** The character a width-table row stands for: 128 is the euro sign of the
 *  Windows code page, the rest are themselves. */
char32_t tableChar(int code) { return code == 128 ? char32_t(0x20AC) : char32_t(code); }

} // namespace

void GralCls::MakLenLett()
{
    if (!GralObj)
        return;
    Surface& s = *GralObj;
    // The table is rebuilt only when the font size, name or boldness changes. The −1 size set in
    // GralGrStr forces the first build.
    if (lenLettSize_ == s.attr.fontSize && lenLettFont_ == fontName_ && lenLettBold_ == s.attr.fontBold)
        return;
    // Only rows 32..128 in columns 1 and 2 are measured; column 0 and rows below 32 stay zero.
    lenLett_ = {};
    s.attr.fontName = fontName_;
    for (int code = 32; code <= 128; ++code) {
        const char32_t c = tableChar(code);
        lenLett_[std::size_t(code)][1] = toInt16Sat(s.textWidth(utf8Of(c)));
        lenLett_[std::size_t(code)][2] = toInt16Sat(s.textWidth(utf8Of(symbolToUnicode(c))));
    }
    s.attr.fontName = fontName_;
    lenLettSize_ = s.attr.fontSize;
    lenLettFont_ = fontName_;
    lenLettBold_ = s.attr.fontBold;
}

std::int16_t GralCls::LenLett(int code, int column) const
{
    // Out-of-range codes or columns give 0 instead of reading outside the table.
    if (code < 0 || code > 128 || column < 0 || column > 2)
        return 0;
    return lenLett_[std::size_t(code)][std::size_t(column)];
}

double GralCls::charWidth(char32_t code, int column) const
{
    // Codes up to 128 are read from the table, so control codes count as width 0. Larger codes are
    // measured on the surface at every call.
    if (code <= 128)
        return lenLett_[std::size_t(code)][std::size_t(column)];
    return toInt16Sat(GralObj->textWidth(glyphText(code, column)));
}

void GralCls::GralWPrint(double x, double y, int justification, double angle, double size,
                         const std::string& text)
{
    GralWinPrintString(xLog2Scr(x), yLog2Scr(y), justification, angle, size, 0, text);
}

double GralCls::GralWTextWidth(double size, const std::string& text)
{
    if (!GralObj || text.empty())
        return 0.0;
    // The font size is set on the surface as a side effect and left there.
    GralObj->attr.fontSize = size * textFact_;
    MakLenLett();
    const std::vector<MarkupChar> chars = parseMarkup(text);
    std::vector<double> advances;
    for (const auto& ch : chars)
        advances.push_back(charWidth(ch.code, ch.column) * ch.factor);
    double W = 0;
    markupPositions(chars, advances, W);
    if (!chars.empty())
        W -= chars.back().factor;
    // The width in page units becomes logical x units through a difference of conversions, which
    // cancels the mapping's offset: W/xFact_.
    return std::fabs(xScr2Log(W) - xScr2Log(0));
}

void GralCls::GralWinPrintString(double sx, double sy, int justification, double angle,
                                 double size, int /*mode*/, const std::string& text)
{
    if (!GralObj)
        return;
    Surface& s = *GralObj;
    const double P = size * textFact_;
    s.attr.fontSize = P;
    MakLenLett();

    const double theta = kPiSingle * angle / 180.0;
    const double c = std::cos(theta);
    const double sn = std::sin(theta);

    const std::vector<MarkupChar> chars = parseMarkup(text);
    std::vector<double> advances;
    for (const auto& ch : chars)
        advances.push_back(charWidth(ch.code, ch.column) * ch.factor);
    double W = 0;
    const std::vector<double> at = markupPositions(chars, advances, W);
    // The last character's factor is taken off the total, as in GralWTextWidth, so measured and
    // printed widths agree.
    if (!chars.empty())
        W -= chars.back().factor;

    // Half the letter height, negative as it is on a page whose y grows upwards.
    const double a = -s.textHeight("A") / 2;
    // Justification 0 starts at the anchor, 1 centres the text and 2 ends it there. The shift runs
    // along the rotated baseline.
    const double o = justification == 1 ? -W / 2 : (justification == 2 ? -W : 0.0);
    const double X0 = sx + o * c;
    const double Y0 = (sy - a) + o * sn;

    for (std::size_t i = 0; i < chars.size(); ++i) {
        const MarkupChar& ch = chars[i];
        // Superscripts rise by a quarter of the letter height and subscripts drop by half of it,
        // both perpendicular to the baseline through (−sin, cos).
        const double v = ch.script > 0 ? -a / 2 : (ch.script < 0 ? a : 0.0);
        const double px = X0 + at[i] * c - v * sn;
        const double py = Y0 + at[i] * sn + v * c;
        GralFontPrint(angle, s, fontName_, P * ch.factor, px, py, glyphText(ch.code, ch.column));
    }
    s.attr.fontName = fontName_;
}

void GralCls::setVectorFontPath(std::string path)
{
    // The loaded font is dropped, so the next call to vectorFont reads the new path.
    vectorFontPath_ = std::move(path);
    fontRead_ = false;
    font_ = VectorFont{};
}

void GralCls::setVectorFont(const VectorFont& font)
{
    vectorFontPath_.clear();
    font_ = font;
    // Marking the font as read keeps vectorFont from loading a path over the installed font.
    fontRead_ = true;
}

const VectorFont& GralCls::vectorFont()
{
    if (!fontRead_) {
        // The flag is set whatever the load does, so each path is read once per setting.
        loadVectorFont(vectorFontPath_, font_);
        fontRead_ = true;
    }
    return font_;
}

void GralCls::GralPrint(double x, double y, int justification, double angle, double size,
                        const std::string& text)
{
    GralPrintString(xLog2Scr(x), yLog2Scr(y), justification, angle, size, 0, text);
}

void GralCls::GralPrintString(double sx, double sy, int justification, double angle, double size,
                              int mode, const std::string& text)
{
    if (!GralObj)
        return;
    const VectorFont& font = vectorFont();
    // u is one step of the glyph grid. Each character advances by its width digit plus 1 step,
    // plus 1 more when mode is 1, times its factor.
    const double u = 0.22049 * size * 1.5;
    const int m = mode == 1 ? 1 : 0;
    const double theta = kPiSingle * angle / 180.0;
    const double c = std::cos(theta);
    const double sn = std::sin(theta);

    const std::vector<MarkupChar> chars = parseMarkup(text);
    auto glyphOf = [&](const MarkupChar& ch) -> const std::string& {
        static const std::string none;
        // Codes beyond the table give an empty glyph, which draws nothing but still advances.
        if (ch.code >= kGlyphCodes)
            return none;
        return font.VGlyph[std::size_t(ch.column)][std::size_t(ch.code)];
    };
    auto advance = [&](const MarkupChar& ch) {
        return (glyphWidthDigit(glyphOf(ch)) + 1 + m) * u * ch.factor;
    };

    std::vector<double> advances;
    for (const auto& ch : chars)
        advances.push_back(advance(ch));
    double W = 0;
    const std::vector<double> at = markupPositions(chars, advances, W);
    if (!chars.empty())
        W -= chars.back().factor;
    const double o = justification == 1 ? -W / 2 : (justification == 2 ? -W : 0.0);
    const double X0 = sx + o * c;
    const double Y0 = sy + o * sn;

    for (std::size_t i = 0; i < chars.size(); ++i) {
        const MarkupChar& ch = chars[i];
        // Scripts shift 6 grid steps across the baseline. Unlike window text, stroked text is not
        // centred vertically on the anchor.
        const double v = ch.script > 0 ? 6 * u : (ch.script < 0 ? -6 * u : 0.0);
        const double px = X0 + at[i] * c - v * sn;
        const double py = Y0 + at[i] * sn + v * c;
        GralStroke(glyphOf(ch), px, py, c, sn, u * ch.factor);
    }
}

// Each stroke is rotated by (c, s), scaled by k about (x0, y0) and drawn. GralObj is not checked
// here; GralPrintString checks it before calling.
void GralCls::GralStroke(const std::string& glyph, double x0, double y0, double c, double s,
                         double k)
{
    for (const GlyphStroke& g : glyphStrokes(glyph)) {
        GralObj->line(x0 + k * (g.x1 * c - g.y1 * s), y0 + k * (g.x1 * s + g.y1 * c),
                      x0 + k * (g.x2 * c - g.y2 * s), y0 + k * (g.x2 * s + g.y2 * c));
    }
}

// ---------------------------------------------------------------- printing

bool GralCls::GralPrintScreen(Surface& printer)
{
    // Only a window figure can be copied, and only to a surface that reports being a printer.
    if (!GralObj || prnMode_ || !printer.isPrinter())
        return false;
    const int saved = printer.orientation();
    printer.setOrientation(orient_);
    const TwipsRect where = placePicture(GralObj->pictureSizeTwips(), printer.paperSizeTwips(),
                                         printer.printableRectTwips());
    bool ok = printer.paintPicture(*GralObj, where);
    // The document is ended only after the picture painted. The printer's own orientation is
    // restored on both outcomes.
    if (ok)
        ok = printer.endDoc();
    printer.setOrientation(saved);
    return ok;
}

} // namespace kerno
