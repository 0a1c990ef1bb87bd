/*
 * Maps each FigureKind to one row of kFigures and answers every per-figure question from that row:
 * caption entry, zoom index, command-line name, drawing function and data table. Every lookup goes
 * through entry, which scans the table in order. resultFigures keeps the kinds that have a drawing
 * function, in table order, built once. Titles come from the model's caption table, except for
 * Compare, which takes a fixed text. Captions add the model summary in parentheses.
 */
#include "displays/figures.h"

#include "displays/compareplot.h"
#include "displays/densityplot.h"
#include "displays/levelplot.h"
#include "displays/valueprint.h"
#include "displays/waveplot.h"
#include "graphics/gralcls.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/comparison.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kerno {

namespace {

using DrawFn = void (*)(GralCls&, const Model&, const Results&);
using DataFn = std::string (*)(const Model&, const Results&);

// Adapts computeDensities and densityCsv to the DataFn signature, so that the table can hold a
// plain function pointer; compareData does the same for the comparison with experiment.
std::string densityData(const Model& model, const Results& results)
{
    return densityCsv(computeDensities(model, results));
}

std::string compareData(const Model& model, const Results& results)
{
    return comparisonCsv(compareWithExperiment(model, results));
}

struct FigureEntry {
    FigureKind kind;
    std::string_view name; ///< on the command line; empty: none
    int caption;           ///< CapTxt entry of the title
    int zoom;              ///< ZoomFct index
    DrawFn draw;           ///< from the results; nullptr: drawn otherwise
    DataFn data;           ///< the --data table; nullptr: none
};

// Row order fixes the order of resultFigures. Compare's caption 0 is never read, because
// figureTitle takes its title from the text table. Search has no name, drawing or data, so
// figureByName, drawFigure and figureDataCsv all pass it by.
constexpr std::array<FigureEntry, 5> kFigures{{
    {FigureKind::Levels, "levels", 11, 1, &PlotLevels, nullptr},
    {FigureKind::Waves, "waves", 15, 2, &PlotWaves, &waveDataCsv},
    {FigureKind::Density, "density", 7, 3, &PlotDensity, &densityData},
    {FigureKind::Compare, "compare", 0, 1, &PlotCompare, &compareData},
    {FigureKind::Search, "", 14, 0, nullptr, nullptr},
}};

const FigureEntry& entry(FigureKind kind)
{
    for (const FigureEntry& e : kFigures)
        if (e.kind == kind)
            return e;
    // Reached only for a kind with no row; it falls back to the Levels row instead of failing.
    return kFigures[0];
}

} // namespace

const std::vector<FigureKind>& resultFigures()
{
    // Built on the first call and reused; with the table above it holds Levels, Waves, Density and
    // Compare.
    static const std::vector<FigureKind> kinds = [] {
        std::vector<FigureKind> v;
        for (const FigureEntry& e : kFigures)
            if (e.draw)
                v.push_back(e.kind);
        return v;
    }();
    return kinds;
}

int figureCaptionEntry(FigureKind kind) { return entry(kind).caption; }

int figureZoomIndex(FigureKind kind) { return entry(kind).zoom; }

std::string_view figureName(FigureKind kind) { return entry(kind).name; }

std::optional<FigureKind> figureByName(std::string_view name)
{
    for (const FigureEntry& e : kFigures)
        if (!e.name.empty() && e.name == name)
            return e.kind;
    return std::nullopt;
}

std::string figureTitle(const Model& model, FigureKind kind)
{
    return kind == FigureKind::Compare ? text(Txt::CompareTitle, model.Lang)
                                       : model.CapTxt[std::size_t(figureCaptionEntry(kind))];
}

std::string figureCaption(const Model& model, FigureKind kind)
{
    return figureTitle(model, kind) + " (" + modelSummary(model, SummaryText::Plain) + ")";
}

double plottedRange(const Model& model, double R, double gridEnd)
{
    // A non-finite RExtent falls back to 1.5; a finite one is clamped to the model's limits.
    const float f = std::isfinite(model.RExtent)
                        ? std::clamp(model.RExtent, Model::kRExtentMin, Model::kRExtentMax)
                        : 1.5f;
    const double wanted = double(f) * R;
    // The wanted range is cut at the grid end, but never below 1.5 R. Example: R = 7, RExtent 2
    // and gridEnd 7 give wanted 14 and a cap of max(7, 10.5) = 10.5, so 10.5 fm is plotted.
    return std::min(wanted, std::max(gridEnd, 1.5 * R));
}

void startFigure(GralCls& g, Surface& surface, const Model& model, FigureKind kind, float zoom,
                 GraCascade& cascade)
{
    g.GralTitle = figureCaption(model, kind);
    g.GralGrStr(surface, "landscape", zoom, cascade);
}

bool figureHasData(FigureKind kind) { return entry(kind).data != nullptr; }

std::string figureDataCsv(FigureKind kind, const Model& model, const Results& results)
{
    const DataFn data = entry(kind).data;
    // A figure without a table yields an empty string, in step with figureHasData.
    return data ? data(model, results) : std::string();
}

void drawFigure(FigureKind kind, GralCls& g, const Model& model, const Results& results)
{
    if (const DrawFn draw = entry(kind).draw)
        draw(g, model, results);
}

} // namespace kerno
