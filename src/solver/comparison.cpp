/*
 * Matches each measured level of the model's nucleus to the calculated state with the same quantum
 * numbers, per kind, and summarizes the differences. compareWithExperiment finds each state
 * through calculatedLevel, then fills each kind's stats with deviationStats; comparisonNumber and
 * comparisonCsv only format a finished Comparison.
 */
#include "solver/comparison.h"

#include "model/numtext.h"

#include "model/model.h"
#include "solver/results.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>

namespace kerno {

namespace {

template <typename T>
std::string shortest(T v)
{
    return shortestText(v);
}

} // namespace

DeviationStats deviationStats(std::span<const LevelComparison> levels)
{
    DeviationStats s;
    double sum = 0.0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto d = levels[i].difference();
        if (!d)
            continue;
        ++s.count;
        sum += *d * *d;
        // The largestIndex test makes the first counted level the largest even with a difference
        // of 0; the strict comparison keeps the earlier one on ties, so for 0.3, -0.5, 0.5 it
        // stays -0.5 at index 1.
        if (s.largestIndex < 0 || std::fabs(*d) > std::fabs(s.largest)) {
            s.largest = *d;
            s.largestIndex = int(i);
        }
    }
    // With no counted level rms stays 0 instead of dividing 0 by 0.
    if (s.count > 0)
        s.rms = std::sqrt(sum / s.count);
    return s;
}

std::optional<int> calculatedLevel(const Results& results, int kind, const LevelQuantumNumbers& q, bool spinOrb)
{
    if (kind < 1 || kind > 2)
        return std::nullopt;
    const auto k = std::size_t(kind);
    // NStates is capped at MaxStates so the scan never indexes past the QNum and EBound tables.
    const int states = std::min<int>(results.NStates[k], Results::MaxStates);
    for (int i = 1; i <= states; ++i) {
        const auto ii = std::size_t(i);
        // QNum rows 1, 2 and 3 hold l, 2j and n; without spin-orbit 2j is ignored and the first
        // state with matching l and n wins.
        if (results.QNum[k][1][ii] == q.l && results.QNum[k][3][ii] == q.n
            && (!spinOrb || results.QNum[k][2][ii] == q.twoJ))
            return i;
    }
    return std::nullopt;
}

Comparison compareWithExperiment(const Model& model, const Results& results)
{
    Comparison c;
    const MeasuredNucleus* m = measuredNucleus(model.ZPro, model.NNeu);
    if (!m || m->levels.empty())
        return c;
    c.nucleus = m;
    for (const MeasuredLevel& level : m->levels) {
        if (level.kind < 1 || level.kind > 2)
            continue;
        KindComparison& kind = c.kinds[std::size_t(level.kind)];
        LevelComparison entry{level, std::nullopt};
        if (const auto i = calculatedLevel(results, level.kind, level.q, model.SpinOrb))
            entry.calculated = double(results.EBound[std::size_t(level.kind)][std::size_t(*i)]);
        else
            kind.notBound.push_back(int(kind.levels.size()));
        kind.levels.push_back(entry);
    }
    // Kind 0 has no levels, so its stats keep count 0.
    for (KindComparison& kind : c.kinds)
        kind.stats = deviationStats(kind.levels);
    return c;
}

std::string comparisonNumber(double value, int decimals, bool sign)
{
    if (!std::isfinite(value))
        return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, sign ? "%+.*f" : "%.*f", decimals, value);
    return buf;
}

std::string comparisonCsv(const Comparison& c)
{
    std::string out = "kind,level,calculated (MeV),measured (MeV),difference (MeV),type\n";
    for (int k = 1; k <= 2; ++k) {
        for (const LevelComparison& level : c.kinds[std::size_t(k)].levels) {
            out += k == 1 ? "proton," : "neutron,";
            out += level.measured.name + ',';
            if (level.calculated)
                out += shortest(float(*level.calculated));
            out += ',' + shortest(level.measured.E) + ',';
            if (const auto d = level.difference())
                out += shortest(float(*d));
            out += ',';
            out += levelTypeToken(level.measured.type);
            out += '\n';
        }
    }
    return out;
}

} // namespace kerno
