// The graph window: a top-level window whose client area shows the picture
// of one figure, enlarged or reduced with the window. A click offers
// Continue, Exit, Copy and Print; Ctrl+C, Ctrl+P and the context menu copy,
// print and close; copy and print always take this window's own figure.
#pragma once

#include "displays/figures.h"
#include "graphics/gralcls.h"
#include "graphics/surfacerecorder.h"
#include "platform/platformsetup.h"
#include "platform/windowsurface.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QPagedPaintDevice;
class QPrinter;

namespace kerno {

struct Model;

/** \brief Graph window of one figure.
 *
 * The window owns its plotting object, its picture and the drawing that made
 * the picture, so whatever changes after the figure was drawn (language,
 * shape, a newer figure of the same kind) each window copies and prints
 * exactly what it shows. Copy takes the picture; Print draws the kept drawing
 * again on the printer page, as vectors filling the page. When the window is
 * resized or maximised, the kept drawing is drawn again at the size that
 * fills it (the same layout, proportions kept), and Copy takes the figure at
 * that size; the zoom factor only sets the size a window opens at. A figure
 * opens with
 * \code
 *   auto* frm = new GralFrm(model, &mainWindow);   // deleted when closed
 *   GralCls& g = frm->startFigure(FigureKind::Levels, cascade);
 *   drawFigure(FigureKind::Levels, g, model, results); g.GralRefresh();
 * \endcode
 * Keep the window in a QPointer: closing it deletes it. */
class GralFrm : public QWidget {
    Q_OBJECT
public:
    /** The buttons of the click choice, numbered as MsgShow returns them. */
    enum Choice { Continue = 1, Exit = 2, Copy = 3, Print = 4 };

    /** model: read for the language of the choice; mainWindow: the window
     *  activated on Exit, also the owner that deletes this one at the end. */
    explicit GralFrm(const Model& model, QWidget* mainWindow = nullptr);
    /** A window that the main window does not own (childOfMainWindow false):
     *  not blocked by a question that blocks the main window only; its owner
     *  deletes it. */
    GralFrm(const Model& model, QWidget* mainWindow, bool childOfMainWindow);

    /** The figure's plotting object, drawing on this window. */
    GralCls& gral() { return gral_; }
    /** The window's picture. */
    WindowSurface& surface() { return surface_; }
    const WindowSurface& surface() const { return surface_; }

    /** Sets the figure's title and starts it on this window (GralGrStr):
     *  size, place in the cascade, caption, blank page, shown. */
    GralCls& startFigure(const std::string& title, std::string_view orientation, float size,
                         GraCascade& cascade);
    /** Starts the figure of a kind: its caption and its zoom factor from the
     *  model, landscape. */
    GralCls& startFigure(FigureKind kind, GraCascade& cascade);

    /** Title of the choice window: the caption up to its first "(" (the blank
     *  before it stays); a caption without "(" whole. */
    static QString choiceTitle(const QString& caption);
    /** The four button captions in the current language. */
    QStringList choiceCaptions() const;

    /** Asks the user through the message window; returns the button (1..4). */
    int askChoice();
    /** Acts on a button of the choice: 1 nothing, 2 close the window (it is
     *  released) and return to the main window, 3 copy the picture, 4 print
     *  it. */
    void applyChoice(int button);
    /** Puts the figure on the clipboard at the size the window shows it. */
    void copyPicture();
    /** The figure as the window shows it: the picture drawn at the window's
     *  size, or the window's own picture while the window has its size. */
    QImage shownPicture();
    /** Where the figure lies in the window, in logical pixels. */
    QRectF shownRect() const;
    /** Prints this window's figure through the print dialog; a printer that
     *  cannot print is reported in the message window. */
    PrintOutcome printPicture();
    /** Prints this window's figure on page (no dialog), which the caller has
     *  set to the figure's orientation: drawn again as vectors, filling the
     *  page within equal margins. False when the page could not be painted. */
    bool printOn(QPagedPaintDevice& page);
    /** Draws this window's figure again, as it was drawn, on target (a
     *  surface of the same pixel size as the picture). */
    void drawAgain(Surface& target) const { recorder_.replay(target); }
    /** A printer that keeps the user's choices between prints (owned by the
     *  caller; nullptr for a fresh one each time). */
    void setPrinter(QPrinter* printer) { printer_ = printer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /** Scale from the figure's picture to the window. */
    double shownScale() const;
    /** Brings the picture at the window's size up to date with the drawing. */
    void updateShown();
    /** A click arriving this soon after the window opened belongs to the
     *  double click that opened it. */
    bool justOpened() const;

    const Model& model_;
    QPointer<QWidget> mainWindow_;
    WindowSurface surface_;
    SurfaceRecorder recorder_{surface_};
    GralCls gral_;
    QPrinter* printer_ = nullptr;
    bool pressed_ = false;
    QElapsedTimer opened_;
    // the figure drawn again at the window's size, and what it holds
    std::unique_ptr<WindowSurface> shown_;
    double shownScale_ = 0.0;
    std::uint64_t shownEpoch_ = 0;
    std::size_t shownOps_ = 0;
};

} // namespace kerno
