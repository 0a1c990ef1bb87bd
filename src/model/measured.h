// Measured single-particle energies and charge radii of doubly magic nuclei,
// the facts the calculation is compared with. The tables are generated at
// build time from the project's copies of the data files (data/*.csv).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerno {

/** How a measured single-particle energy was obtained. */
enum class LevelType {
    Particle,    ///< from the ground and excited states of the A+1 nucleus
    Hole,        ///< from the A-1 nucleus
    Systematics, ///< estimated from neighbouring nuclei, not measured
};

/** \brief Quantum numbers of a level name such as "1d5/2": n counted from 1
 *  within its (l, j), l, 2j. */
struct LevelQuantumNumbers {
    std::int16_t n = 0;
    std::int16_t l = 0;
    std::int16_t twoJ = 0;
};

/** \brief Reads a level name "n l j" (1s1/2, 2p3/2, 1j15/2); empty for a name
 *  that is not one (j must be l +/- 1/2). */
std::optional<LevelQuantumNumbers> parseLevelName(std::string_view name);

/** \brief One measured single-particle level. */
struct MeasuredLevel {
    std::int16_t kind = 0;  ///< 1 protons, 2 neutrons
    LevelQuantumNumbers q;
    std::string name;       ///< as in the data file: 1d5/2
    double E = 0.0;         ///< MeV
    LevelType type = LevelType::Particle;
};

/** \brief A measured rms charge radius (fm) with its uncertainty. */
struct MeasuredRadius {
    double rCharge = 0.0;
    double uncertainty = 0.0;
};

/** \brief The measured data of one nucleus. */
struct MeasuredNucleus {
    int Z = 0;
    int N = 0;
    std::string name; ///< 208Pb
    std::vector<MeasuredLevel> levels; ///< in the order of the data file
    std::optional<MeasuredRadius> radius;
};

/** \brief Every nucleus with measured levels or a measured charge radius,
 *  in the order of the data files. */
const std::vector<MeasuredNucleus>& measuredNuclei();

/** \brief The data of the nucleus (Z, N), or nullptr. */
const MeasuredNucleus* measuredNucleus(int Z, int N);

/** \brief Whether measured single-particle levels of (Z, N) exist. */
bool hasMeasuredLevels(int Z, int N);

/** \brief The names of the nuclei with measured levels: "16O, 40Ca, ...". */
std::string nucleiWithLevels();

/** \brief Where the levels and the radii come from: the comment lines of the
 *  two data files, as they stand. */
std::string_view measuredLevelNotes();
std::string_view measuredRadiusNotes();

/** \brief The rms charge radius of a nucleus whose point protons have the rms
 *  radius rp: r_ch^2 = r_p^2 + R_p^2 + (N/Z) R_n^2 + the Darwin-Foldy term,
 *  with the constants of the radii file. Empty for Z = 0 or rp not finite. */
std::optional<double> chargeRadius(double rp, int Z, int N);

/** \brief The inverse: the point-proton rms radius of a measured charge
 *  radius; empty where r_p^2 would not be positive. */
std::optional<double> pointProtonRadius(double rCharge, int Z, int N);

/** \brief Type of a level as the data file writes it: particle, hole, systematics. */
std::string_view levelTypeToken(LevelType type);

} // namespace kerno
