// The figures of a calculation, by kind: which caption and zoom factor each
// one takes and the one function that draws it on any plotting object, be it
// a graph window's picture, a printer page or an exported file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class GralCls;

/** The figure commands of the main window. */
enum class FigureKind { Levels, Waves, Density };

/** \brief Caption-table entry of the figure's title (11, 15, 7). */
int figureCaptionEntry(FigureKind kind);
/** \brief Index of the figure's zoom factor in ZoomFct (1, 2, 3). */
int figureZoomIndex(FigureKind kind);
/** \brief Window caption: the figure's title, then what it shows in
 *  parentheses ("Energy Levels (208Pb, Saxon-Woods 60 / 60 / 10 / 10 / 7.10 / 0.50)"),
 *  so that a window, a copy or a printed page names its nucleus. */
std::string figureCaption(const Model& model, FigureKind kind);
/** \brief The r range (fm) the wave-function and density figures plot: the
 *  model's RExtent times the radius R, but not beyond the end of the solver's
 *  grid gridEnd, where every bound state has been followed (a range up to
 *  1.5 R, as by default, is kept even where the grid ends at the wall R). */
double plottedRange(const Model& model, double R, double gridEnd);

/** \brief Name of the figure on the command line: levels, waves, density. */
std::string_view figureName(FigureKind kind);
/** \brief Every figure kind, in the order of the menu (for lists of figures
 *  that follow the table, such as the web page's tabs). */
std::vector<FigureKind> figureKinds();
/** \brief The figure of a command-line name, if there is one. */
std::optional<FigureKind> figureByName(std::string_view name);

/** \brief Whether the figure has a table of plotted values (--data). */
bool figureHasData(FigureKind kind);

/** \brief The plotted values of the figure as CSV text: one header row, then
 *  one row per point of the solver's grid. Empty for a figure without a table. */
std::string figureDataCsv(FigureKind kind, const Model& model, const Results& results, SolverWork& work);

/** \brief Draws the figure of the calculation in results on g, which must
 *  have been started (GralGrStr) on its surface.
 *
 * The figures recompute wave functions and semiclassical counts in work (its
 * tables are overwritten, the results never); the caller has checked that the
 * results belong to the model (model.ResOK). */
void drawFigure(FigureKind kind, GralCls& g, const Model& model, const Results& results, SolverWork& work);

} // namespace kerno
