// A sample figure that exercises the plotting library: axes with labels and
// titles, clipped curves, boxes, flood-filled areas, markers, marked-up,
// rotated and vector-font text. Drawn by the sample program and by the
// graph-window test.
#pragma once

#include <string>

namespace kerno {

class GralCls;

/** \brief Draws the sample figure on a figure that GralGrStr has started. */
void drawSampleFigure(GralCls& g);

/** \brief Colour of the filled wave-function lobe's outline. */
constexpr int kSampleLobeBorder = 0x0C3F78; // RGB(120, 63, 12)

} // namespace kerno
