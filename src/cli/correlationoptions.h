// The options of kerno-figure's correlation diagram (--sweep, --param,
// --from, --to, --steps, --kinds, --gap) and the sweep they describe.
#pragma once

#include "cli/modeloptions.h"
#include "solver/sweep.h"

#include <optional>
#include <string>

namespace kerno::cli {

/** \brief The sweep as typed; what is not given takes its default for the model. */
struct CorrelationOptions {
    std::optional<SweepKind> kind;
    std::optional<std::string> param;
    std::optional<double> from;
    std::optional<double> to;
    std::optional<double> steps;
    std::optional<std::string> kinds;
    std::optional<double> gap;
    /** The first correlation option met, for the refusal of another figure. */
    std::string firstGiven;
};

/** Help lines of the correlation options. */
extern const char* const kCorrelationOptionsHelp;

/** \brief Takes argument i as a correlation option into o and returns true;
 *  false when arg is none. Throws BadArguments for a malformed value. */
bool takeCorrelationOption(CorrelationOptions& o, const Argument& arg, int argc, char* argv[], int& i);

/** \brief The sweep of model that the options describe, checked as the
 *  dialog checks it; throws BadArguments with the refusal in the model's
 *  language. */
SweepSettings correlationSettings(const CorrelationOptions& o, const Model& model);

} // namespace kerno::cli
