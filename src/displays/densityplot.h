// The nucleon density figure: for protons, neutrons and both together the
// density rho(r) as a stack of bands, one per occupied orbital, with the
// Thomas-Fermi density of the same potential drawn over each stack.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class GralCls;

/** \brief The densities of a calculation on the solver's grid r_m = m * HStep,
 *  m = 0..NGrid, in nucleons per fm^3.
 *
 * Kinds are indexed 1 (protons) and 2 (neutrons); index 0 stays empty and
 * index 3 of TF and rhoMax is the sum of the two kinds. */
struct DensityProfile {
    double HStep = 0.0;
    int NGrid = 0;
    double RPot = 0.0;
    /** Semiclassical Fermi energy of each kind; none for a kind without nucleons. */
    std::array<std::optional<double>, 3> EF{};
    /** Occupied states of each kind, the last one possibly partly filled. */
    std::array<int, 3> NOcc{};
    /** D[k][s][m]: the density of the first s occupied states of kind k
     *  (s = 0..NOcc(k); D[k][0] is zero everywhere). */
    std::array<std::vector<std::vector<float>>, 3> D{};
    /** l of occupied state s (index 0 unused). */
    std::array<std::vector<std::int16_t>, 3> L{};
    /** Nucleons placed in occupied state s (index 0 unused). */
    std::array<std::vector<int>, 3> Occupation{};
    /** Thomas-Fermi density TF[k][m], k = 1, 2 and the sum 3. */
    std::array<std::vector<float>, 4> TF{};
    /** Largest density of each kind; rhoMax[3] = rhoMax[1] + rhoMax[2]. */
    std::array<double, 4> rhoMax{};

    /** The whole density of kind k (1, 2) or of both (3) at grid point m. */
    double total(int k, int m) const;
};

/** \brief The quantum and Thomas-Fermi densities of the calculation.
 *
 * Recomputes every occupied wave function and the semiclassical Fermi
 * energies through the solver's procedures, in scratch tables of its own. A level
 * holds 2j + 1 nucleons (2(2l + 1) without the spin-orbit term); the last
 * level of a kind takes only the nucleons that are left. The Thomas-Fermi
 * density of the infinite well is scaled to hold exactly the kind's nucleons;
 * that of the other shapes is left as the local Fermi momentum gives it. */
DensityProfile computeDensities(const Model& model, const Results& results);

/** \brief The density table of --data: a header row, then r (fm), the proton,
 *  neutron and total densities and the proton, neutron and total Thomas-Fermi
 *  densities (fm^-3), one row per grid point. */
std::string densityCsv(const DensityProfile& profile);

/** \brief Draws the density figure of the calculation on g: protons, neutrons
 *  and the total in three panels and, in the upper right box, the nucleus and
 *  the potential's parameters. */
void PlotDensity(GralCls& g, const Model& model, const Results& results);

} // namespace kerno
