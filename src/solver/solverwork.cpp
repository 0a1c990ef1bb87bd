#include "solver/solverwork.h"

#include "model/defaults.h"
#include "model/model.h"
#include "model/numconv.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerno {

namespace {

constexpr double kFloatMax = double(std::numeric_limits<float>::max());
constexpr double kPi = 3.14159265358979323846; // 4 atan(1)
constexpr double kRescale = 1e10;              // overflow guard of the outward solution

/** A parameter as the formulas may use it: NaN counts as 0 and an infinite
 *  entry as the largest single value, so that every derived quantity stays finite. */
double finiteParameter(float v)
{
    if (std::isnan(v))
        return 0.0;
    return std::clamp(double(v), -kFloatMax, kFloatMax);
}

/** Single-precision storage that never turns a large value into infinity. */
float saturatedSingle(double x)
{
    if (std::isnan(x))
        return 0.0f;
    return toSingle(std::clamp(x, -kFloatMax, kFloatMax));
}

bool finite(float x) { return std::isfinite(x); }

/** Largest even number not above x (x >= 0). */
double evenDown(double x) { return x - std::fmod(x, 2.0); }

} // namespace

SolverWork::SolverWork() { reset(); }

void SolverWork::reset()
{
    VCentral.assign(TableSize, 0.0f);
    VSpinOrb.assign(TableSize, 0.0f);
    VEff.assign(TableSize, 0.0);
    UWave.assign(TableSize, 0.0f);
    RVeffPlot.assign(TableSize + 1, 0.0);
    VEffPlot.assign(TableSize + 1, 0.0);
    uScratch_.assign(TableSize, 0.0);
    VMinKind = {};
    NucMass = {0, toInt16Sat(constants::ProtonMass), toInt16Sat(constants::NeutronMass)};
    NGrid = 210;
    HStep = RMax = RPot = RCoul = ADiff = VDepth = 0.0;
    NKind = 0;
    KindName.clear();
    NucKind = 1;
    PotType = 0;
    IdxR = 0;
    GridChosen = false;
    VEffMin = 0.0;
    NWkb = 0;
    MatchIdx = 0;
    OutRescales = 0;
    UOutM = UOutM5 = UInM = UInM5 = 0.0f;
    ETrial = 0.0;
    UMatched = false;
    LCur = 0;
}

double SolverWork::hb2m() const
{
    const int k = (NucKind == 2) ? 2 : 1;
    return constants::HbarC2 / 2.0 / double(NucMass[k]);
}

void SolverWork::chooseGrid(const Model& model)
{
    const int s = model.PotType;
    const double M = NucMass[1];
    // Woods-Saxon: from the deeper of the two wells, so that neither kind is
    // left on steps too coarse for its wave numbers.
    double V0 = std::fabs(finiteParameter(model.ParTab[1][s]));
    if (s == Shape::WoodsSaxon)
        V0 = std::max(V0, std::fabs(finiteParameter(model.ParTab[2][s])));
    double k0 = std::sqrt(2.0 * M * V0) / constants::HbarC;
    if (k0 == 0.0)
        k0 = 1.0;

    if (s != Shape::WoodsSaxon) {
        const double R = RPot;
        const double rMax = (s == Shape::InfiniteWell) ? R : 2.0 * R;
        // R on grid point n; at least 10 steps inside the well.
        double n = roundHalfEven(R / (1.0 / (6.0 * k0)));
        if (n < MinGrid)
            n = MinGrid;
        n = evenDown(n);
        // The grid must hold the whole well: up to R for the infinite well,
        // up to 1.5 R for the others. With at most 200 steps that bounds n.
        const double nMax = (s == Shape::InfiniteWell) ? MaxGrid : evenDown(std::floor(MaxGrid / 1.5));
        n = std::min(n, nMax);
        int ni = int(n);
        int N = 0;
        double h = 0.0;
        for (;;) {
            h = R / ni;
            double Nd = evenDown(roundHalfEven(rMax / h));
            if (Nd > MaxGrid)
                Nd = MaxGrid;
            N = int(Nd);
            const int needed = (s == Shape::InfiniteWell) ? ni : (3 * ni + 1) / 2;
            if (N >= needed || ni <= MinGrid)
                break;
            ni -= 2;
        }
        HStep = h;
        NGrid = std::int16_t(N);
        RMax = N * h;
        IdxR = std::int16_t(ni);
    } else {
        const double R = RPot;
        const double a = ADiff;
        // where the Fermi function has fallen to 1e-7 of its depth
        double rMax = R + 7.0 * a * std::log(10.0);
        if (rMax < 2.0 * R)
            rMax = 2.0 * R;
        const double h0 = 1.0 / (3.0 * k0);
        double Nd = roundHalfEven(rMax / h0);
        if (Nd > MaxGrid)
            Nd = MaxGrid;
        Nd = evenDown(Nd);
        if (Nd < MinGrid)
            Nd = MinGrid;
        NGrid = std::int16_t(Nd);
        HStep = rMax / NGrid;
        RMax = rMax;
        IdxR = std::int16_t(std::clamp(vbInt(R / HStep), 0.0, double(NGrid)));
    }
    GridChosen = true;
}

