// The bound-state tables that a calculation leaves for the windows and
// figures: per nucleon kind (1 protons, 2 neutrons; index 0 unused) the
// number of states, their energies and quantum numbers, sorted by energy.
#pragma once

#include <array>
#include <cstdint>

namespace kerno {

/** Nucleon kinds. */
namespace Kind {
constexpr std::int16_t Protons = 1;
constexpr std::int16_t Neutrons = 2;
} // namespace Kind

/** \brief Degeneracy of a level: 2j + 1 with the spin-orbit term, both j of l
 *  (2(2l + 1)) without it. */
inline int levelDegeneracy(std::int16_t l, std::int16_t twoJ, bool spinOrb)
{
    return spinOrb ? twoJ + 1 : 2 * (2 * l + 1);
}

/** \brief Results store of a calculation.
 *
 * After a successful calculation EBound(kind, 1..NStates(kind)) is
 * non-decreasing; QNum(kind, 1, i) is l, QNum(kind, 2, i) is 2j and
 * QNum(kind, 3, i) the radial number n. Entries beyond NStates(kind) are 0. */
struct Results {
    static constexpr std::int16_t MaxStates = 200;
    static constexpr std::int16_t MaxStatesLJ = 20;

    std::array<std::int16_t, 3> NStates{};
    std::array<std::array<float, MaxStates + 1>, 3> EBound{};
    std::array<std::array<std::array<std::int16_t, MaxStates + 1>, 4>, 3> QNum{};

    /** Empties every table (the start of each calculation). */
    void clear() { *this = Results{}; }
};

} // namespace kerno
