// kerno-bench: the time of a whole calculation (both kinds) for the default
// parameters of each shape, of drawing each figure, and of the program's start:
// the main window built and shown up to its first paint. Select with
// --benchmark_filter, report with --benchmark_format=json; medians with
// --benchmark_repetitions=N. Windows and figures use the offscreen platform
// unless QT_QPA_PLATFORM names another.
#include "bench/figurebench.h"
#include "mainwin/kernofrm.h"
#include "platform/windowfont.h"
#include "model/commands.h"
#include "model/model.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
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

/** Notes the first paint of the window's drawing surface. */
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

/** Builds the main window with its records, shows it and waits for its
 *  surface's first paint; false when no paint came within ten seconds. */
bool startMainWindow(std::unique_ptr<KernoFrm>& window, Model& model, Results& results, SolverWork& work)
{
    FirstPaint paint;
    window = std::make_unique<KernoFrm>(model, results, work);
    window->surface()->installEventFilter(&paint);
    window->show();
    QElapsedTimer limit;
    limit.start();
    while (!paint.painted && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window->surface()->removeEventFilter(&paint);
    return paint.painted;
}

void startBenchmark(benchmark::State& state)
{
    // The first window of the process also loads the fonts and the tile
    // pictures' caches: reported apart, in real time.
    static double firstMs = -1.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto model = std::make_unique<Model>();
        auto results = std::make_unique<Results>();
        auto work = std::make_unique<SolverWork>();
        std::unique_ptr<KernoFrm> window;
        const bool painted = startMainWindow(window, *model, *results, *work);
        if (firstMs < 0)
            firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        if (!painted) {
            state.SkipWithError("the main window was not painted");
            break;
        }
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_window_ms"] = firstMs;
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
    for (const Case& c : kCases) {
        const std::string name = std::string("BoundSearch/") + c.nucleus + "/" + c.shapeName;
        benchmark::RegisterBenchmark(name.c_str(), searchBenchmark, c.Z, c.N, c.shape)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("Start/MainWindow", startBenchmark)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    (void)windowFont(); // Arial is Liberation Sans, as in the program
    kerno::bench::registerFigureBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
