// A graph window's figure drawn straight onto a page (a PDF file or a
// printer) in vector form: the page shows what the window's picture shows,
// enlarged to fill the page, and sharp at any magnification.
#pragma once

#include "platform/qtsurface.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSize>

#include <memory>

namespace kerno {

/** \brief Where a picture goes on paper: as large as fits inside margin
 *  (twips) on every side, proportions kept, centred on the paper. */
TwipsRect fillPage(TwipsSize picture, TwipsSize paper, double marginTwips);

/** \brief Window-like surface on a paged device.
 *
 * To the plotting class it is a window (GralGrStr sizes its picture from the
 * zoom factor), with 96 pixels per inch, so pens, text and pixel snapping
 * match a window's picture at the same zoom. Placing the "window" places the
 * picture on the page: centred, as large as the paper allows with the same
 * margin (1 cm, or more where the printer needs it) on every side, the
 * picture's proportions kept. Lines, text and fills scale with it. Lines and
 * text go to the page as vectors; a flood fill is
 * found on an exact raster twin of everything drawn and painted on the page as
 * the filled region's outline of rectangles. */
class PaperSurface : public QtSurface {
public:
    /** device: the page (its layout gives paper and margins); twinRatio: twin
     *  pixels per figure pixel, the precision of flood-filled regions. */
    explicit PaperSurface(QPagedPaintDevice& device, int twinRatio = 4);
    ~PaperSurface() override;

    bool isPrinter() const override { return false; }
    TwipsSize screenSizeTwips() const override;
    void placeWindow(double leftTwips, double topTwips, double clientWidthTwips,
                     double clientHeightTwips) override;
    TwipsSize pictureSizeTwips() const override;
    /** Places a picture of the given size in figure pixels, as placeWindow
     *  does for a client area in twips (for drawing a window's figure again). */
    void placePicture(QSize logical);
    PixelSize pixelSize() const override;
    bool floodFill(std::int32_t px, std::int32_t py, Rgb border) override;
    void clear() override;

    /** Ends the page; false when the device could not be painted on. */
    bool finish();
    /** The twin of what was drawn (for tests). */
    const QImage& twin() const { return twin_; }
    /** Where the picture lies on the page, in device pixels. */
    QRectF placedRect() const { return rect_; }

    /** Figure pixels per inch. */
    static constexpr double kPixelsPerInch = 96.0;

protected:
    QRectF drawingRect() const override { return rect_; }
    double penPixels() const override;
    double pixelsPerPoint() const override;
    const QPaintDevice* measuringDevice() const override { return &device_; }
    void paint(const std::function<void(QPainter&, bool exact)>& op) override;

private:
    bool begin();
    double devicePerPixel() const;

    QPagedPaintDevice& device_;
    int twinRatio_ = 4;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
    QSize logical_{1, 1};
    TwipsSize picture_{};
    QRectF rect_{0, 0, 1, 1};
    QImage twin_;
};

} // namespace kerno
