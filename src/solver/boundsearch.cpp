#include "solver/boundsearch.h"

#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "solver/bracketroot.h"
#include "solver/results.h"
#include "solver/searchobserver.h"
#include "solver/solverwork.h"

#include <cmath>
#include <limits>

namespace kerno {

namespace {

constexpr double kRefineTol = 1e-5;  // relative width of a converged bracket
constexpr double kDuplicate = 1e-4;  // relative distance of two equal roots
// Every bracket between VEffMin and 0 converges within this: at most four
// evaluations per bisection, and bisection closes even a bracket from the
// largest single value to -1e-5 to 1e-5 in 26 steps. A sign change that looks
// like a jump spends the rest on a closer look.
constexpr int kMaxRefine = 120;
// The matching sine of two solutions stored in single precision cannot be told
// from 0 below a few units of 1e-7.
constexpr double kSineNoise = 1e-6;

bool oppositeSigns(double a, double b) { return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0); }

SearchOutcome fail(Model& model, SearchObserver* observer, int message, std::int16_t kind, int l, int count)
{
    SearchOutcome out;
    out.ok = false;
    out.message = message;
    out.kind = kind;
    out.text = searchFailure(message, model.Lang, model.CapTxt[kind == 2 ? 4 : 5], l, count);
    model.ResOK = false;
    if (observer)
        observer->failure(message, out.text);
    return out;
}

bool hasRadius(const Model& model)
{
    const int s = model.PotType;
    const auto usable = [](float v) { return !std::isnan(v) && v != 0.0f; };
    if (s == Shape::OscillatorToWoodsSaxon)
        return usable(model.ParTab[5][5]) && usable(model.ParTab[6][5]) && usable(model.ParTab[3][3]);
    if (s < Shape::InfiniteWell || s > Shape::WoodsSaxon)
        return false;
    if (s == Shape::WoodsSaxon)
        return usable(model.ParTab[5][5]) && usable(model.ParTab[6][5]);
    return usable(model.ParTab[3][s]);
}

} // namespace

std::string GridRow(bool spinOrb, std::int16_t l, std::int16_t twoJ, std::int16_t n, double energy)
{
    std::string row = decimalText(int(l)) + '\t';
    if (spinOrb)
        row += decimalText(int(twoJ)) + "/2\t";
    row += decimalText(int(n)) + '\t' + FormatUsing(energy, "######.##");
    return row;
}

void LevelScan(Model& model, SolverWork& work, EigenList& EList, std::int16_t& count, std::int16_t l, double j,
               bool& abort, SearchObserver* observer)
{
    count = 0;
    abort = false;
    EList.fill(0.0);
    const bool display = model.SrcShow && observer != nullptr && observer->displayingSearch();
    if (display)
        observer->partialWaveStarted(work, l, j);

    const std::int16_t kind = work.NucKind;
    const std::int16_t twoJ = toInt16Sat(2.0 * j);
    const double vmin = work.VEffMin;
    int ns = 8 * int(work.NWkb);
    if (ns < 4)
        ns = 4;
    if (display)
        ns *= 4;
    const double dE = -vmin / ns;

    // The scan and the refinement follow the sign of F through the matching
    // Wronskian: the same sign, but without the jumps by 1e10 that the
    // rescaling of the outward solution leaves in F.
    bool refining = false;
    float lastF = 0.0f;
    const auto eval = [&](double E) -> double {
        const float F = work.Mismatch(E, l, j);
        const double wr = work.MatchingWronskian(F);
        lastF = F;
        if (display) {
            work.JoinPieces();
            observer->trialSolution(work, E, false, refining);
        }
        return wr;
    };
    BracketOptions opts;
    opts.relTol = kRefineTol;
    opts.maxEvaluations = kMaxRefine;
    // A root next to 0 is bracketed more tightly than single-precision
    // solutions resolve: the ends of its bracket do not shrink measurably, but
    // the two solutions are parallel there to the last digit.
    const auto parallelAtEnds = [&](const BracketResult& br) {
        eval(br.lo);
        const double sLo = work.MatchingSine(lastF);
        eval(br.hi);
        return std::fabs(sLo) + std::fabs(work.MatchingSine(lastF)) <= 2.0 * kSineNoise;
    };

    double ePrev = vmin + 0.5 * dE;
    double fPrev = eval(ePrev);
    for (int k = 1; k <= ns; ++k) {
        double e = vmin + (k + 0.5) * dE;
        if (e > 0.0)
            e = -1e-5; // the scan never reaches 0
        const double f = eval(e);
        if (oppositeSigns(fPrev, f)) {
            refining = true;
            const BracketResult br = refineBracket(eval, ePrev, fPrev, e, f, opts);
            // a sign change where F jumps (the matching point or the inward start
            // moving with E) is not a level
            const bool level = br.outcome == BracketOutcome::Root
                               || (br.outcome == BracketOutcome::Jump && parallelAtEnds(br));
            refining = false;
            const double root = br.x;
            bool accept = level && root > vmin && root < 0.0 && std::isfinite(toSingle(root));
            for (int i = 1; accept && i <= count; ++i)
                if (std::fabs((root - EList[std::size_t(i)]) / root) <= kDuplicate)
                    accept = false;
            if (accept) {
                ++count;
                if (count > Results::MaxStatesLJ) {
                    abort = true;
                    return;
                }
                EList[std::size_t(count)] = root;
                if (observer)
                    observer->stateAccepted(kind, l, twoJ, count, root, GridRow(model.SpinOrb, l, twoJ, count, root));
                if (display) {
                    work.Mismatch(root, l, j);
                    work.JoinPieces();
                    observer->trialSolution(work, root, true, false);
                }
            }
        }
        ePrev = e;
        fPrev = f;
    }
    if (display && observer->partialWaveDone(kind, l, j) == PauseAnswer::StopDisplaying)
        model.SrcShow = false;
}