bool SolverWork::PotSetup(const Model& model, std::int16_t kind)
{
    NucKind = (kind == 2) ? 2 : 1;
    const bool protons = NucKind == 1;
    NKind = protons ? model.ZPro : model.NNeu;
    KindName = model.CapTxt[protons ? 5 : 4];
    PotType = model.PotType;
    const int s = PotType;

    std::fill(VCentral.begin(), VCentral.end(), 0.0f);
    std::fill(VSpinOrb.begin(), VSpinOrb.end(), 0.0f);
    VMinKind[NucKind] = 0.0f;

    if (s < Shape::InfiniteWell || s > Shape::WoodsSaxon)
        return false;

    const auto par = [&](int p) { return finiteParameter(model.ParTab[p][s]); };
    double vso = 0.0;
    if (s == Shape::WoodsSaxon) {
        VDepth = std::fabs(par(protons ? 1 : 2));
        vso = par(protons ? 3 : 4);
        RPot = std::fabs(par(5));
        ADiff = std::fabs(par(6));
    } else {
        VDepth = std::fabs(par(protons ? 1 : 2));
        RPot = std::fabs(par(3));
        ADiff = 0.0;
    }
    RCoul = RPot;
    if (RPot == 0.0 || (s == Shape::WoodsSaxon && ADiff == 0.0))
        return false;

    if (protons || !GridChosen)
        chooseGrid(model);

    const int N = NGrid;
    const double h = HStep;
    const double R = RPot;
    const double V0 = VDepth;

    if (s != Shape::WoodsSaxon) {
        const int n = IdxR;
        for (int i = 0; i <= N; ++i) {
            const double r = i * h;
            double v = (s == Shape::InfiniteWell || s == Shape::FiniteWell) ? -V0 : V0 * ((r / R) * (r / R) - 1.0);
            // Inside or outside by the index: R lies exactly on point n, which
            // carries the mean of the two sides where the well jumps.
            if (s == Shape::FiniteWell && i == n)
                v = -V0 / 2.0;
            if ((s == Shape::FiniteWell || s == Shape::TruncatedOscillator) && i > n)
                v = 0.0;
            VCentral[i] = saturatedSingle(v);
        }
    } else {
        const double a = ADiff;
        int iR = int(vbInt(R / h));
        if (iR == 0)
            iR = 1;
        iR = std::min(iR, N);
        const double eh = std::exp(h / a);
        const double exOut = std::exp((iR * h - R) / a);
        const double exIn = std::exp(((iR - 1) * h - R) / a);

        double ex = exOut;
        for (int i = iR; i <= N; ++i) {
            if (ex < 1e15) {
                VCentral[i] = saturatedSingle(-V0 / (1.0 + ex));
                ex *= eh;
            } else {
                VCentral[i] = 0.0f;
            }
        }
        ex = exIn;
        for (int i = iR - 1; i >= 0; --i) {
            if (ex > 1e-15) {
                VCentral[i] = saturatedSingle(-V0 / (1.0 + ex));
                ex /= eh;
            } else {
                VCentral[i] = saturatedSingle(-V0);
            }
        }
        // 2 Vso (1/r) df/dr, with the exponential restarted as for the central loops
        const double S = -2.0 * vso / a;
        VSpinOrb[0] = 0.0f;
        ex = exOut;
        for (int i = iR; i <= N; ++i) {
            if (ex < 1e15) {
                VSpinOrb[i] = saturatedSingle(S * ex / (i * h * (1.0 + ex) * (1.0 + ex)));
                ex *= eh;
            } else {
                VSpinOrb[i] = 0.0f;
            }
        }
        ex = exIn;
        for (int i = iR - 1; i >= 1; --i) {
            if (ex > 1e-15) {
                VSpinOrb[i] = saturatedSingle(S * ex / (i * h * (1.0 + ex) * (1.0 + ex)));
                ex /= eh;
            } else {
                VSpinOrb[i] = 0.0f;
            }
        }
    }

    if (protons) {
        // Uniformly charged sphere of radius Rc carrying the other Z - 1
        // protons; without protons there are no others, and no negative charge
        const double q = std::max(model.ZPro - 1, 0) * constants::E2;
        const double Rc = RCoul;
        for (int i = 0; i <= N; ++i) {
            const double r = i * h;
            const double vc = (r <= Rc) ? q / (2.0 * Rc) * (3.0 - (r / Rc) * (r / Rc)) : q / r;
            VCentral[i] = saturatedSingle(double(VCentral[i]) + vc);
        }
    }

    float vmin = 0.0f;
    for (int i = 1; i <= N; ++i) {
        const float v = saturatedSingle(double(VCentral[i]) + double(VSpinOrb[i]));
        if (v < vmin)
            vmin = v;
    }
    VMinKind[NucKind] = vmin;
    return true;
}

