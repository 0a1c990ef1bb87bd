// The surface of a graph window: a persistent picture that the window paints,
// with as many pixels as the screen shows (device pixel ratio), so figures stay
// sharp on high-density screens.
#pragma once

#include "platform/qtsurface.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace kerno {

/** \brief A graph window's persistent picture.
 *
 * Two pictures are kept: the one shown, drawn with antialiasing, and an exact
 * twin drawn without it, whose colours are never blended; flood fills find
 * their border colour on the twin and paint both. The window (optional) gets
 * the caption, the geometry, show / hide and the repaints; without one the
 * surface is a plain picture (for tests and off-screen figures). */
class WindowSurface : public QtSurface {
public:
    /** window: the widget that shows the picture, or nullptr. ratio: device
     *  pixels per logical pixel, 0 to take the window's (or 1 without one). */
    explicit WindowSurface(QWidget* window = nullptr, double ratio = 0.0);

    bool isPrinter() const override { return false; }
    void processPendingEvents() override;

    void setCaption(const std::string& caption) override;
    TwipsSize frameSizeTwips() const override;
    TwipsSize screenSizeTwips() const override;
    void placeWindow(double leftTwips, double topTwips, double clientWidthTwips,
                     double clientHeightTwips) override;
    void show() override;
    void hide() override;
    void refresh() override;
    TwipsSize pictureSizeTwips() const override;

    bool floodFill(std::int32_t px, std::int32_t py, Rgb border) override;
    void clear() override;

    /** The picture as shown (device pixels; devicePixelRatio() tells how many per
     *  logical pixel). */
    const QImage& picture() const { return picture_; }
    /** The exact twin, drawn without antialiasing. */
    const QImage& exactPicture() const { return exact_; }
    /** The picture tagged with its device pixel ratio, as the clipboard and
     *  painters want it. */
    QImage taggedPicture() const;
    double devicePixelRatio() const { return ratio_; }
    /** Size of the picture in logical pixels. */
    QSize logicalSize() const { return logical_; }
    /** Twips per logical pixel of the screen. */
    double twipsPerPixel() const;
    /** Pixels per logical inch: the screen's, or a fixed value for pictures
     *  that must not depend on the screen (exported figures); 0 restores the
     *  screen's. */
    void setLogicalDpi(double dpi);
    double logicalDpi() const;
    /** Allocates a blank picture of the given logical size (no window needed). */
    void resizePicture(QSize logical);

protected:
    QRectF drawingRect() const override;
    double penPixels() const override { return ratio_; }
    double pixelsPerPoint() const override;
    const QPaintDevice* measuringDevice() const override { return &picture_; }
    double patternScale() const override { return ratio_; }
    void paint(const std::function<void(QPainter&, bool exact)>& op) override;

private:
    QPointer<QWidget> window_;
    double ratio_ = 1.0;
    double fixedDpi_ = 0.0;
    QSize logical_;
    QImage picture_;
    QImage exact_;
};

} // namespace kerno
