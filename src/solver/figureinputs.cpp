/*
 * Recomputes, through SolverWork's own procedures, each kind's potential minimum and a stored
 * state's normalised radial function, both left in the caller's work tables.
 */
#include "solver/figureinputs.h"

#include "solver/solverwork.h"

namespace kerno {

std::array<float, 3> potentialMinima(const Model& model, SolverWork& work)
{
    std::array<float, 3> vmin{};
    for (std::int16_t k = 1; k <= 2; ++k) {
        work.NucKind = k;
        work.PotSetup(model, k);
        vmin[std::size_t(k)] = work.VMinKind[std::size_t(k)];
    }
    return vmin;
}

bool recomputeRadial(SolverWork& work, std::int16_t l, std::int16_t twoJ, double E)
{
    // Floating division keeps the half: twoJ = 3 gives j = 1.5.
    const double j = twoJ / 2.0;
    double VEffMin = 0.0;
    std::int16_t NWkb = 0;
    work.LCur = l;
    // WaveFunc integrates the VEff that EffPot leaves; EffPot's lowest value and state estimate
    // are discarded here.
    work.EffPot(l, j, VEffMin, NWkb);
    return work.WaveFunc(E, l, j);
}

} // namespace kerno
