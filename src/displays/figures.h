// The figures of a calculation, by kind: which caption and zoom factor each
// one takes and the one function that draws it on any plotting object, be it
// a graph window's picture, a printer page or an exported file.
//
// Adding a figure: one value in FigureKind and one row in the table of
// figures.cpp (kind, command-line name, caption entry, zoom index, drawing
// function); the main window's command table gives it its menu item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerno {

struct Model;
struct Results;
struct GraCascade;
class GralCls;
class Surface;

/** The graph windows of the program. Search is the search display, drawn
 *  while the calculation runs rather than from its results. */
enum class FigureKind { Levels, Waves, Density, Compare, Search };

/** \brief The figures drawn from a calculation's results (every kind but
 *  Search), in the order of their commands. */
const std::vector<FigureKind>& resultFigures();

/** \brief Caption-table entry of the figure's title (11, 15, 7, 14; 0 for the
 *  comparison with experiment, whose title is no caption-table entry). */
int figureCaptionEntry(FigureKind kind);
/** \brief Index of the figure's zoom factor in ZoomFct (1, 2, 3, 0; the
 *  comparison with experiment, a level diagram too, takes the levels' 1). */
int figureZoomIndex(FigureKind kind);
/** \brief Window caption: the figure's title, then what it shows in
 *  parentheses ("Energy Levels (208Pb, Saxon-Woods 60 / 60 / 10 / 10 / 7.10 / 0.50)"),
 *  so that a window, a copy or a printed page names its nucleus. */
std::string figureCaption(const Model& model, FigureKind kind);
/** \brief The figure's title alone, in the model's language ("Energy Levels"). */
std::string figureTitle(const Model& model, FigureKind kind);
/** \brief The r range (fm) the wave-function and density figures plot: the
 *  model's RExtent times the radius R, but not beyond the end of the solver's
 *  grid gridEnd, where every bound state has been followed (a range up to
 *  1.5 R, as by default, is kept even where the grid ends at the wall R). */
double plottedRange(const Model& model, double R, double gridEnd);

/** \brief Name of the figure on the command line: levels, waves, density,
 *  compare (empty for the search display, which has none). */
std::string_view figureName(FigureKind kind);
/** \brief The figure of a command-line name, if there is one. */
std::optional<FigureKind> figureByName(std::string_view name);

/** \brief Opens the figure of a kind on surface: its caption as the title,
 *  then GralGrStr in landscape at zoom (a window takes the next place of
 *  cascade). Every figure window and exported figure starts here. */
void startFigure(GralCls& g, Surface& surface, const Model& model, FigureKind kind, float zoom,
                 GraCascade& cascade);

/** \brief Whether the figure has a table of plotted values (--data). */
bool figureHasData(FigureKind kind);

/** \brief The plotted values of the figure as CSV text: one header row, then
 *  one row per point of the solver's grid. Empty for a figure without a table. */
std::string figureDataCsv(FigureKind kind, const Model& model, const Results& results);

/** \brief Draws the figure of the calculation in results on g, which must
 *  have been started (GralGrStr) on its surface; nothing for Search.
 *
 * A figure computes everything it draws from model and results: wave
 * functions, potential minima and semiclassical counts are recomputed through
 * the solver's procedures in scratch tables of the figure's own, so the same
 * results draw the same figure whatever ran before. The caller has checked
 * that the results belong to the model (model.ResOK). */
void drawFigure(FigureKind kind, GralCls& g, const Model& model, const Results& results);

} // namespace kerno
