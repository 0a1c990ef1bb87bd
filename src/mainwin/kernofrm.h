// The main window of Kerno: menus, the L-shaped tool bar, the calculate
// picture, the model display area and the two bound-energy grids.
#pragma once

#include "mainwin/toolbar.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

class QAction;
class QActionGroup;
class QMenu;
class QScrollArea;
class QTranslator;

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class BoundGrid;
class CalcPicture;
class CalculationRun;
class SearchObserver;
class FigureCommands;
class CorrelationDialog;
class FrmFct;
class HelpFrm;
class InpFrm;
class SearchDisplay;

/** \brief A hot rectangle of the window: left, right, top, bottom. A point is
 *  inside only strictly between the edges; the empty rectangle holds none. */
struct HotRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool contains(const QPoint& p) const { return left < p.x() && p.x() < right && top < p.y() && p.y() < bottom; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    /** The rectangle that a QRect covers: right = left + width, bottom = top + height. */
    static HotRect fromRect(const QRect& r) { return {r.left(), r.left() + r.width(), r.top(), r.top() + r.height()}; }
};

/** \brief The program's main window and start object.
 *
 * It owns no record: the application passes the model, the results store and
 * the solver's work tables by reference and keeps them alive longer than the
 * window. What the window does itself is layout, painting and routing: its
 * menus, tool-bar tiles, hot areas and help key are built from the command
 * table (commandtable.h), which also says when each command may run; the tool
 * bar (ToolBar) places and draws the tiles; a calculation is a CalculationRun,
 * which observes the solver and publishes the results; the figures are opened
 * by FigureCommands.
 *
 * Coordinates: the drawing surface (surface()) is the central widget below the
 * menu bar; hot areas, the model area and the tool bar are in its logical
 * pixels. Everything drawn on it lives in a persistent picture (canvas())
 * that KernoFrmRefresh redraws and the surface only copies to the screen. */
class KernoFrm : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(int helpContext READ helpContext NOTIFY helpContextChanged)

public:
    static constexpr int Margin = 20;       ///< the 300-twip margin
    static constexpr int TileSize = 50;     ///< one tool-bar slot
    static constexpr int HotAreaCount = 11;
    static constexpr int CompareHelpContext = 375; ///< help topic of the comparison with experiment
    /** Help topic of the correlation diagram (its menu entry and dialog). */
    static constexpr int CorrelationHelpContext = 377;
    /** Help topic of the two tables of bound energies (F1 over them). */
    static constexpr int GridsHelpContext = 255;

    KernoFrm(Model& model, Results& results, SolverWork& work, QWidget* parent = nullptr);
    ~KernoFrm() override;

    // Operations that other windows call
    /** Redraws the surface: tiles reset to the state of the model, the grid
     *  headings set up while there are no valid results, the titles of the
     *  result area, the model display (through the hook), the tool bar; then
     *  the grids are placed and shown. */
    void KernoFrmRefresh();
    /** Removes the check mark from the five shape items; PotTypeOld := PotType. */
    void PotMnuUnChk();
    /** Draws tool-bar slots 1 to 7 with the tiles tiles[1..7]. */
    void ViewBar(const std::array<std::int16_t, 8>& tiles);
    /** Draws tile t into slot (1..7) and records the slot's hot area (slot + 4). */
    void View_Bottom(int tile, int slot);

    /** \brief Hook that draws the model display into modelArea at its step of
     *  the refresh (the surface already cleared). It records its panels as hot
     *  areas 1 to 3 with setHotArea(); the refresh empties them before calling. */
    using ModelDisplayHook = std::function<void(QPainter& painter, const QRect& modelArea)>;
    void setModelDisplayHook(ModelDisplayHook hook);
    /** Area of the surface reserved for the model display. */
    QRect modelArea() const;

    /** Sets hot area n (1..3: nucleus, shape, parameters) to rect; other n are
     *  ignored, the tool bar keeps its own areas. */
    void setHotArea(int n, const QRect& rect);
    /** Hot area n (1..11); the empty rectangle for other n. */
    HotRect hotArea(int n) const;
    /** First hot area (1..11) that holds p strictly, 0 when none. */
    int hotAreaAt(const QPoint& p) const;
    /** Help context number of the area under the mouse (0 outside all areas). */
    int helpContext() const { return helpContext_; }
    /** \brief Tooltip of the tool-bar slot under p, in the language in force
     *  (empty outside the tool bar). A figure slot without results says that
     *  it waits for a successful calculation. */
    QString toolTipAt(const QPoint& p) const;
    /** Help context number of area n (1..11). */
    static int areaHelpContext(int n);

    /** The help of the language in force, built into the program:
     *  ":/help/kerno_It" or ":/help/kerno_En". */
    QString helpFile() const { return helpFile_; }
    /** The help window; nullptr until help is first asked for. */
    HelpFrm* helpWindow() const;

    /** Grid 0 (protons) or 1 (neutrons). */
    BoundGrid* grid(int index) const;
    /** Width of the display column (one grid's columns) divided by 23. */
    double columnUnit() const { return unit_; }
    /** Rectangle of the heading over grid index, and of the result area's heading. */
    QRect gridTitleRect(int index) const;
    QRect resultHeadingRect() const;

    QWidget* surface() const { return surface_; }
    /** \brief The smallest surface on which nothing is cut off: the model
     *  display with six parameters, grids wide enough for their entries and
     *  titles, in either language. The window's minimum size holds it and the
     *  menu bar. */
    QSize surfaceMinimumSize() const;
    const QImage& canvas() const { return canvas_; }
    CalcPicture* calculatePicture() const { return image1_; }
    /** The menu item named by its control name (NucMnu, PotMnuImp, GraMnuLev, ...). */
    QAction* menuAction(const QString& name) const;
    QMenu* shapeMenu() const { return potMnu_; }
    /** The value-input dialog of the nucleus and parameter commands. */
    InpFrm* inputDialog() const { return inpFrm_; }
    /** The zoom dialog. */
    FrmFct* zoomDialog() const { return frmFct_; }
    /** The figure commands and their windows. */
    FigureCommands* figures() const { return figures_; }

    Model& model() { return model_; }
    Results& results() { return results_; }
    SolverWork& work() { return work_; }

    /** The search display, which follows trial solutions while SrcShow is on
     *  (nullptr: none); the calculation forwards those hooks to it. Its own
     *  (searchDisplay()) is installed from the start. */
    void setSearchDisplay(SearchObserver* display);
    /** The window's own search display, with its graph window and pauses. */
    SearchDisplay* searchDisplay() const;
    /** The calculation runner, the observer of the solver. */
    CalculationRun* calculation() const { return run_; }
    /** Switches the search display off: SrcShow, the menu's check mark and
     *  tool-bar tile 1 at once; a running search goes on without display. */
    void stopSearchDisplay();

    /** True while a calculation runs. */
    bool calculating() const;
    /** Grids back to their heading row, with the columns of the model in force. */
    void setupGridHeadings();
    /** Enables each command as the command table allows it now: while a
     *  calculation runs only the commands that may run alongside it. */
    void updateCommandStates();

