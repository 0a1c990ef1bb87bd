// A figure drawn on the recording surface, as text: the drawing calls of a
// graph window's figure, to compare between builds (desktop and web).
#pragma once

#include "displays/figures.h"
#include "graphics/gralcls.h"
#include "model/model.h"
#include "recordingsurface.h"
#include "recordtext.h"

#include <string>

namespace kerno::test {

/** \brief Records the figure of the calculation (model.ResOK must hold) as
 *  the graph window starts and draws it at the given zoom factor. */
inline std::string recordFigure(FigureKind kind, const Model& model, const Results& results, float zoom)
{
    RecordingSurface surface;
    GralCls g;
    GraCascade cascade;
    g.GralTitle = figureCaption(model, kind);
    g.GralGrStr(surface, "landscape", zoom, cascade);
    drawFigure(kind, g, model, results);
    return "caption " + surface.caption + "\n" + recordText(surface.ops);
}

} // namespace kerno::test
