// The energy-level diagram: the bound levels of both kinds as bars with their
// occupation and labels, and beside them the staircase of the number of states
// N(E) with the semiclassical count and Fermi energy.
#pragma once

#include "graphics/surface.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class GralCls;

/** \brief Colour of an orbital: hue l / 12, full saturation, lightness 0.5
 *  for protons and 0.7 for neutrons, times 0.7 for g orbitals (l = 4). */
Rgb LColor(std::int16_t l, std::int16_t kind);

/** \brief Spectroscopic letter of l: s, p, d, f, g, h, i, ... */
char orbitalLetter(std::int16_t l);

/** \brief Label of a level: n, the letter of l and, with the spin-orbit term,
 *  the subscript "_{2j/2}" (1s_{1/2}, 1d_{5/2}; 1s, 1d without it). */
std::string levelName(std::int16_t n, std::int16_t l, std::int16_t twoJ, bool spinOrb);

/** \brief Degeneracy of a level: 2j + 1 with the spin-orbit term, both j of l
 *  (2(2l + 1)) without it. */
int levelDegeneracy(std::int16_t l, std::int16_t twoJ, bool spinOrb);

/** \brief Energy as the diagram writes it: |E| to one decimal, "12.3", "8.0". */
std::string levelEnergyText(double energy);

/** \brief Where the labels of one column stand: groups of labels that do not
 *  overlap, each group centred on its members' energies. */
struct LabelLayout {
    double h = 0;          ///< height of one label, in energy units
    int size = 11;         ///< text size of the labels
    std::vector<double> y; ///< label height of each level (energy units), in level order
    std::vector<int> groupOf;               ///< group index of each level
    std::vector<std::pair<double, double>> groups; ///< bottom and top of each group
};

/** \brief The label layout of n levels of energies E[0..n-1] (ascending) with
 *  nominal label height h0 on an axis from Emin to Emax. Labels shrink when
 *  they would need more than 1.2 times the axis; touching labels are merged
 *  into groups until none overlap.
 *
 * lo and hi (energy units) bound the room the labels may take, beyond the
 * axis but clear of the title and the page's edge: labels that would not fit
 * in it shrink further, and groups that would stand beyond it are moved in,
 * pushing their neighbours along so that none overlap. */
LabelLayout layoutLevelLabels(std::span<const double> E, double h0, double Emin, double Emax,
                              double lo = -std::numeric_limits<double>::infinity(),
                              double hi = std::numeric_limits<double>::infinity());

/** \brief Places and prints the labels of one column from x0 to x1 (page
 *  centimetres; energies on the current y mapping): connector, name, running
 *  count, energy. E, names and counts hold the n levels at indices 1..n. */
void PlotLevelLabels(GralCls& g, std::span<const float> E, const std::vector<std::string>& names,
                     const std::vector<std::string>& counts, int n, double h0, double x0, double x1,
                     double Emin, double Emax, std::int16_t kind);

/** \brief Draws the energy-level diagram of the calculation on g. */
void PlotLevels(GralCls& g, const Model& model, const Results& results, SolverWork& work);

} // namespace kerno
