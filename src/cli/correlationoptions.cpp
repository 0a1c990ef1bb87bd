/*
 * Turns the correlation options of kerno-figure into a checked SweepSettings in two stages.
 * takeCorrelationOption is called once per argument while parsing; it only records what was typed
 * into a CorrelationOptions and refuses malformed values at once. correlationSettings runs later,
 * once the model is built. It picks the sweep kind, resolves the parameter name against the
 * model's shape and fills unset values from the model's defaults. It then applies the same sweep
 * check the dialog uses. Every refusal is a BadArguments holding a function of the language, so
 * the message is chosen only when it is printed.
 */
#include "cli/correlationoptions.h"

#include "model/model.h"

#include <cmath>

namespace kerno::cli {

namespace {

/** A refusal of a correlation option, in the language of the run. */
BadArguments refusal(std::string it, std::string en)
{
    // The two texts are moved into the closure; Italian selects the Italian text and every other
    // language gets the English one.
    return BadArguments{[it = std::move(it), en = std::move(en)](std::int16_t lang) {
        return lang == Language::Italian ? it : en;
    }};
}

} // namespace

const char* const kCorrelationOptionsHelp =
    "Correlation diagram (kerno-figure correlation):\n"
    "  --sweep so|param|A|osc-ws  what runs: the spin-orbit scale s (Woods-Saxon; the default there),\n"
    "                     one parameter, the mass number along the valley of stability, or the\n"
    "                     weight t of (1 - t) oscillator + t Woods-Saxon (the default for other shapes)\n"
    "  --param NAME       the parameter of --sweep param as the dialog names it (Vp0, Vn0, Vpso, Vnso,\n"
    "                     R0, d for Woods-Saxon; Vp0, Vn0, R0 for the other shapes)\n"
    "  --from v, --to v   start and end (defaults: 0 and 1; A 16 and 208; a parameter from half to\n"
    "                     one and a half times its value, a spin-orbit strength from 0 to twice it)\n"
    "  --steps K          number of calculations, 2 to 400 (default 60)\n"
    "  --kinds p|n|pn     protons, neutrons or both side by side (default pn)\n"
    "  --gap MeV          gaps wider than this are numbered (default 0.25 hbar omega, 41 A^-1/3 MeV)\n"
    "  --data FILE.csv    one row per step: the swept value, then the energy of every state\n";

bool takeCorrelationOption(CorrelationOptions& o, const Argument& arg, int argc, char* argv[], int& i)
{
    const std::string& n = arg.name;
    // Any other name returns false without reading a value, so the caller can go on to try its
    // remaining options on the same argument.
    if (n != "--sweep" && n != "--param" && n != "--from" && n != "--to" && n != "--steps" && n != "--kinds"
        && n != "--gap")
        return false;
    // Only the first correlation option is recorded, so a refusal for a non-correlation figure
    // names the option the user typed first.
    if (o.firstGiven.empty())
        o.firstGiven = n;
    const std::string value = optionValue(arg, argc, argv, i);
    if (n == "--sweep") {
        if (value == "so")
            o.kind = SweepKind::SpinOrbit;
        else if (value == "param")
            o.kind = SweepKind::Parameter;
        else if (value == "A")
            o.kind = SweepKind::MassNumber;
        else if (value == "osc-ws")
            o.kind = SweepKind::OscillatorToWoodsSaxon;
        else
            throw refusal("la variazione deve essere so, param, A o osc-ws: '" + value + "'",
                          "the sweep must be so, param, A or osc-ws: '" + value + "'");
    } else if (n == "--param") {
        o.param = value;
    } else if (n == "--from") {
        o.from = numberOption(n, value);
    } else if (n == "--to") {
        o.to = numberOption(n, value);
    } else if (n == "--steps") {
        const double k = numberOption(n, value);
        // The negated range test also refuses NaN; k != floor(k) refuses fractions, so 2.5 is
        // refused while 60 passes and later converts to int exactly.
        if (!(k >= SweepSettings::MinSteps && k <= SweepSettings::MaxSteps) || k != std::floor(k))
            throw refusal("il numero di passi deve essere un intero da 2 a 400: '" + value + "'",
                          "the number of steps must be a whole number from 2 to 400: '" + value + "'");
        o.steps = k;
    } else if (n == "--kinds") {
        if (value != "p" && value != "n" && value != "pn")
            throw refusal("i tipi devono essere p, n o pn: '" + value + "'", "the kinds must be p, n or pn: '" + value + "'");
        o.kinds = value;
    } else {
        const double gap = numberOption(n, value);
        // Written as a negation, so 0, negative values, NaN and infinities are all refused.
        if (!(gap > 0.0 && std::isfinite(gap)))
            throw refusal("la soglia delle lacune deve superare 0 MeV: '" + value + "'",
                          "the gap threshold must be above 0 MeV: '" + value + "'");
        o.gap = gap;
    }
    return true;
}

SweepSettings correlationSettings(const CorrelationOptions& o, const Model& model)
{
    SweepSettings s;
    // Precedence of the kind: an explicit --sweep, then --param alone implying a parameter sweep,
    // then the shape's default (spin-orbit for Woods-Saxon, oscillator to Woods-Saxon otherwise).
    if (o.kind)
        s.kind = *o.kind;
    else if (o.param)
        s.kind = SweepKind::Parameter;
    else
        s.kind = model.PotType == Shape::WoodsSaxon ? SweepKind::SpinOrbit : SweepKind::OscillatorToWoodsSaxon;

    if (s.kind == SweepKind::Parameter) {
        std::string names;
        // The names are joined with ", " before every name except the first, giving for example
        // "Vp0, Vn0, R0" for a three-parameter shape; the list is quoted in both refusals below.
        for (int p = 1; p <= model.parameterCount(); ++p)
            names += (p > 1 ? ", " : "") + parameterName(model, p);
        if (!o.param)
            throw refusal("--sweep param richiede --param NOME (" + names + ")", "--sweep param needs --param NAME (" + names + ")");
        s.param = parameterByName(model, *o.param);
        // parameterByName gives 0 for a name the shape lacks, so 0 is treated as no parameter.
        if (s.param == 0)
            throw refusal("la forma non ha il parametro '" + *o.param + "' (" + names + ")",
                          "the shape has no parameter '" + *o.param + "' (" + names + ")");
    } else if (o.param) {
        // Reached only when --param comes with an explicit --sweep of another kind, since --param
        // alone already chose a parameter sweep above.
        throw refusal("--param vale solo con --sweep param", "--param belongs to --sweep param");
    }

    // The default range depends on the kind and, for a parameter sweep, on the parameter; --from
    // and --to each override their own end independently.
    const auto [from, to] = sweepDefaultRange(model, s.kind, s.param);
    s.from = o.from.value_or(from);
    s.to = o.to.value_or(to);
    if (o.steps)
        s.steps = int(*o.steps);
    // "pn" sets both flags, while "p" or "n" sets one and clears the other; without --kinds,
    // SweepSettings keeps its own defaults.
    if (o.kinds) {
        s.protons = o.kinds->find('p') != std::string::npos;
        s.neutrons = o.kinds->find('n') != std::string::npos;
    }
    s.gap = o.gap;
    // The check runs on the fully built settings, so a range or step combination refused by the
    // dialog is refused here too. The check is captured by value for the later message.
    if (const SweepCheck check = checkSweep(model, s))
        throw BadArguments{[check](std::int16_t lang) { return sweepFaultText(check, lang); }};
    return s;
}

} // namespace kerno::cli
