// The table of model values inside a figure: the nucleus, the potential's
// shape and its parameters, so that a printed figure documents its calculation.
#pragma once

#include <string>

namespace kerno {

struct Model;
class GralCls;

/** \brief Writes the nucleus, the shape's title and the potential parameters
 *  (two to a row, "####.##") into the box from x1 to x2 and from the top y1
 *  down to y2, in page centimetres. The box becomes g's logical mapping.
 *
 * The layout has six rows, seven for the Woods-Saxon shape; the last row
 * stays empty as a margin. */
void PrintValues(GralCls& g, const Model& model, double x1, double y1, double x2, double y2);

/** How modelSummary writes the nuclide. */
enum class SummaryText {
    Markup, ///< for figures: ^{208}_{82}Pb, the mass number over the proton number
    Plain,  ///< for window titles and file properties: 208Pb, in characters every
            ///< window manager's title font has
};

/** \brief One short line naming what a figure shows: the nuclide, the shape
 *  and its parameters in the order of the parameter dialog, for example
 *  "208Pb, Saxon-Woods 60 / 60 / 10 / 10 / 7.10 / 0.50". Whole values are
 *  written without decimals, others with two. */
std::string modelSummary(const Model& model, SummaryText form);

/** \brief Prints modelSummary (in mark-up) at the page point (x, y) in
 *  centimetres with the given justification and size; leaves g's mapping in
 *  page centimetres. */
void PrintModelLine(GralCls& g, const Model& model, double x, double y, int justification, double size);

} // namespace kerno
