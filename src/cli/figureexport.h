// Figures of a calculation written to files: a PNG picture of the graph
// window's page at a fixed resolution, or a landscape A4 PDF page with the
// figure in vector form, placed as printing places the window's picture.
#pragma once

#include "displays/figures.h"

#include <string>

namespace kerno {

struct Model;
struct Results;
class SolverWork;

/** File formats of an exported figure. */
enum class ExportFormat { Png, Pdf };

/** \brief The format of a file name by its extension (.png, .pdf, any case);
 *  false for any other. */
bool exportFormatOf(const std::string& path, ExportFormat& format);

/** \brief How an export ended: ok, or the reason it wrote nothing. */
struct ExportOutcome {
    bool ok = false;
    std::string error;
    std::string detail; ///< the system's reason a file could not be written, if it gave one
};

/** \brief Draws the figure of the calculation (model.ResOK must hold) and
 *  writes it to path, all or nothing: a file that cannot be written leaves no
 *  partial file behind.
 *
 * zoom: the zoom factor the window would use. scale: PNG pixels per pixel of
 * a window at 96 dots per inch (the PDF is vector and ignores it). */
ExportOutcome exportFigure(FigureKind kind, const Model& model, const Results& results, SolverWork& work,
                           const std::string& path, float zoom, double scale);

} // namespace kerno
