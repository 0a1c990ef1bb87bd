// A surface that passes every operation on to another one and keeps the
// drawing it passed on, so that a finished figure can be drawn again on a
// printer page as vectors, exactly as the window shows it.
#pragma once

#include "graphics/surface.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kerno {

/** \brief Forwarding surface that keeps the figure's drawing.
 *
 * Everything a plotting object does reaches the inner surface unchanged;
 * the drawing operations (with the attributes in force when they ran) and the
 * page are kept. Clearing the surface forgets what was kept, as it erases
 * what was drawn. replay() draws the kept operations again on another
 * surface, of any pixel size: a flood fill's seed pixel is carried over to
 * the same place of the target's pixel grid. */
class SurfaceRecorder : public Surface {
public:
    explicit SurfaceRecorder(Surface& inner) : inner_(inner) {}

    /** Draws what was kept on target: the page, then every operation with
     *  its attributes. target's own attributes are left as the last one set. */
    void replay(Surface& target) const { replay(target, 0); }
    /** Draws the operations kept from the first-th on (0: the page too), for
     *  a target that already shows the ones before. */
    void replay(Surface& target, std::size_t first) const;
    /** Number of drawing operations kept. */
    std::size_t size() const { return ops_.size(); }
    /** Changes whenever the kept drawing is forgotten or its page changes
     *  (a copy made of it must then be made again). */
    std::uint64_t epoch() const { return epoch_; }

    bool isPrinter() const override { return inner_.isPrinter(); }
    void processPendingEvents() override { inner_.processPendingEvents(); }
    void setCaption(const std::string& caption) override { inner_.setCaption(caption); }
    TwipsSize frameSizeTwips() const override { return inner_.frameSizeTwips(); }
    TwipsSize screenSizeTwips() const override { return inner_.screenSizeTwips(); }
    void placeWindow(double l, double t, double w, double h) override;
    void show() override { inner_.show(); }
    void hide() override { inner_.hide(); }
    void refresh() override { inner_.refresh(); }
    TwipsSize pictureSizeTwips() const override { return inner_.pictureSizeTwips(); }
    int orientation() const override { return inner_.orientation(); }
    void setOrientation(int orient) override { inner_.setOrientation(orient); }
    void setPrintQuality(int dpi) override { inner_.setPrintQuality(dpi); }
    TwipsSize paperSizeTwips() const override { return inner_.paperSizeTwips(); }
    TwipsRect printableRectTwips() const override { return inner_.printableRectTwips(); }
    bool paintPicture(const Surface& source, const TwipsRect& rect) override;
    bool endDoc() override { return inner_.endDoc(); }
    PixelSize pixelSize() const override { return inner_.pixelSize(); }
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

private:
    using Op = std::function<void(Surface&)>;
    /** Runs op on the inner surface now and keeps it with the attributes. */
    void run(Op op);

    Surface& inner_;
    struct Kept {
        SurfaceAttributes attr;
        Op op;
    };
    std::vector<Kept> ops_;
    std::uint64_t epoch_ = 0;
    double pageW_ = 0;
    double pageH_ = 0;
};

} // namespace kerno
