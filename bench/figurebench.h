// Figure benchmarks of kerno-bench: the registrations live beside the figure
// they time; main() calls each registration once the application exists.
#pragma once

#include "displays/figures.h"

#include <benchmark/benchmark.h>

namespace kerno::bench {

/** \brief Draws figure kind of the nucleus (Z, N) with its default
 *  Woods-Saxon parameters onto an offscreen window picture at zoom, once per
 *  iteration (the calculation is done once, outside the timing). */
void figureBenchmark(benchmark::State& state, FigureKind kind, int Z, int N, float zoom, bool colour);

/** \brief A whole calculation of the nucleus (Z, N) with the search display
 *  drawing on an offscreen window picture, every pause answered at once. */
void searchDisplayBenchmark(benchmark::State& state, int Z, int N, bool colour);

/** \brief A spin-orbit sweep of the nucleus (Z, N) in steps calculations,
 *  drawn as a correlation diagram on an offscreen window picture at zoom 1:
 *  calculation and drawing both timed. */
void correlationBenchmark(benchmark::State& state, int Z, int N, int steps, bool colour);

/** \brief A graph window of figure kind resized to width x height: the
 *  figure drawn again at the window's size, once per iteration. */
void resizedWindowBenchmark(benchmark::State& state, FigureKind kind, int Z, int N, int width, int height);

/** Registers the figure benchmarks (Figure/<name>/<nucleus>[/zoom]) and the
 *  search display ones (SearchDisplay/<nucleus>). */
void registerFigureBenchmarks();

} // namespace kerno::bench
