// The graph window: a top-level window whose whole client area shows the
// persistent picture of one figure. A click offers Continue, Exit, Copy and
// Print; copy and print always take this window's own picture.
#pragma once

#include "displays/figures.h"
#include "graphics/gralcls.h"
#include "graphics/surfacerecorder.h"
#include "platform/platformsetup.h"
#include "platform/windowsurface.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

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
 * again on the printer page, as vectors filling the page. A figure opens with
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
    /** Acts on a button of the choice: 1 nothing, 2 hide and return to the
     *  main window, 3 copy the picture, 4 print it. */
    void applyChoice(int button);
    /** Puts this window's picture on the clipboard. */
    void copyPicture();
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

private:
    const Model& model_;
    QPointer<QWidget> mainWindow_;
    WindowSurface surface_;
    SurfaceRecorder recorder_{surface_};
    GralCls gral_;
    QPrinter* printer_ = nullptr;
    bool pressed_ = false;
};

} // namespace kerno
