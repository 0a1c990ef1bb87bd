// The table of model values inside a figure: the nucleus, the potential's
// shape and its parameters, so that a printed figure documents its calculation.
#pragma once

namespace kerno {

struct Model;
class GralCls;

/** \brief Writes the nucleus, the shape's title and the potential parameters
 *  (two to a row, "####.##") into the box from x1 to x2 and from the top y1
 *  down to y2, in page centimetres. The box becomes g's logical mapping.
 *
 * The layout has six rows, seven for the Woods-Saxon shape; the last row
 * stays empty as a margin, except that for Woods-Saxon it names the
 * parameter set in force ("Parameter set: Rost"). */
void PrintValues(GralCls& g, const Model& model, double x1, double y1, double x2, double y2);

} // namespace kerno
