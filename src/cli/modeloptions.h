// The model options that every command-line tool takes (--Z, --N, --shape,
// --params, --lang) and the model they describe, read the same way by each.
#pragma once

#include "model/model.h"
#include "model/texts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kerno::cli {

/** \brief A refused command line: the reason, printed with the usage, in
 *  the language of the run (see messageLanguage). */
struct BadArguments {
    std::function<std::string(std::int16_t lang)> reason;
    /** The reason in language lang. */
    std::string text(std::int16_t lang) const { return reason ? reason(lang) : std::string(); }
};

/** \brief A refusal whose reason is text id with "%1", "%2"... filled by args. */
BadArguments badArguments(Txt id, std::vector<std::string> args = {});

/** \brief The language of a run's messages about its command line: that of
 *  --lang when it is given once with a known value, English otherwise (no
 *  --lang, a bad one, or more than one). */
std::int16_t messageLanguage(int argc, char* argv[]);

/** \brief Refuses an option given a second time: names holds the options
 *  seen so far. */
void rejectRepeated(std::set<std::string>& names, const std::string& name);

/** \brief The model as chosen on the command line. */
struct ModelOptions {
    double z = 20.0;
    double n = 20.0;
    std::int16_t shape = Shape::WoodsSaxon;
    std::optional<std::vector<double>> params;
    std::int16_t lang = Language::Italian;
};

/** Help lines of the model options, for a tool's --help. */
extern const char* const kModelOptionsHelp;

/** \brief One argument split as "--name=value" (value set) or "--name". */
struct Argument {
    std::string name;
    std::optional<std::string> value;
};
Argument splitArgument(const std::string& arg);

/** \brief The value of option arg: its own "=value", or else the next
 *  argument (i moves on). Throws BadArguments when there is none. */
std::string optionValue(const Argument& arg, int argc, char* argv[], int& i);

/** \brief A number typed on the command line; throws BadArguments naming the
 *  option when it is not one. */
double numberOption(const std::string& option, const std::string& text);

/** \brief Takes argument i as a model option (with its value) into o and
 *  returns true; false when arg is no model option. */
bool takeModelOption(ModelOptions& o, const Argument& arg, int argc, char* argv[], int& i);

/** \brief Refuses an impossible nucleus or a parameter list of the wrong
 *  length for the shape. */
void checkModelOptions(const ModelOptions& o);

/** \brief The model as the window would hold it after the same commands: the
 *  nucleus (the default rule refills the parameters when A changes), the
 *  shape (its defaults for this nucleus), then the typed parameters, in the
 *  chosen language. */
Model buildModel(const ModelOptions& o);

} // namespace kerno::cli
