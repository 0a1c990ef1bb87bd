// The correlation diagram: every bound level of a nucleus followed while one
// quantity is swept, one curve per state (l, j, n), with the shell gaps at
// both edges numbered by the nucleons below them.
#pragma once

#include "solver/sweep.h"

#include <string>

namespace kerno {

struct Model;
class GralCls;

/** \brief Window caption of the diagram: its title, then the swept
 *  quantity's shape in parentheses, as the other figures carry theirs. */
std::string correlationCaption(const Model& model, const SweepResult& r);

/** \brief Column name of a followed state: p_1d5/2, n_2s1/2 (p_1d, n_2s
 *  without the spin-orbit term), as the wave-function table names it. */
std::string sweepStateColumn(int kind, const SweepLevel& level, bool spinOrb);

/** \brief The curves as CSV text: a header (the swept quantity, then
 *  p_1s1/2, ..., n_1s1/2, ... of the kinds drawn), then one row per step; a
 *  cell is empty where the state is not bound or the step failed. */
std::string correlationCsv(const Model& model, const SweepResult& r);

/** \brief Draws the correlation diagram of the sweep r of model on g, which
 *  must have been started (GralGrStr) on its surface. Draws nothing but the
 *  frame's texts when no step was calculated. */
void PlotCorrelation(GralCls& g, const Model& model, const SweepResult& r);

/** \brief Runs the sweep of model and draws it: what the window, the
 *  exporter and the benchmark do in one call. */
SweepResult PlotCorrelation(GralCls& g, const Model& model, const SweepSettings& s);

} // namespace kerno
