// Time of drawing each figure onto an offscreen window picture, as the graph
// window draws it after the figure command.
#include "bench/figurebench.h"

#include "displays/figures.h"
#include "displays/correlationplot.h"
#include "displays/gralfrm.h"
#include "displays/searchplot.h"

#include "graphics/gralcls.h"
#include "model/commands.h"
#include "model/model.h"
#include "platform/platformsetup.h"
#include "platform/windowsurface.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <string>

namespace kerno::bench {

// Timing covers only the drawing: the nucleus is calculated once before the loop, and a failed
// calculation marks the benchmark as skipped with the solver's message instead of timing anything.
void figureBenchmark(benchmark::State& state, FigureKind kind, int Z, int N, float zoom, bool colour)
{
    Model model;
    applyNucleus(model, Z, N);
    model.UseCol = colour;
    Results results;
    SolverWork work;
    const SearchOutcome out = BoundSearch(model, results, work);
    if (!out.ok) {
        state.SkipWithError(out.text.text.c_str());
        return;
    }
    // Each iteration builds a new surface (scale 1.0, 96 logical dpi) and a new GralCls, so
    // setting up the landscape page is timed together with the figure.
    for (auto _ : state) {
        WindowSurface surface(nullptr, 1.0);
        surface.setLogicalDpi(96.0);
        GralCls g;
        GraCascade cascade;
        g.GralTitle = figureCaption(model, kind);
        g.GralGrStr(surface, "landscape", zoom, cascade);
        drawFigure(kind, g, model, results);
        // Reading the picture's pixel pointer makes the drawing an observable result, so the
        // optimiser cannot drop it.
        benchmark::DoNotOptimize(surface.picture().constBits());
    }
}

// Unlike figureBenchmark, the whole BoundSearch runs inside the loop, with the search display
// observing it, so calculation and live drawing are timed together.
void searchDisplayBenchmark(benchmark::State& state, int Z, int N, bool colour)
{
    Model model;
    applyNucleus(model, Z, N);
    model.UseCol = colour;
    Results results;
    SolverWork work;
    int trials = 0;
    for (auto _ : state) {
        WindowSurface surface(nullptr, 1.0);
        surface.setLogicalDpi(96.0);
        GralCls g;
        GraCascade cascade;
        g.GralTitle = figureCaption(model, FigureKind::Search);
        // The zoom is the model's first zoom factor, not a parameter of the benchmark.
        g.GralGrStr(surface, "landscape", model.ZoomFct[0], cascade);
        SearchPlotObserver display(g, model);
        // SrcShow is set on every iteration before the search, so each run draws its trials.
        model.SrcShow = true;
        const SearchOutcome out = BoundSearch(model, results, work, &display);
        if (!out.ok) {
            state.SkipWithError(out.text.text.c_str());
            // break, not return, so the trials counter below is still written after a failure.
            break;
        }
        // Only the trial count of the last completed iteration is reported.
        trials = display.trials();
        benchmark::DoNotOptimize(surface.picture().constBits());
    }
    state.counters["trials"] = trials;
}

void correlationBenchmark(benchmark::State& state, int Z, int N, int steps, bool colour)
{
    Model model;
    applyNucleus(model, Z, N);
    model.UseCol = colour;
    // The sweep always varies the spin-orbit scale; only the step count comes from the
    // registration, and the range takes SweepSettings' defaults.
    SweepSettings settings;
    settings.kind = SweepKind::SpinOrbit;
    settings.steps = steps;
    int failed = 0;
    for (auto _ : state) {
        WindowSurface surface(nullptr, 1.0);
        surface.setLogicalDpi(96.0);
        GralCls g;
        GraCascade cascade;
        // No title is set here; PlotCorrelation both runs the steps and draws them, so the timing
        // includes every calculation.
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
        const SweepResult r = PlotCorrelation(g, model, settings);
        // As with trials, the count of failed steps comes from the last iteration.
        failed = r.failedSteps();
        benchmark::DoNotOptimize(surface.picture().constBits());
    }
    state.counters["failed_steps"] = failed;
}

void resizedWindowBenchmark(benchmark::State& state, FigureKind kind, int Z, int N, int width, int height)
{
    Model model;
    applyNucleus(model, Z, N);
    Results results;
    SolverWork work;
    const SearchOutcome out = BoundSearch(model, results, work);
    if (!out.ok) {
        state.SkipWithError(out.text.text.c_str());
        return;
    }
    // The window is opened and the figure drawn once before timing, so each timed step measures
    // only the redraw that resize triggers.
    GralFrm frm(model);
    GraCascade cascade;
    GralCls& g = frm.startFigure(kind, cascade);
    drawFigure(kind, g, model, results);
    int step = 0;
    for (auto _ : state) {
        // one pixel more or less each time: the figure is drawn anew
        frm.resize(width - (step % 2), height - (step % 2));
        // step alternates the parity: 1280x780 on step 0, 1279x779 on step 1, then 1280x780 again,
        // so each size differs from the previous one.
        ++step;
        benchmark::DoNotOptimize(frm.shownPicture().constBits());
    }
    // The window is closed only after the loop, so every iteration works on the same window.
    frm.close();
}

void registerFigureBenchmarks()
{
    // Fonts are installed before any case is registered, so every drawing uses the same faces.
    installFigureFonts();
    struct Case {
        FigureKind kind;
        const char* name;
        const char* nucleus;
        int Z, N;
        float zoom;
    };
    const Case cases[] = {
        {FigureKind::Levels, "Figure/Levels/Ca40", "Ca40", 20, 20, 1.0f},
        {FigureKind::Levels, "Figure/Levels/Pb208", "Pb208", 82, 126, 1.0f},
        {FigureKind::Waves, "Figure/Waves/Ca40", "Ca40", 20, 20, 1.0f},
        {FigureKind::Waves, "Figure/Waves/Pb208", "Pb208", 82, 126, 1.0f},
        {FigureKind::Waves, "Figure/Waves/Pb208/zoom2", "Pb208", 82, 126, 2.0f},
        {FigureKind::Density, "Figure/Density/Pb208", "Pb208", 82, 126, 1.0f},
        {FigureKind::Compare, "Figure/Compare/Pb208", "Pb208", 82, 126, 1.0f},
    };
    // Every figure case is registered in plain drawing (colour false) and reported in
    // milliseconds.
    for (const Case& c : cases)
        benchmark::RegisterBenchmark(c.name, figureBenchmark, c.kind, c.Z, c.N, c.zoom, false)
            ->Unit(benchmark::kMillisecond);

    // a graph window maximised on a 1280 x 800 projector: the figure drawn
    // again at the window's size
    benchmark::RegisterBenchmark("Window/Levels/Pb208/1280x800", resizedWindowBenchmark, FigureKind::Levels, 82, 126,
                                 1280, 780)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Window/Waves/Pb208/1280x800", resizedWindowBenchmark, FigureKind::Waves, 82, 126,
                                 1280, 780)
        ->Unit(benchmark::kMillisecond);

    // a spin-orbit sweep calculated and drawn, as the correlation command does it
    benchmark::RegisterBenchmark("Figure/Correlation/Pb208", correlationBenchmark, 82, 126, 60, false)
        ->Unit(benchmark::kMillisecond);
    // Same sweep with 400 steps, so the cost per step can be read from the two sweep cases.
    benchmark::RegisterBenchmark("Figure/Correlation/Pb208/400steps", correlationBenchmark, 82, 126, 400, false)
        ->Unit(benchmark::kMillisecond);

    // a whole calculation with the search display on, every pause answered at once
    benchmark::RegisterBenchmark("SearchDisplay/Ca40", searchDisplayBenchmark, 20, 20, false)
        ->Unit(benchmark::kMillisecond);
    // Pb208 has more states than Ca40, so the two cases show how the search display's cost grows
    // with the nucleus.
    benchmark::RegisterBenchmark("SearchDisplay/Pb208", searchDisplayBenchmark, 82, 126, false)
        ->Unit(benchmark::kMillisecond);
}

} // namespace kerno::bench
