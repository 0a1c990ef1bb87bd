// The model-side effect of the user's commands: a confirmed nucleus, a
// confirmed parameter set, a shape command. The dialogs and the command-line
// tool call these, so both take values the same way.
#pragma once

#include "model/texts.h"

#include <cstdint>
#include <vector>

namespace kerno {

struct Model;

/** Why a nucleus was refused (Ok when accepted). Z is judged first, so a
 *  mass number beyond 32767 is the fault of N. */
enum class NucleusCheck { Ok, ZNegative, ZTooLarge, NNegative, NTooLarge, NoNucleons };

/** \brief Checks a typed Z and N (rounded halves to even) against
 *  0 <= Z <= 111, 0 <= N and 1 <= Z + N <= 32767. */
NucleusCheck checkNucleus(double z, double n);

/** \brief A refused input as the dialogs and the command-line tool report it:
 *  the value at fault (1-based, in the order of the dialog's values) and the
 *  text that names the fault. value 0 means accepted. */
struct Refusal {
    int value = 0;
    Txt reason = Txt::Count_;
    explicit operator bool() const { return value != 0; }
};

/** \brief The refusal of a nucleus check: value 1 (Z) or 2 (N). */
Refusal nucleusRefusal(NucleusCheck check);

/** Every parameter lies strictly between -kParameterLimit and kParameterLimit:
 *  the largest value the panels show ("####.##") is 9999.99. */
inline constexpr double kParameterLimit = 10000.0;

/** \brief Checks typed parameters of shape s in the order of the parameter
 *  dialog (Vp0, Vn0, R0 for shapes 1 to 4; Vp0, Vn0, Vpso, Vnso, R0, d for
 *  Woods-Saxon). Refused: a value of size 10000 or more (the panels could not
 *  show it), a negative depth (a depth is the positive size of an attractive
 *  well; zero is allowed), a radius that is not positive. The spin-orbit
 *  strengths may have either sign; the diffuseness is raised to its floor on
 *  confirmation rather than refused. The first fault in dialog order wins. */
Refusal checkParameters(std::int16_t shape, const std::vector<double>& values);

/** \brief Result of a confirmed nucleus. */
struct NucleusApplied {
    NucleusCheck check = NucleusCheck::Ok;
    bool defaultsRefilled = false; ///< the mass number changed and the default rule ran
};

/** \brief Confirmed nucleus: saves the old nucleus, stores the rounded values and
 *  runs the default rule when A changed. A refused nucleus changes nothing.
 *  ResOK is cleared on every accepted confirmation. */
NucleusApplied applyNucleus(Model& model, double z, double n);

/** \brief Confirmed parameters of the shape in force (already accepted by
 *  checkParameters): three values for shapes 1
 *  to 4, six for Woods-Saxon (extra values are ignored, missing ones keep their
 *  entry), stored in single precision. For Woods-Saxon SpinOrb follows the two
 *  spin-orbit strengths and the diffuseness is raised to 0.05. Clears ResOK. */
void applyParameters(Model& model, const std::vector<double>& values);

/** \brief Shape command s (1..5): PotTypeOld := PotType, PotType := s, SpinOrb
 *  for Woods-Saxon only, then the default rule; SpinOrb ends as the column in
 *  force says (a kept Woods-Saxon column with both strengths 0 has none).
 *  Returns what the rule returned. */
bool selectShape(Model& model, std::int16_t s);

} // namespace kerno