signals:
    /** The texts of a new language were applied to this window; other windows
     *  re-apply their captions from model().Lang. */
    void languageApplied();
    void helpContextChanged(int context);
    /** A calculation ended; ok tells whether the results are valid. */
    void calculationFinished(bool ok);
    /** The window is closing: figure windows release their objects. */
    void closing();

public slots:
    void nucleusCommand();               ///< NucMnu, hot area 1: nucleus dialog
    void shapeCommand(int shape);        ///< PotMnuImp .. PotMnuSxn
    void parametersCommand();            ///< ParMnu, hot area 3: parameter dialog
    void calculateCommand();             ///< CalMnu, Image1
    void searchDisplayCommand();         ///< GraMnuSrc: toggles SrcShow
    void levelsCommand();                ///< GraMnuLev: energy-level diagram
    void wavesCommand();                 ///< GraMnuWav: wave functions
    void densityCommand();               ///< GraMnuDen: density
    /** GraMnuCmp: comparison with experiment; for a nucleus without measured
     *  levels a message names the nuclei that have some. */
    void compareCommand();
    void correlationCommand();           ///< GraMnuCor: correlation diagram (its dialog, then its window)
    void colourCommand();                ///< GraMnuCol: toggles UseCol
    void zoomCommand();                  ///< GraMnuIng: zoom dialog
    void aboutCommand();                 ///< HlpMnuInf
    void helpCommand();                  ///< HlpMnuGui: help at topic 10
    /** Help at a context number (the help key); 0, outside every area, is the
     *  contents (topic 10). A topic the help lacks is reported in a message. */
    void showHelp(int context);
    void languageCommand(int lang);      ///< HlpMnuIta (1), HlpMnuEng (2)
    /** After the default rule refilled the parameters (shape command, or a
     *  nucleus edit that changed A): the figure commands are disabled and the
     *  window is redrawn. */
    void defaultRuleRan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void applyTexts();
    void setFigureCommandsEnabled(bool enabled);
    void calculationEnded(bool ok);
    void layoutSurface();
    void updateMinimumSize();
    void ensureCanvas();
    void paintSurface(QPaintEvent* event);
    void mousePressOnSurface(const QPoint& pos, const QPoint& globalPos);
    void mouseMoveOnSurface(const QPoint& pos);
    void setHelpContext(int context);
    void installQtTranslations();

    Model& model_;
    Results& results_;
    SolverWork& work_;

    QScrollArea* scroller_ = nullptr;
    QWidget* surface_ = nullptr;
    CalcPicture* image1_ = nullptr;
    std::array<BoundGrid*, 2> grids_{};
    QImage canvas_;
    ToolBar toolBar_{Margin};

    std::array<HotRect, HotAreaCount + 1> hotAreas_{}; // entries 1..11
    int helpContext_ = 0;
    QString helpFile_;
    double unit_ = 1.0;
    QRect resultArea_;
    std::array<QRect, 2> gridRects_{};
    std::array<QRect, 2> titleRects_{};
    QRect headingRect_;

    ModelDisplayHook modelDisplayHook_;
    CalculationRun* run_ = nullptr;
    InpFrm* inpFrm_ = nullptr;
    FrmFct* frmFct_ = nullptr;
    FigureCommands* figures_ = nullptr;
    CorrelationDialog* correlationDialog_ = nullptr;
    QPointer<HelpFrm> helpFrm_; // a window of its own, deleted with this one

    QMenu* potMnu_ = nullptr;
    QMenu* graMnu_ = nullptr;
    QMenu* hlpMnu_ = nullptr;
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    std::array<QAction*, 6> shapeActions_{};
    bool figuresEnabled_ = false; ///< the figure items, as the last calculation or default rule left them

    QTranslator* qtTranslator_ = nullptr;
    bool qtTranslatorInstalled_ = false;
};

} // namespace kerno
