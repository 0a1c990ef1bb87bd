// The work tables of the bound-state solver: the radial grid, the potential of
// the current nucleon kind, the effective potential of the current (l, j) and
// the Numerov solution of the last integration. The calculation and the
// figures (which recompute stored wave functions) share one instance.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kerno {

struct Model;

/** \brief Work tables and radial procedures of the bound-state solver.
 *
 * The grid is r_i = i * HStep, i = 0..NGrid (NGrid even, 10..200). The grid is
 * chosen by the proton call of PotSetup; a neutron call keeps it (it chooses
 * one only when no grid has been chosen yet, which gives the same grid for the
 * same model). Tables are dimensioned 0..210 once, in the constructor, and
 * nothing is allocated afterwards except by StateCountTF's output arrays.
 *
 * Arithmetic is double; VCentral, VSpinOrb, UWave and the four matching values
 * are kept in single precision. The members are read directly by the search
 * display and the figures; only the member functions write them. */
class SolverWork {
public:
    static constexpr int TableSize = 211;      ///< indices 0..210
    static constexpr std::int16_t MaxGrid = 200; ///< largest NGrid
    static constexpr std::int16_t MinGrid = 10;  ///< smallest NGrid

    SolverWork();

    /** Empties every table for a new calculation: NGrid = 210 until PotSetup
     *  chooses the grid, VMinKind zero, the integer masses 938 and 940. */
    void reset();

    /** \brief Tabulates the central, Coulomb and spin-orbit terms of one kind
     *  (1 protons, 2 neutrons) and, for protons, chooses the grid.
     *
     * Returns false, leaving the tables of the kind at zero, when the radius is
     * 0 (or the diffuseness of the Woods-Saxon shape is 0): such a potential
     * has no grid. The oscillator-to-Woods-Saxon blend takes the Woods-Saxon
     * grid and mixes the two wells point by point. */
    bool PotSetup(const Model& model, std::int16_t kind);

    /** \brief Effective potential of (l, j) for the current kind: central,
     *  spin-orbit and centrifugal terms in VEff, the plot arrays, the lowest
     *  value and the semiclassical number of states. */
    void EffPot(std::int16_t l, double j, double& VEffMin, std::int16_t& NWkb);

    /** \brief Outward Numerov integration from the origin. For every shape but
     *  the infinite well idx is first raised by 5; integrates up to idx and
     *  returns ua = UWave(idx - 5), ub = UWave(idx). Returns false when the
     *  arithmetic left the finite range (the values are then meaningless). */
    bool IntOut(double E, std::int16_t l, double j, std::int16_t& idx, float& ua, float& ub);

    /** \brief Inward integration of the decaying solution from the end of the
     *  grid to the outer classical turning point, and never above N - 5 so that
     *  the matching point m and m + 5 lie on the grid. Sets idx = m and returns
     *  ua = UWave(m), ub = UWave(m + 5). */
    bool IntIn(double E, std::int16_t l, double j, std::int16_t& idx, float& ua, float& ub);

    /** \brief Mismatch F(E) whose zeros are the eigenvalues of the current
     *  (l, j): u(R) for the infinite well, otherwise the discrete Wronskian of
     *  the inward and outward solutions between m and m + 5. NaN when the
     *  integration left the finite range; never infinite. */
    float Mismatch(double E, std::int16_t l, double j);

    /** \brief The mismatch of the last Mismatch call freed of the scale of
     *  either solution: the sine of the angle between the pairs (u(m), u(m + 5))
     *  of the inward and the outward solution (for the infinite well between
     *  (u(N - 5), u(N)) and a solution vanishing at N).
     *
     * It has the sign of F and is 0 where F is, but neither the start of the
     * inward solution nor the 1e10 rescaling of the outward one changes its
     * size, so it is continuous in E while the matching point stays put and
     * lies between -1 and 1. NaN when F was. */
    double MatchingSine(float F) const;

