// The calculated single-particle levels beside the measured ones: each
// measured level of the nucleus with the calculated energy of the same
// (n, l, j), the differences, and their rms and largest value per kind.
#pragma once

#include "model/measured.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kerno {

struct Model;
struct Results;

/** \brief A measured level and, when the calculation binds it, its calculated energy. */
struct LevelComparison {
    MeasuredLevel measured;
    std::optional<double> calculated; ///< MeV; none when the level is not bound

    /** Calculated minus measured energy (MeV), when both exist. */
    std::optional<double> difference() const
    {
        if (!calculated)
            return std::nullopt;
        return *calculated - measured.E;
    }
};

/** \brief The deviations of one kind over the levels present in both. */
struct DeviationStats {
    int count = 0;         ///< levels with a calculated and a measured energy
    double rms = 0.0;      ///< sqrt of the mean square difference, MeV (0 when count is 0)
    double largest = 0.0;  ///< the difference of largest size, with its sign
    int largestIndex = -1; ///< its index in the list, -1 when count is 0
};

/** \brief rms and largest difference of a list of compared levels; levels
 *  without a calculated energy do not count. */
DeviationStats deviationStats(std::span<const LevelComparison> levels);

/** \brief The comparison of one kind. */
struct KindComparison {
    std::vector<LevelComparison> levels; ///< the measured levels of the kind, as in the data file
    DeviationStats stats;
    std::vector<int> notBound; ///< indices of measured levels the calculation does not bind
};

/** \brief The comparison of a calculation with the measured data of its nucleus. */
struct Comparison {
    const MeasuredNucleus* nucleus = nullptr; ///< none: no measured levels for this nucleus
    std::array<KindComparison, 3> kinds{};    ///< 1 protons, 2 neutrons; 0 unused

    bool available() const { return nucleus != nullptr && !nucleus->levels.empty(); }
};

/** \brief Index i (1..NStates) of the calculated level of kind with the
 *  quantum numbers of q, or none. Without the spin-orbit term both j of an
 *  (n, l) are the one calculated level n l. */
std::optional<int> calculatedLevel(const Results& results, int kind, const LevelQuantumNumbers& q, bool spinOrb);

/** \brief The measured levels of the model's nucleus beside the calculated
 *  ones of results (which must belong to the model). */
Comparison compareWithExperiment(const Model& model, const Results& results);

/** \brief A number as the comparison prints it, in the figure and on the
 *  command line alike: fixed decimals, "." as the separator, and with sign a
 *  "+" before positive values (differences). */
std::string comparisonNumber(double value, int decimals = 2, bool sign = false);

/** \brief One CSV row per measured level: kind, level, calculated, measured,
 *  difference (MeV; empty where the level is not bound) and type, after a
 *  header row. Only the header when there is nothing to compare. */
std::string comparisonCsv(const Comparison& comparison);

} // namespace kerno