void SolverWork::EffPot(std::int16_t l, double j, double& vEffMin, std::int16_t& nWkb)
{
    const double ll = double(l) * (double(l) + 1.0);
    const double ls = j * (j + 1.0) - ll - 0.75; // 2 <l.s>
    const double hb = hb2m();
    const double h = HStep;
    const int N = std::min<int>(NGrid, TableSize - 1);

    vEffMin = 0.0;
    nWkb = 0;
    VEffMin = 0.0;
    NWkb = 0;
    if (!GridChosen)
        return; // no potential tabulated yet: nothing attracts
    double W = 0.0;
    if (l != 0) {
        // r = 0 is not evaluated for l > 0
        RVeffPlot[1] = 0.0;
        VEffPlot[1] = 0.0;
    }
    const int wall = (PotType == Shape::FiniteWell) ? IdxR + 1 : -1;
    for (int i = (l == 0 ? 0 : 1); i <= N; ++i) {
        const double r = i * h;
        const double cf = (l == 0) ? 0.0 : hb * ll / (r * r);
        double v = double(VCentral[i]) + ls * double(VSpinOrb[i]) + cf;
        // Keeps every energy between the bottom and 0 representable in single precision.
        if (!(v >= -kFloatMax))
            v = -kFloatMax;
        VEff[i] = v;
        RVeffPlot[i + 1] = r;
        VEffPlot[i + 1] = v;
        if (i == wall) {
            // The curve draws the finite well's wall at R: its first point
            // outside stands at R with the centrifugal term of R. The
            // integration keeps the potential of the grid point itself.
            RVeffPlot[i + 1] = RPot + h / 1000.0;
            VEffPlot[i + 1] = double(VCentral[i]) + hb * ll / (RPot * RPot);
        }
        if (v < vEffMin)
            vEffMin = v;
        if (v < 0.0)
            W += std::sqrt(-v);
    }
    W = h * W / std::sqrt(hb);
    // A grid of N steps holds at most about N/2 nodes: a larger estimate only
    // says that the grid cannot resolve the well.
    const double estimate = std::min(vbInt(W / kPi) + 1.0, double(N / 2 + 1));
    nWkb = toInt16Sat(estimate);
    VEffMin = vEffMin;
    NWkb = nWkb;
}

bool SolverWork::IntOut(double E, std::int16_t l, double j, std::int16_t& idx, float& ua, float& ub)
{
    (void)l;
    (void)j;
    const int N = NGrid;
    const double c = HStep * HStep / 12.0 / hb2m();
    if (PotType != Shape::InfiniteWell)
        idx = std::int16_t(idx + 5);
    const int last = std::clamp<int>(idx, 5, N);
    idx = std::int16_t(last);

    float* uw = UWave.data();
    const double* ve = VEff.data();
    uw[0] = 0.0f;
    uw[1] = 1e-6f;
    // Numerov in the form w_n = u_n (1 - T_n): w_{n+1} = 12 u_n - 10 w_n - w_{n-1}.
    // With u_n = a_n w_n, a_n = 1 / (1 - T_n), the step is (12 a_n - 10) w_n - w_{n-1}:
    // the divisions do not wait for the recursion.
    double wPrev = 0.0; // w_0: u_0 = 0, the singular point is not evaluated
    double a = 1.0 / (1.0 - c * (ve[1] - E));
    double w = 1e-6 / a; // w_1 = u_1 (1 - T_1)
    double u = 1e-6;
    OutRescales = 0;
    for (int n = 2; n <= last; ++n) {
        const double wNext = (12.0 * a - 10.0) * w - wPrev;
        a = 1.0 / (1.0 - c * (ve[n] - E));
        u = wNext * a;
        wPrev = w;
        w = wNext;
        uw[n] = float(u);
        if (std::fabs(u) > kRescale || std::fabs(w) > kRescale) {
            for (int k = 0; k <= n; ++k)
                uw[k] = float(double(uw[k]) / kRescale);
            wPrev /= kRescale;
            w /= kRescale;
            u /= kRescale;
            ++OutRescales;
        }
    }
    ua = uw[last - 5];
    ub = uw[last];
    return std::isfinite(u) && std::isfinite(w) && finite(ua) && finite(ub);
}

