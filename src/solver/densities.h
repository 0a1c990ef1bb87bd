// The nucleon densities of a calculation, recomputed from its bound states:
// for each kind the density of the occupied orbitals, stacked state by state,
// and the Thomas-Fermi density of the same potential; and the rms radii that
// follow from them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kerno {

struct Model;
struct Results;
class SolverWork;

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
 * energies in scratch tables of its own, so the same results give the same
 * densities whatever ran before. A level holds 2j + 1 nucleons (2(2l + 1)
 * without the spin-orbit term); the last level of a kind takes only the
 * nucleons that are left. The Thomas-Fermi density of the infinite well is
 * scaled, by the trapezoid rule over the grid, to hold exactly the kind's
 * nucleons; that of the other shapes is left as the local Fermi momentum gives it. */
DensityProfile computeDensities(const Model& model, const Results& results);


/** \brief rms radii (fm) of the point-nucleon distributions of a calculation. */
struct RmsRadii {
    std::optional<double> proton;  ///< none without protons
    std::optional<double> neutron; ///< none without neutrons
    std::optional<double> matter;
    std::optional<double> charge;  ///< from the proton radius; none without protons
};

/** \brief sqrt(<r^2>) of the density of kind k (1, 2) or of both (3): the
 *  integrals of rho r^4 and rho r^2 over the grid by Simpson's rule, the rule
 *  that normalises the wave functions. Empty where the density is 0. */
std::optional<double> rmsRadius(const DensityProfile& profile, int k);

/** \brief The three rms radii of the densities and the charge radius of Z
 *  protons and N neutrons. */
RmsRadii rmsRadii(const DensityProfile& profile, int Z, int N);

} // namespace kerno