void SortLevels(Results& results, std::int16_t kind)
{
    if (kind < 1 || kind > 2)
        return;
    const int c = std::min<int>(results.NStates[kind], Results::MaxStates);
    if (c - 1 < 1)
        return;
    auto& E = results.EBound[kind];
    auto& Q = results.QNum[kind];
    bool swapped = false;
    do {
        swapped = false;
        for (int i = 1; i <= c - 1; ++i) {
            if (E[i] > E[i + 1]) {
                std::swap(E[i], E[i + 1]);
                for (int q = 1; q <= 3; ++q)
                    std::swap(Q[q][i], Q[q][i + 1]);
                swapped = true;
            }
        }
    } while (swapped);
}

SearchOutcome BoundSearch(Model& model, Results& results, SolverWork& work, SearchObserver* observer)
{
    // the tables are rewritten from here on: what they held is no longer valid
    model.ResOK = false;
    results.clear();
    work.reset();
    model.ANuc = toInt16Sat(double(model.ZPro) + double(model.NNeu));

    if (!hasRadius(model))
        return fail(model, observer, 4, Kind::Protons, 0, 0);

    EigenList EList{};
    for (std::int16_t kind = Kind::Protons; kind <= Kind::Neutrons; ++kind) {
        if (!work.PotSetup(model, kind))
            return fail(model, observer, 4, kind, 0, 0);
        int stored = 0;
        long places = 0;
        std::int16_t l = 0;
        int foundL = 0;
        do {
            foundL = 0;
            work.LCur = l;
            const double jHigh = l + 0.5;
            const double jLow = model.SpinOrb ? std::fabs(l - 0.5) : jHigh;
            for (double j = jHigh; j >= jLow; j -= 1.0) {
                if (observer)
                    observer->processEvents();
                double vEffMin = 0.0;
                std::int16_t nWkb = 0;
                work.EffPot(l, j, vEffMin, nWkb);
                // No attractive region for this j; the other j may still have one
                // (a negative spin-orbit strength binds j = l - 1/2 instead).
                if (vEffMin >= 0.0)
                    continue;
                std::int16_t count = 0;
                bool abort = false;
                LevelScan(model, work, EList, count, l, j, abort, observer);
                if (abort)
                    return fail(model, observer, 1, kind, l, Results::MaxStatesLJ);
                if (stored + count > Results::MaxStates)
                    return fail(model, observer, 2, kind, l, Results::MaxStates);
                const std::int16_t twoJ = toInt16Sat(2.0 * j);
                for (int i = 1; i <= count; ++i) {
                    ++stored;
                    results.EBound[kind][stored] = toSingle(EList[std::size_t(i)]);
                    results.QNum[kind][1][stored] = l;
                    results.QNum[kind][2][stored] = twoJ;
                    results.QNum[kind][3][stored] = std::int16_t(i);
                }
                foundL += count;
                places += model.SpinOrb ? long(count) * (twoJ + 1) : long(count) * 2 * (2 * long(l) + 1);
            }
            ++l;
        } while (foundL > 0 && l < std::numeric_limits<std::int16_t>::max());
        if (stored > 0) {
            results.NStates[kind] = std::int16_t(stored);
            SortLevels(results, kind);
        }
        if (places < work.NKind)
            return fail(model, observer, 3, kind, l, work.NKind);
    }
    model.ResOK = true;
    SearchOutcome out;
    out.ok = true;
    return out;
}

} // namespace kerno
