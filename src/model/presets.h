// Published Woods-Saxon parameter sets, each turned into Kerno's six numbers
// (Vp0, Vn0, Vpso, Vnso, R0, d) for a nucleus. Kerno's own defaults are set 0.
// The source parameters are read at build time from data/woods-saxon-sets.md;
// the conversions from each set's convention to Kerno's potential live here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kerno {

struct Model;

/** Values of Model::ParSet besides the published sets 1..parameterSetCount() - 1. */
namespace ParSet {
constexpr std::int16_t Custom = -1;      ///< values edited by hand
constexpr std::int16_t KernoDefault = 0; ///< the program's own defaults
} // namespace ParSet

/** \brief Number of sets: Kerno's default (0) and the published ones (1..). */
int parameterSetCount();

/** \brief Whether id names a published set (not the default, not custom). */
bool isPublishedSet(int id);

/** \brief Name of set id for the command line ("kerno-default",
 *  "bohr-mottelson", ...; "custom" for ParSet::Custom); empty for an unknown id. */
std::string parameterSetKey(int id);

/** \brief The set of a command-line name, if there is one. */
std::optional<std::int16_t> parameterSetByKey(std::string_view key);

/** \brief Name of set id as shown in language lang ("Bohr–Mottelson",
 *  "predefinita di Kerno" / "Kerno default", "personalizzata" / "custom"). */
std::string parameterSetName(int id, std::int16_t lang);

/** \brief Where set id is published (empty for the default and custom). */
std::string parameterSetSource(int id);

/** \brief "Parametrizzazione" / "Parameter set": the word that heads the choice. */
std::string parameterSetLabel(std::int16_t lang);

/** \brief The line that names the set in force: "Parametrizzazione: Rost" /
 *  "Parameter set: Rost"; empty unless the shape is Woods-Saxon. */
std::string parameterSetLine(const Model& model);

/** \brief Kerno's six Woods-Saxon numbers (Vp0, Vn0, Vpso, Vnso, R0, d) of
 *  set id for the nucleus (Z, N), in double precision; Kerno's defaults for
 *  an id that is no set. Needs Z + N >= 1. */
std::array<double, 6> parameterSetValues(int id, int Z, int N);

/** \brief Fills column 5 of ParTab with set id for the model's nucleus and
 *  records the set in ParSet; clears ResOK. SpinOrb follows the values in
 *  force (spinOrbitInForce). An unknown id does nothing
 *  and returns false. */
bool applyParameterSet(Model& model, int id);

} // namespace kerno
