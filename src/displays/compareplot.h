// The comparison of the calculation with experiment: for protons and neutrons
// the calculated and the measured single-particle levels in two columns side
// by side, equal levels joined, the Fermi gaps, the deviations per kind and
// the calculated charge radius beside the measured one.
#pragma once

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class GralCls;

/** \brief Draws the comparison figure of the calculation on g.
 *
 * For a nucleus without measured levels it writes which nuclei have some
 * instead (the commands that open the figure check this first). The radii are
 * recomputed from the densities in scratch tables of its own. */
void PlotCompare(GralCls& g, const Model& model, const Results& results);

} // namespace kerno