bool SolverWork::IntIn(double E, std::int16_t l, double j, std::int16_t& idx, float& ua, float& ub)
{
    (void)l;
    (void)j;
    const int N = NGrid;
    const double h = HStep;
    const double c = h * h / 12.0 / hb2m();
    const double k = std::sqrt(2.0 * NucMass[NucKind == 2 ? 2 : 1]) / constants::HbarC;
    float* uw = UWave.data();
    const double* ve = VEff.data();

    // decaying solution exp(-kappa r) started from the local wave number
    const double kappaN = std::sqrt(std::fabs(E - ve[N])) * k;
    const double kappaN1 = std::sqrt(std::fabs(E - ve[N - 1])) * k;
    const double uN = std::exp(-kappaN * (N * h));
    const double uN1 = uN * std::exp(h * kappaN1);
    uw[N] = float(uN);
    uw[N - 1] = float(uN1);

    double T = c * (ve[N - 1] - E);
    double a = 1.0 / (1.0 - T);   // 1 / (1 - T) at m
    double uA = uN1;              // u at m
    double wA = uN1 * (1.0 - T);  // w at m
    double wB = uN * (1.0 - c * (ve[N] - E)); // w at m + 1
    int m = N - 1;
    // Down to the outer turning point (T <= 0), and in any case to N - 5 so
    // that m + 5 stays on the grid. The recursion as outward.
    while ((m > 5 && T > 0.0) || m > N - 5) {
        --m;
        const double wNew = (12.0 * a - 10.0) * wA - wB;
        T = c * (ve[m] - E);
        a = 1.0 / (1.0 - T);
        uA = wNew * a;
        wB = wA;
        wA = wNew;
        uw[m] = float(uA);
    }
    idx = std::int16_t(m);
    ua = uw[m];
    ub = uw[m + 5];
    return std::isfinite(uA) && std::isfinite(wA) && std::isfinite(uN) && finite(ua) && finite(ub)
           && finite(uw[N]) && finite(uw[N - 1]);
}

float SolverWork::Mismatch(double E, std::int16_t l, double j)
{
    UMatched = false;
    ETrial = E;
    if (!GridChosen)
        return std::numeric_limits<float>::quiet_NaN();
    bool ok = false;
    double F = 0.0;
    if (PotType == Shape::InfiniteWell) {
        std::int16_t idx = NGrid;
        ok = IntOut(E, l, j, idx, UOutM, UOutM5);
        MatchIdx = idx;
        F = UOutM5; // u(R): zero at an eigenvalue
    } else {
        const bool in = IntIn(E, l, j, MatchIdx, UInM, UInM5);
        const bool out = IntOut(E, l, j, MatchIdx, UOutM, UOutM5);
        ok = in && out;
        F = double(UInM) * double(UOutM5) - double(UInM5) * double(UOutM);
    }
    if (!ok || std::isnan(F))
        return std::numeric_limits<float>::quiet_NaN();
    return saturatedSingle(F);
}

double SolverWork::MatchingWronskian(float F) const
{
    if (std::isnan(F) || F == 0.0f)
        return double(F);
    const double a = UOutM, b = UOutM5, p = UInM, q = UInM5;
    double wr = (PotType == Shape::InfiniteWell) ? b : p * b - q * a;
    // undo the rescalings, without passing through infinity
    for (int k = 0; k < OutRescales && std::fabs(wr) < std::numeric_limits<double>::max() / kRescale; ++k)
        wr *= kRescale;
    if (wr == 0.0 || (wr < 0.0) != (F < 0.0f))
        return F < 0.0f ? -std::numeric_limits<double>::min() : std::numeric_limits<double>::min();
    return wr;
}

double SolverWork::MatchingSine(float F) const
{
    if (std::isnan(F) || F == 0.0f)
        return double(F);
    // squares of single values: no overflow or underflow in double
    const double a = UOutM, b = UOutM5;
    double sine = 0.0;
    if (PotType == Shape::InfiniteWell) {
        sine = b / std::sqrt(a * a + b * b);
    } else {
        const double p = UInM, q = UInM5;
        sine = (p * b - q * a) / std::sqrt((p * p + q * q) * (a * a + b * b));
    }
    // the sign of F even where the double products and the single F part ways
    if (!std::isfinite(sine) || sine == 0.0 || (sine < 0.0) != (F < 0.0f))
        return F < 0.0f ? -std::numeric_limits<double>::min() : std::numeric_limits<double>::min();
    return std::clamp(sine, -1.0, 1.0);
}

