// The comparison of two calculations' bound states that several test suites
// share: the same states by quantum numbers, energies within the tolerance of
// the refinement.
#pragma once

#include "solver/results.h"

#include <QString>

#include <cmath>
#include <map>
#include <tuple>

namespace kerno::test {

/** The states of kind k by their quantum numbers (l, 2j, n): states of equal
 *  energy (the oscillator's shells) may sort either way. */
inline std::map<std::tuple<int, int, int>, double> statesOf(const Results& r, int k)
{
    std::map<std::tuple<int, int, int>, double> states;
    const auto& Q = r.QNum[std::size_t(k)];
    for (int i = 1; i <= r.NStates[std::size_t(k)]; ++i)
        states[{Q[1][std::size_t(i)], Q[2][std::size_t(i)], Q[3][std::size_t(i)]}] = r.EBound[std::size_t(k)][std::size_t(i)];
    return states;
}

/** Empty when a and b hold the same states of both kinds (energies within
 *  3e-5 of |E|: both are refined to 1e-5); otherwise the first difference. */
inline QString statesDifference(const Results& a, const Results& b)
{
    for (int k = 1; k <= 2; ++k) {
        const auto sa = statesOf(a, k);
        const auto sb = statesOf(b, k);
        for (const auto& [q, e] : sa) {
            const auto it = sb.find(q);
            const auto [l, twoJ, n] = q;
            const QString name = QStringLiteral("kind %1 l %2 2j %3 n %4").arg(k).arg(l).arg(twoJ).arg(n);
            if (it == sb.end())
                return name + QStringLiteral(" (%1 MeV) lost").arg(e, 0, 'g', 9);
            if (std::fabs(e - it->second) > 3e-5 * std::fabs(e) + 1e-6)
                return name + QStringLiteral(": %1 against %2 MeV").arg(e, 0, 'g', 9).arg(it->second, 0, 'g', 9);
        }
        for (const auto& [q, e] : sb)
            if (!sa.count(q)) {
                const auto [l, twoJ, n] = q;
                return QStringLiteral("kind %1 l %2 2j %3 n %4 (%5 MeV) added").arg(k).arg(l).arg(twoJ).arg(n).arg(e, 0, 'g', 9);
            }
    }
    return QString();
}

} // namespace kerno::test