    /** \brief The mismatch of the last Mismatch call as if the outward
     *  solution had never been rescaled: F times 1e10 for every rescaling,
     *  from the matching values in double precision.
     *
     * It has the sign of F and is 0 where F is. F itself jumps by a factor
     * 1e10 at the energies where the outward solution crosses the rescaling
     * threshold; this value is smooth in E while the matching point stays
     * put. Saturates (keeping its sign) where the undone rescalings would
     * leave the double range. NaN when F was. */
    double MatchingWronskian(float F) const;

    /** \brief Leaves the normalised radial function R(r_i) = u(r_i) / r_i of the
     *  eigenvalue E in UWave(0..NGrid), with the integral of R^2 r^2 equal to 1
     *  (Simpson's rule on the grid). Returns false, with UWave zero, when no
     *  finite normalisable solution came out. */
    bool WaveFunc(double E, std::int16_t l, double j);

    /** \brief Joins the inward piece of the last Mismatch solution to the
     *  outward one (once per trial energy), so that UWave shows one curve. */
    void JoinPieces();

    /** \brief Semiclassical count N(E) of states of the current kind (spin 2,
     *  no spin-orbit, no centrifugal term) at n >= 2 energies from the bottom of
     *  the central potential up to 0, written to EArr(1..n) and NArr(1..n), and
     *  the Fermi energy of NKind nucleons by linear interpolation.
     *
     * Calls PotSetup(model, NucKind). The Fermi energy is 0 when the nucleons
     * do not fit below 0, and absent for a kind without nucleons (or a
     * potential without a grid). n below 2 is taken as 2. */
    std::optional<double> StateCountTF(const Model& model, std::vector<double>& EArr,
                                       std::vector<double>& NArr, std::int16_t n);

    /** hbar^2 / 2M of the current kind, MeV fm^2, from the integer mass. */
    double hb2m() const;

    // Grid and potential of the current kind
    double HStep = 0.0;
    std::int16_t NGrid = 210;
    double RMax = 0.0;
    double RPot = 0.0;
    double RCoul = 0.0;
    double ADiff = 0.0;
    double VDepth = 0.0;
    std::int16_t NKind = 0;
    std::string KindName;
    std::int16_t NucKind = 1;
    std::array<std::int16_t, 3> NucMass{0, 938, 940};
    std::int16_t PotType = 0;   ///< shape of the tabulated potential
    std::int16_t IdxR = 0;      ///< grid index of the radius R (shapes 1 to 4)
    bool GridChosen = false;    ///< a grid has been chosen since reset()
    std::vector<float> VCentral;
    std::vector<float> VSpinOrb;
    std::array<float, 3> VMinKind{};

    // Effective potential of the current (l, j)
    std::vector<double> VEff;
    double VEffMin = 0.0;
    std::int16_t NWkb = 0;
    std::vector<double> RVeffPlot; ///< 1..N+1: r of VEffPlot
    std::vector<double> VEffPlot;  ///< 1..N+1: VEff, with the finite well's wall drawn at R

    // Last integration
    std::vector<float> UWave;
    std::int16_t MatchIdx = 0;
    std::int16_t OutRescales = 0; ///< divisions of the last outward solution by 1e10
    float UOutM = 0.0f;
    float UOutM5 = 0.0f;
    float UInM = 0.0f;
    float UInM5 = 0.0f;
    double ETrial = 0.0;
    bool UMatched = false;

    /** The l of the partial wave being searched, or of the state a figure draws. */
    std::int16_t LCur = 0;

private:
    void chooseGrid(const Model& model);
    /** PotSetup of the oscillator-to-Woods-Saxon blend. */
    bool setupBlend(const Model& model);

    bool keepGrid_ = false; // the blend tabulates its Woods-Saxon part on its own grid

    std::vector<double> uScratch_; // double copy of the solution, for WaveFunc
};

} // namespace kerno