void SolverWork::JoinPieces()
{
    if (PotType == Shape::InfiniteWell || UMatched)
        return;
    const float ratio = UOutM5 / UInM5;
    const int N = NGrid;
    for (int k = MatchIdx + 1; k <= N; ++k)
        UWave[k] = std::isfinite(ratio) ? saturatedSingle(double(UWave[k]) * double(ratio)) : 0.0f;
    UMatched = true;
}

bool SolverWork::WaveFunc(double E, std::int16_t l, double j)
{
    if (!GridChosen)
        return false;
    const int N = NGrid;
    const double h = HStep;
    bool ok = false;
    if (PotType != Shape::InfiniteWell) {
        const bool in = IntIn(E, l, j, MatchIdx, UInM, UInM5);
        const bool out = IntOut(E, l, j, MatchIdx, UOutM, UOutM5);
        const float ratio = UOutM5 / UInM5;
        ok = in && out && std::isfinite(ratio);
        if (ok)
            for (int k = MatchIdx + 1; k <= N; ++k)
                UWave[k] = saturatedSingle(double(UWave[k]) * double(ratio));
    } else {
        std::int16_t idx = NGrid;
        ok = IntOut(E, l, j, idx, UOutM, UOutM5);
        UWave[N] = 0.0f;
    }
    UMatched = true;

    double* u = uScratch_.data();
    for (int k = 0; k <= N; ++k)
        u[k] = UWave[k];
    // Simpson's rule on the even number of steps
    double S = u[0] * u[0] + u[N] * u[N];
    for (int k = 1; k <= N - 1; k += 2)
        S += 4.0 * u[k] * u[k];
    for (int k = 2; k <= N - 2; k += 2)
        S += 2.0 * u[k] * u[k];
    const double norm = h * S / 3.0;
    const double factor = 1.0 / std::sqrt(norm);
    ok = ok && norm > 0.0 && std::isfinite(norm) && std::isfinite(factor);
    if (ok) {
        // u(r)/r extrapolated quadratically to r = 0
        const double r0 = (l == 0) ? factor * (3.0 * u[1] - 1.5 * u[2] + u[3] / 3.0) / h : 0.0;
        UWave[0] = saturatedSingle(r0);
        for (int k = 1; k <= N; ++k) {
            const double R = factor * u[k] / (k * h);
            ok = ok && std::isfinite(R);
            UWave[k] = saturatedSingle(R);
        }
    }
    if (!ok)
        std::fill(UWave.begin(), UWave.begin() + N + 1, 0.0f);
    return ok;
}

std::optional<double> SolverWork::StateCountTF(const Model& model, std::vector<double>& EArr,
                                               std::vector<double>& NArr, std::int16_t n)
{
    if (n < 2)
        n = 2;
    EArr.assign(std::size_t(n) + 1, 0.0);
    NArr.assign(std::size_t(n) + 1, 0.0);
    if (!PotSetup(model, NucKind))
        return std::nullopt;

    const int N = NGrid;
    const double h = HStep;
    const double E1 = VCentral[0];
    const double dE = (0.0 - E1) / (n - 1);
    const double c = 2.0 * NucMass[NucKind] / constants::HbarC2;
    EArr[1] = E1;
    NArr[1] = 0.0;
    for (int k = 2; k <= n; ++k) {
        const double E = (k == n) ? 0.0 : E1 + (k - 1) * dE;
        EArr[k] = E;
        double sum = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double r = i * h;
            const double q = c * (E - double(VCentral[i]));
            if (q < 0.0)
                break;
            sum += std::pow(q, 1.5) * r * r;
        }
        double count = 4.0 * h * sum / (3.0 * kPi);
        if (PotType == Shape::InfiniteWell)
            count -= c * (E - double(VCentral[N])) * RPot * RPot / 2.0; // the wall's surface term
        NArr[k] = std::isfinite(count) ? count : 0.0;
    }

    if (NKind <= 0)
        return std::nullopt; // no nucleons, no Fermi energy
    for (int k = 2; k <= n; ++k) {
        if (NArr[k] >= NKind) {
            const double ef = EArr[k - 1] + (NKind - NArr[k - 1]) * (EArr[k] - EArr[k - 1]) / (NArr[k] - NArr[k - 1]);
            return std::isfinite(ef) ? ef : 0.0;
        }
    }
    return 0.0; // the nucleons do not fit below 0
}

} // namespace kerno
