#include "displays/figures.h"

#include "displays/densityplot.h"
#include "displays/levelplot.h"
#include "displays/valueprint.h"
#include "displays/waveplot.h"
#include "model/model.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kerno {

namespace {

struct FigureEntry {
    FigureKind kind;
    std::string_view name;
    int caption;
    int zoom;
};

constexpr std::array<FigureEntry, 3> kFigures{{
    {FigureKind::Levels, "levels", 11, 1},
    {FigureKind::Waves, "waves", 15, 2},
    {FigureKind::Density, "density", 7, 3},
}};

const FigureEntry& entry(FigureKind kind)
{
    for (const FigureEntry& e : kFigures)
        if (e.kind == kind)
            return e;
    return kFigures[0];
}

} // namespace

int figureCaptionEntry(FigureKind kind) { return entry(kind).caption; }

int figureZoomIndex(FigureKind kind) { return entry(kind).zoom; }

std::string_view figureName(FigureKind kind) { return entry(kind).name; }

std::vector<FigureKind> figureKinds()
{
    std::vector<FigureKind> kinds;
    for (const FigureEntry& e : kFigures)
        kinds.push_back(e.kind);
    return kinds;
}

std::optional<FigureKind> figureByName(std::string_view name)
{
    for (const FigureEntry& e : kFigures)
        if (e.name == name)
            return e.kind;
    return std::nullopt;
}

std::string figureCaption(const Model& model, FigureKind kind)
{
    return model.CapTxt[std::size_t(figureCaptionEntry(kind))] + " (" + modelSummary(model, SummaryText::Plain) + ")";
}

double plottedRange(const Model& model, double R, double gridEnd)
{
    const float f = std::isfinite(model.RExtent)
                        ? std::clamp(model.RExtent, Model::kRExtentMin, Model::kRExtentMax)
                        : 1.5f;
    const double wanted = double(f) * R;
    return std::min(wanted, std::max(gridEnd, 1.5 * R));
}

bool figureHasData(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Levels:
        return false;
    case FigureKind::Waves:
    case FigureKind::Density:
        return true;
    }
    return false;
}

std::string figureDataCsv(FigureKind kind, const Model& model, const Results& results, SolverWork& work)
{
    switch (kind) {
    case FigureKind::Levels:
        break;
    case FigureKind::Waves:
        return waveDataCsv(model, results, work);
    case FigureKind::Density:
        return densityCsv(computeDensities(model, results, work));
    }
    return {};
}

void drawFigure(FigureKind kind, GralCls& g, const Model& model, const Results& results, SolverWork& work)
{
    switch (kind) {
    case FigureKind::Levels:
        PlotLevels(g, model, results, work);
        break;
    case FigureKind::Waves:
        PlotWaves(g, model, results, work);
        break;
    case FigureKind::Density:
        PlotDensity(g, model, results, work);
        break;
    }
}

} // namespace kerno
