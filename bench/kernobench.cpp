// kerno-bench: the time of a whole calculation (both kinds) for the default
// parameters of each shape, and of drawing each figure. Select with --benchmark_filter, report with
// --benchmark_format=json; medians with --benchmark_repetitions=N.
#include "bench/figurebench.h"
#include "model/commands.h"
#include "model/model.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <string>

namespace {

using namespace kerno;

void searchBenchmark(benchmark::State& state, int Z, int N, std::int16_t shape)
{
    Model model;
    applyNucleus(model, Z, N);
    if (shape != model.PotType)
        selectShape(model, shape);
    Results results;
    SolverWork work;
    int states = 0;
    for (auto _ : state) {
        const SearchOutcome out = BoundSearch(model, results, work);
        if (!out.ok) {
            state.SkipWithError(out.text.text.c_str());
            break;
        }
        states = results.NStates[1] + results.NStates[2];
        benchmark::DoNotOptimize(results.EBound.data());
    }
    state.counters["states"] = states;
}

struct Case {
    const char* nucleus;
    int Z, N;
    std::int16_t shape;
    const char* shapeName;
};

constexpr Case kCases[] = {
    {"Ca40", 20, 20, Shape::WoodsSaxon, "WoodsSaxon"},
    {"Pb208", 82, 126, Shape::WoodsSaxon, "WoodsSaxon"},
    {"Pb208", 82, 126, Shape::InfiniteWell, "InfiniteWell"},
    {"Pb208", 82, 126, Shape::FiniteWell, "FiniteWell"},
    {"Pb208", 82, 126, Shape::Oscillator, "Oscillator"},
    {"Pb208", 82, 126, Shape::TruncatedOscillator, "TruncatedOscillator"},
};

} // namespace

int main(int argc, char** argv)
{
    // the figures draw on offscreen pictures: no display is needed
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    kerno::bench::registerFigureBenchmarks();
    for (const Case& c : kCases) {
        const std::string name = std::string("BoundSearch/") + c.nucleus + "/" + c.shapeName;
        benchmark::RegisterBenchmark(name.c_str(), searchBenchmark, c.Z, c.N, c.shape)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
