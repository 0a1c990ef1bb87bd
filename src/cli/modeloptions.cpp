/*
 * Reads the model options shared by the command-line tools and builds the Model they describe. A
 * tool splits each argument with splitArgument and offers it to takeModelOption, which takes its
 * value from "=value" or from the next argument. It calls checkModelOptions once all arguments are
 * read, then buildModel. Every refusal is a BadArguments holding a closure, so its text is
 * produced later in the language that messageLanguage picks.
 */
#include "cli/modeloptions.h"

#include "model/commands.h"
#include "model/numformat.h"
#include "model/texts.h"

#include <cmath>

namespace kerno::cli {

const char* const kModelOptionsHelp =
    "  --Z n, --N n       proton and neutron numbers (default 20 and 20)\n"
    "  --shape s          1 infinite well, 2 finite well, 3 oscillator, 4 truncated oscillator,\n"
    "                     5 Woods-Saxon (default); the shape's default parameters for the nucleus\n"
    "  --params v,...     the parameters as the parameter dialog takes them: three values\n"
    "                     (Vp0, Vn0, R0) for shapes 1 to 4, six (Vp0, Vn0, Vpso, Vnso, R0, d) for 5\n"
    "  --lang it|en       language of the texts (default it)\n";

BadArguments badArguments(Txt id, std::vector<std::string> args)
{
    // The closure keeps the text id and its arguments, so the message can be rendered in whichever
    // language is chosen later.
    return BadArguments{[id, args = std::move(args)](std::int16_t lang) { return fillText(text(id, lang), args); }};
}

std::int16_t messageLanguage(int argc, char* argv[])
{
    std::optional<std::string> lang;
    int given = 0;
    for (int i = 1; i < argc; ++i) {
        const Argument arg = splitArgument(argv[i]);
        if (arg.name != "--lang")
            continue;
        ++given;
        if (arg.value)
            lang = arg.value;
        else if (i + 1 < argc)
            lang = argv[++i];
    }
    // Italian only when --lang appears exactly once with "it". "--lang it --lang it", or a final
    // --lang with no value, gives English.
    if (given == 1 && lang == "it")
        return Language::Italian;
    return Language::English;
}

void rejectRepeated(std::set<std::string>& names, const std::string& name)
{
    // insert reports false for a name already in the set.
    if (!names.insert(name).second)
        throw badArguments(Txt::CliRepeated, {name});
}

Argument splitArgument(const std::string& arg)
{
    // Only arguments starting with "--" are split, at the first '='. "--params=1,2,3" gives the
    // name "--params" and the value "1,2,3". "-h" is never split.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos)
        return {arg.substr(0, eq), arg.substr(eq + 1)};
    return {arg, std::nullopt};
}

std::string optionValue(const Argument& arg, int argc, char* argv[], int& i)
{
    if (arg.value)
        return *arg.value;
    if (i + 1 >= argc)
        throw badArguments(Txt::CliNeedsValue, {arg.name});
    // The next argument is taken even if it looks like an option. In "--Z --N", "--N" becomes the
    // value of --Z, and numberOption then refuses it.
    return argv[++i];
}

double numberOption(const std::string& option, const std::string& text)
{
    double v = 0.0;
    if (!parseNumber(text, v))
        throw badArguments(Txt::CliNotNumber, {option, text});
    return v;
}

namespace {

// Splits at every comma and parses each piece, so "1,2,3" gives three values. Any piece that is
// not a number refuses the whole option.
std::vector<double> numberList(const std::string& text)
{
    std::vector<double> values;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        values.push_back(
            numberOption("--params", text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

} // namespace

bool takeModelOption(ModelOptions& o, const Argument& arg, int argc, char* argv[], int& i)
{
    // Any other name returns false without consuming a value, so i is unchanged.
    if (arg.name != "--Z" && arg.name != "--N" && arg.name != "--shape" && arg.name != "--params"
        && arg.name != "--lang")
        return false;
    const std::string value = optionValue(arg, argc, argv, i);
    if (arg.name == "--Z") {
        o.z = numberOption(arg.name, value);
    } else if (arg.name == "--N") {
        o.n = numberOption(arg.name, value);
    } else if (arg.name == "--shape") {
        const double s = numberOption(arg.name, value);
        // The shape must be a whole number from 1 to 5. NaN fails the range test, "2.5" is
        // refused, and "3.0" is accepted as 3.
        if (!(s >= 1.0 && s <= 5.0) || s != std::floor(s))
            throw badArguments(Txt::CliShape, {value});
        o.shape = std::int16_t(s);
    } else if (arg.name == "--params") {
        o.params = numberList(value);
    } else if (value == "it") {
        o.lang = Language::Italian;
    } else if (value == "en") {
        o.lang = Language::English;
    } else {
        throw badArguments(Txt::CliLanguage, {value});
    }
    return true;
}

void checkModelOptions(const ModelOptions& o)
{
    // the refusals of the dialogs, with their texts
    if (const Refusal r = nucleusRefusal(checkNucleus(o.z, o.n)))
        throw badArguments(r.reason);
    // Six parameters for Woods-Saxon and three for the other shapes. The count is checked before
    // the values, so a list of the wrong length gets the count message.
    const std::size_t expected = (o.shape == Shape::WoodsSaxon) ? 6 : 3;
    if (o.params && o.params->size() != expected)
        throw badArguments(Txt::CliParamCount, {std::to_string(o.shape), std::to_string(expected),
                                                std::to_string(o.params->size())});
    if (o.params)
        if (const Refusal r = checkParameters(o.shape, *o.params))
            throw BadArguments{[r](std::int16_t lang) {
                return fillText(text(Txt::CliParamValue, lang), {text(r.reason, lang), std::to_string(r.value)});
            }};
}

Model buildModel(const ModelOptions& o)
{
    Model model;
    applyNucleus(model, o.z, o.n);
    // selectShape runs only when the shape differs, so the default shape keeps the parameters that
    // applyNucleus set.
    if (o.shape != model.PotType)
        selectShape(model, o.shape);
    if (o.params)
        applyParameters(model, *o.params);
    // Lang must be set before applyLanguage runs.
    model.Lang = o.lang;
    applyLanguage(model);
    return model;
}

} // namespace kerno::cli
