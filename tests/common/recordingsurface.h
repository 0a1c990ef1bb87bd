// A surface for tests: records every operation with the attributes in force,
// measures text with simple exact metrics, and plays a window or a printer.
#pragma once

#include "graphics/surface.h"

#include <string>
#include <vector>

namespace kerno::test {

/** \brief One recorded surface operation. */
struct Op {
    enum Kind {
        Line, Box, FilledBox, Circle, Polygon, Text, Fill, Clear, Show, Hide, Refresh,
        Place, PaintPicture, EndDoc, SetOrientation
    };
    Kind kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; ///< line ends, box corners, circle centre and radius (x2)
    std::vector<PagePoint> points;        ///< polygon
    std::string text;
    double angle = 0;
    Rgb colour = 0;                       ///< filled box colour, fill border
    SurfaceAttributes attr;               ///< attributes when the operation ran
    int orientation = 0;                  ///< printer orientation when the operation ran
};

/** \brief Recording surface.
 *
 * Text metrics: every character is charWidthPerPoint x font size page units
 * wide, a text cell heightPerPoint x font size high, so layouts can be checked
 * exactly. */
class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(bool printer = false) : printer_(printer) {}

    std::vector<Op> ops;

    // settings of the pretended window or printer
    TwipsSize frame{120, 450};
    TwipsSize screen{28800, 16200};
    PixelSize pixels{1000, 700};
    TwipsSize paper{16838, 11906};
    TwipsRect printable{360, 360, 16118, 11186};
    int orient = 1;
    bool paintOk = true;
    bool endOk = true;
    double charWidthPerPoint = 2.0;
    double heightPerPoint = 4.0;

    // what the window was told
    std::string caption;
    double placedLeft = 0, placedTop = 0, placedWidth = 0, placedHeight = 0;
    double pageWidth = 0, pageHeight = 0;
    int printQuality = 0;
    std::vector<int> orientationHistory;
    const Surface* paintedSource = nullptr;

    bool isPrinter() const override { return printer_; }

    void setCaption(const std::string& c) override { caption = c; }
    TwipsSize frameSizeTwips() const override { return printer_ ? TwipsSize{} : frame; }
    TwipsSize screenSizeTwips() const override { return screen; }
    void placeWindow(double l, double t, double w, double h) override
    {
        placedLeft = l;
        placedTop = t;
        placedWidth = w;
        placedHeight = h;
        record(Op::Place, l, t, w, h);
    }
    void show() override { record(Op::Show); }
    void hide() override { record(Op::Hide); }
    void refresh() override { record(Op::Refresh); }
    TwipsSize pictureSizeTwips() const override { return {placedWidth, placedHeight}; }

    int orientation() const override { return orient; }
    void setOrientation(int o) override
    {
        orient = o;
        orientationHistory.push_back(o);
    }
    void setPrintQuality(int dpi) override { printQuality = dpi; }
    TwipsSize paperSizeTwips() const override
    {
        return orient == 2 ? paper : TwipsSize{paper.height, paper.width};
    }
    TwipsRect printableRectTwips() const override
    {
        if (orient == 2)
            return printable;
        return TwipsRect{printable.top, printable.left, printable.height, printable.width};
    }
    bool paintPicture(const Surface& source, const TwipsRect& r) override
    {
        paintedSource = &source;
        record(Op::PaintPicture, r.left, r.top, r.width, r.height);
        return paintOk;
    }
    bool endDoc() override
    {
        record(Op::EndDoc);
        return endOk;
    }

    PixelSize pixelSize() const override { return pixels; }
    void setPage(double w, double h) override
    {
        pageWidth = w;
        pageHeight = h;
    }

    void line(double x1, double y1, double x2, double y2) override { record(Op::Line, x1, y1, x2, y2); }
    void box(double x1, double y1, double x2, double y2) override { record(Op::Box, x1, y1, x2, y2); }
    void filledBox(double x1, double y1, double x2, double y2, Rgb c) override
    {
        record(Op::FilledBox, x1, y1, x2, y2).colour = c;
    }
    void circle(double cx, double cy, double r) override { record(Op::Circle, cx, cy, r); }
    void polygon(const std::vector<PagePoint>& pts) override { record(Op::Polygon).points = pts; }
    void text(double x, double y, const std::string& s, double angle) override
    {
        Op& op = record(Op::Text, x, y);
        op.text = s;
        op.angle = angle;
    }
    double textWidth(const std::string& s) const override
    {
        return double(characters(s)) * charWidthPerPoint * attr.fontSize;
    }
    double textHeight(const std::string&) const override { return heightPerPoint * attr.fontSize; }
    bool floodFill(std::int32_t px, std::int32_t py, Rgb border) override
    {
        record(Op::Fill, px, py).colour = border;
        return !printer_;
    }
    void clear() override { record(Op::Clear); }

    /** The recorded operations of one kind. */
    std::vector<Op> of(Op::Kind k) const
    {
        std::vector<Op> out;
        for (const auto& op : ops)
            if (op.kind == k)
                out.push_back(op);
        return out;
    }

private:
    static std::size_t characters(const std::string& s)
    {
        std::size_t n = 0;
        for (unsigned char c : s)
            if ((c & 0xC0) != 0x80)
                ++n;
        return n;
    }
    Op& record(Op::Kind k, double a = 0, double b = 0, double c = 0, double d = 0)
    {
        Op op;
        op.kind = k;
        op.x1 = a;
        op.y1 = b;
        op.x2 = c;
        op.y2 = d;
        op.attr = attr;
        op.orientation = orient;
        ops.push_back(op);
        return ops.back();
    }

    bool printer_ = false;
};

} // namespace kerno::test
