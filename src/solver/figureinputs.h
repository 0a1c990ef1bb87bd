// What the figures recompute from a calculation's results through the
// solver's own procedures: the bottom of each kind's potential and the radial
// function of a stored state. A figure runs them in scratch tables of its own,
// so it draws the same whatever calculation ran last.
#pragma once

#include <array>
#include <cstdint>

namespace kerno {

struct Model;
class SolverWork;

/** \brief Tabulates both kinds' potentials in work (protons first: their call
 *  chooses the grid) and returns the lowest value of each, index 1 protons,
 *  2 neutrons (0 stays 0). The neutron potential is left in work. */
std::array<float, 3> potentialMinima(const Model& model, SolverWork& work);

/** \brief Leaves the normalised radial function R(r_m) of the stored state
 *  (l, 2j, E) in work.UWave: the effective potential of (l, j), then the
 *  integration at E. The potential of the state's kind must be in work
 *  (PotSetup). False, with UWave zero, when no normalisable solution came out. */
bool recomputeRadial(SolverWork& work, std::int16_t l, std::int16_t twoJ, double E);

} // namespace kerno
