// The nucleon density figure: for protons, neutrons and both together the
// density rho(r) as a stack of bands, one per occupied orbital, with the
// Thomas-Fermi density of the same potential drawn over each stack.
#pragma once

#include "solver/densities.h"

#include <string>

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class GralCls;

/** \brief The density table of --data: a header row, then r (fm), the proton,
 *  neutron and total densities and the proton, neutron and total Thomas-Fermi
 *  densities (fm^-3), one row per grid point. */
std::string densityCsv(const DensityProfile& profile);

/** \brief Draws the density figure of the calculation on g: protons, neutrons
 *  and the total in three panels and, in the upper right box, the nucleus and
 *  the potential's parameters. */
void PlotDensity(GralCls& g, const Model& model, const Results& results);

} // namespace kerno
