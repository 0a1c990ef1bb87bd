#include "solver/densities.h"

#include "model/defaults.h"
#include "model/measured.h"
#include "model/model.h"
#include "model/numconv.h"
#include "solver/figureinputs.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

constexpr double kPi = 3.14159265358979323846; // 4 atan(1), as the solver takes it
constexpr std::int16_t kFermiPoints = 40;

/** Thomas-Fermi density of one kind, for the potential now in work: the
 *  nucleons of a Fermi gas filled up to EF at every point where the local
 *  kinetic energy EF - V(r) is positive. */
std::vector<float> thomasFermi(const Model& model, const SolverWork& work, int kind, std::optional<double> EF,
                               int N)
{
    std::vector<float> tf(std::size_t(N) + 1, 0.0f);
    if (!EF)
        return tf; // no nucleons, no Fermi sea
    const double h = work.HStep;
    const double c = 2.0 * work.NucMass[std::size_t(kind)] / constants::HbarC2;
    std::vector<double> rho(std::size_t(N) + 1, 0.0);
    double sum = 0.0;
    for (int m = 0; m <= N; ++m) {
        const double q = c * (*EF - double(work.VCentral[std::size_t(m)]));
        if (q > 0.0)
            rho[std::size_t(m)] = std::pow(q, 1.5) / (3.0 * kPi * kPi);
        // the trapezoid rule over the grid: the end points count half
        const double r = m * h;
        sum += (m == 0 || m == N ? 0.5 : 1.0) * rho[std::size_t(m)] * r * r;
    }
    double f = 1.0;
    if (model.PotType == Shape::InfiniteWell) {
        // The wall cuts the semiclassical count short; scaled so that the
        // density holds exactly the kind's nucleons. An empty sum leaves it 0.
        const double held = 4.0 * kPi * h * sum;
        if (held > 0.0 && std::isfinite(held))
            f = work.NKind / held;
    }
    for (int m = 0; m <= N; ++m)
        tf[std::size_t(m)] = toSingle(f * rho[std::size_t(m)]);
    return tf;
}

} // namespace

double DensityProfile::total(int k, int m) const
{
    if (m < 0 || m > NGrid)
        return 0.0;
    double v = 0.0;
    for (int kind = 1; kind <= 2; ++kind)
        if (k == kind || k == 3)
            v += D[std::size_t(kind)][std::size_t(NOcc[std::size_t(kind)])][std::size_t(m)];
    return v;
}

DensityProfile computeDensities(const Model& model, const Results& results)
{
    SolverWork work; // this profile's scratch tables
    DensityProfile p;

    // semiclassical Fermi energies; the proton call chooses the grid
    std::vector<double> EArr, NArr;
    for (std::int16_t k = 1; k <= 2; ++k) {
        work.NucKind = k;
        p.EF[std::size_t(k)] = work.StateCountTF(model, EArr, NArr, kFermiPoints);
    }

    for (std::int16_t k = 1; k <= 2; ++k) {
        const auto kk = std::size_t(k);
        work.NucKind = k;
        const bool grid = work.PotSetup(model, k);
        if (k == 1) {
            p.HStep = work.HStep;
            p.NGrid = std::clamp<int>(work.NGrid, 0, SolverWork::TableSize - 1);
            p.RPot = work.RPot;
        }
        const int N = p.NGrid;
        p.D[kk].assign(1, std::vector<float>(std::size_t(N) + 1, 0.0f));
        p.L[kk].assign(1, 0);
        p.Occupation[kk].assign(1, 0);

        const int states = std::clamp<int>(results.NStates[kk], 0, Results::MaxStates);
        int left = grid ? work.NKind : 0;
        double rhoMax = 0.0;
        for (int s = 1; left >= 1 && s <= states; ++s) {
            const std::int16_t l = results.QNum[kk][1][std::size_t(s)];
            const std::int16_t twoJ = results.QNum[kk][2][std::size_t(s)];
            const int d = std::max(0, levelDegeneracy(l, twoJ, model.SpinOrb));
            const int o = std::min(left, d);

            recomputeRadial(work, l, twoJ, results.EBound[kk][std::size_t(s)]);

            std::vector<float> row = p.D[kk].back();
            for (int m = 0; m <= N; ++m) {
                const double R = work.UWave[std::size_t(m)];
                row[std::size_t(m)] = toSingle(row[std::size_t(m)] + o / (4.0 * kPi) * R * R);
                rhoMax = std::max(rhoMax, double(row[std::size_t(m)]));
            }
            p.D[kk].push_back(std::move(row));
            p.L[kk].push_back(l);
            p.Occupation[kk].push_back(o);
            left -= o;
        }
        p.NOcc[kk] = int(p.D[kk].size()) - 1;
        p.rhoMax[kk] = rhoMax;
        // the potential of this kind is still in work
        p.TF[kk] = grid ? thomasFermi(model, work, k, p.EF[kk], N) : std::vector<float>(std::size_t(N) + 1, 0.0f);
    }
    p.rhoMax[3] = p.rhoMax[1] + p.rhoMax[2];
    p.TF[3].assign(std::size_t(p.NGrid) + 1, 0.0f);
    for (int m = 0; m <= p.NGrid; ++m)
        p.TF[3][std::size_t(m)] = p.TF[1][std::size_t(m)] + p.TF[2][std::size_t(m)];
    return p;
}

std::optional<double> rmsRadius(const DensityProfile& p, int k)
{
    const int N = p.NGrid;
    if (N < 2 || !(p.HStep > 0.0) || k < 1 || k > 3)
        return std::nullopt;
    // Simpson's rule needs an even number of intervals; the grid's is even.
    const int last = N % 2 == 0 ? N : N - 1;
    double norm = 0.0, second = 0.0;
    for (int m = 0; m <= last; ++m) {
        const double w = (m == 0 || m == last) ? 1.0 : (m % 2 == 1 ? 4.0 : 2.0);
        const double r = m * p.HStep;
        const double rho = p.total(k, m);
        norm += w * rho * r * r;
        second += w * rho * r * r * r * r;
    }
    if (!(norm > 0.0) || !std::isfinite(second))
        return std::nullopt;
    return std::sqrt(second / norm);
}

RmsRadii rmsRadii(const DensityProfile& p, int Z, int N)
{
    RmsRadii r;
    if (Z > 0)
        r.proton = rmsRadius(p, 1);
    if (N > 0)
        r.neutron = rmsRadius(p, 2);
    r.matter = rmsRadius(p, 3);
    if (r.proton)
        r.charge = chargeRadius(*r.proton, Z, N);
    return r;
}

} // namespace kerno
