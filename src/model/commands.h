// The model-side effect of the user's commands: a confirmed nucleus, a
// confirmed parameter set, a shape command. The dialogs and the command-line
// tool call these, so both take values the same way.
#pragma once

#include <cstdint>
#include <vector>

namespace kerno {

struct Model;

/** Why a nucleus was refused (Ok when accepted). */
enum class NucleusCheck { Ok, ZOutOfRange, NOutOfRange, MassTooLarge };

/** \brief Checks a typed Z and N (rounded halves to even) against
 *  0 <= Z <= 111, 0 <= N and Z + N <= 32767. */
NucleusCheck checkNucleus(double z, double n);

/** \brief Result of a confirmed nucleus. */
struct NucleusApplied {
    NucleusCheck check = NucleusCheck::Ok;
    bool defaultsRefilled = false; ///< the mass number changed and the default rule ran
};

/** \brief Confirmed nucleus: saves the old nucleus, stores the rounded values and
 *  runs the default rule when A changed. A refused nucleus changes nothing.
 *  ResOK is cleared on every accepted confirmation. */
NucleusApplied applyNucleus(Model& model, double z, double n);

/** \brief Confirmed parameters of the shape in force: three values for shapes 1
 *  to 4, six for Woods-Saxon (extra values are ignored, missing ones keep their
 *  entry), stored in single precision. For Woods-Saxon SpinOrb follows the two
 *  spin-orbit strengths and the diffuseness is raised to 0.05. Clears ResOK. */
void applyParameters(Model& model, const std::vector<double>& values);

/** \brief Shape command s (1..5): PotTypeOld := PotType, PotType := s, SpinOrb
 *  for Woods-Saxon only, then the default rule. Returns what the rule returned. */
bool selectShape(Model& model, std::int16_t s);

} // namespace kerno
