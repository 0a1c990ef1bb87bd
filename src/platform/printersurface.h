// The printer as a figure's surface: a QPrinter (a real printer or a PDF
// file) whose page is begun on the first drawing and sent by endDoc.
#pragma once

#include "platform/qtsurface.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

namespace kerno {

/** \brief Surface on a QPrinter. The paper's origin is its top-left corner
 *  (full-page mode); the page of a figure covers the printable area. */
class PrinterSurface : public QtSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    bool isPrinter() const override { return true; }
    int orientation() const override;
    void setOrientation(int orient) override;
    void setPrintQuality(int dpi) override;
    TwipsSize paperSizeTwips() const override;
    TwipsRect printableRectTwips() const override;
    bool paintPicture(const Surface& source, const TwipsRect& rect) override;
    bool endDoc() override;
    void clear() override {}

    QPrinter& printer() { return printer_; }
    /** True while a page is being drawn. */
    bool active() const { return painter_ && painter_->isActive(); }

protected:
    QRectF drawingRect() const override;
    double penPixels() const override;
    double pixelsPerPoint() const override;
    const QPaintDevice* measuringDevice() const override { return &printer_; }
    void paint(const std::function<void(QPainter&, bool exact)>& op) override;

private:
    bool begin();

    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    int quality_ = 300;
};

} // namespace kerno
