// The wave-function figure: |u(r)| = |r R(r)| of every bound state of both
// kinds as a pseudo-three-dimensional stack of filled curves, the deepest
// state at the back, each base line joined to its energy on a slanted axis.
#pragma once

#include "graphics/surface.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class GralCls;

/** \brief One bound state with its reduced radial wave function. */
struct WaveState {
    std::int16_t kind = 1; ///< 1 protons, 2 neutrons
    std::int16_t l = 0;
    std::int16_t twoJ = 1;
    std::int16_t n = 1;
    double E = 0.0;
    /** u(r_m) = r_m R(r_m), m = 0..NGrid, in fm^-1/2 with the integral of
     *  u^2 equal to 1 (a single-precision table). */
    std::vector<float> u;
};

/** \brief The wave functions of a calculation: every state of both kinds,
 *  protons first, each kind in ascending energy, on the solver's grid. */
struct WaveTable {
    double HStep = 0.0;
    int NGrid = 0;
    std::vector<WaveState> states;
    double umax = 0.0; ///< the largest |u| of the whole table
    double VMin = 0.0; ///< the bottom of the deeper of the two potentials (MeV)
    double RPot = 0.0; ///< radius of the potential (fm)
    /** Number of states of kind 1 and 2 (index 0 unused). */
    int count(int kind) const;
    /** The i-th state (1-based) of a kind. */
    const WaveState& state(int kind, int i) const;
};

/** \brief Recomputes the wave function of every stored state with the
 *  solver's own procedures (PotSetup of protons, then neutrons; EffPot and
 *  WaveFunc per state) in scratch tables of its own. */
WaveTable computeWaveTable(const Model& model, const Results& results);

/** \brief Column name of a state in the data table: p_ or n_, then n, the
 *  letter of l and, with the spin-orbit term, 2j "/2" (p_1d5/2, n_2s).*/
std::string waveColumnName(const WaveState& s, bool spinOrb);

/** \brief The plotted table as CSV: a header row, then r (fm) and u of every
 *  state, one row per grid point m = 0..NGrid. */
std::string waveDataCsv(const Model& model, const Results& results);

/** \brief Vertical page geometry of the stack (centimetres). */
struct WaveLayout {
    double rowh = 0.0; ///< row unit: 17 / (nmax + 2)
    double yA = 0.0;   ///< back edge height: 19 - 3 rowh
    double ytop = 0.0; ///< depth of the stack: yA - 2
};

/** \brief The layout for nmax rows in the fuller of the two columns. */
WaveLayout waveLayout(int nmax);

/** \brief A point on the page in centimetres. */
struct PageCm {
    double x = 0.0;
    double y = 0.0;
};

/** \brief Left end of the base line of row k (1 = deepest, at the back) of a
 *  column of NS rows whose back corner is (x0, yA): evenly spaced by index
 *  towards (x0 - 5, 2). A single row stands at the back. */
PageCm rowOrigin(int k, int NS, double x0, double yA);

/** \brief Where energy E lies on the slanted energy axis of the column with
 *  back corner (x0, yA): Emin at (x0 + 9.1, yA), 0 MeV at (x0 + 4.1, 2). */
PageCm energyAxisPoint(double E, double Emin, double x0, double yA);

/** \brief One lobe of a curve: the indices of its first and last outline
 *  points, its largest |u|, the r where that lies and the index of that
 *  point. */
struct WaveLobe {
    std::size_t first = 0;
    std::size_t last = 0;
    double peak = 0.0;
    double rPeak = 0.0;
    std::size_t peakIndex = 0;
};

/** \brief The closed outline of |u| over r = 0..Nr h with its lobes.
 *
 * Points are (r, |u|); a sign change between two grid points (not among the
 * first five) adds a node at the linear zero on the base line and starts a
 * new lobe. The outline ends with (r_Nr, 0) and (0, 0) along the base line. */
struct WaveOutline {
    std::vector<double> r;
    std::vector<double> u;
    std::vector<double> nodes;
    std::vector<WaveLobe> lobes;
};

/** \brief The outline of u (values at m = 0..u.size() - 1, zero beyond) over
 *  grid points m = 0..Nr of step h. */
WaveOutline buildWaveOutline(std::span<const float> u, int Nr, double h);

/** \brief Whether a flood fill seeded at the lobe's peak r and half its
 *  height stays inside the lobe on g's pixels: the seed pixel lies on the
 *  surface and at least two pixels from the base line, the top of the lobe
 *  and the outline on either side at that height. */
bool lobeSeedInside(const GralCls& g, const WaveOutline& outline, const WaveLobe& lobe);

/** \brief Draws the wave-function figure of the calculation on g. */
void PlotWaves(GralCls& g, const Model& model, const Results& results);

} // namespace kerno
