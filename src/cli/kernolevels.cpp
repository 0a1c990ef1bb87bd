// kerno-levels: the calculation of the Calculate command without a window,
// for teachers who prepare exercises and for scripted checks. It reads only
// its arguments and writes the levels as text or as one JSON object.
//
// Exit status: 0 success, 1 the calculation failed (message on standard
// error), 2 bad arguments (reason and usage on standard error).
#include "cli/modeloptions.h"
#include "model/elements.h"
#include "model/measured.h"
#include "model/jsontext.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/numtext.h"
#include "model/presets.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/comparison.h"
#include "solver/densities.h"
#include "solver/results.h"
#include "solver/searchobserver.h"
#include "solver/solverwork.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kerno;

// The line begins with a colon because main prints it straight after the translated CliUsage word,
// both when it refuses arguments and for --help.
constexpr const char* kUsage =
    ": kerno-levels [--Z n] [--N n] [--shape 1|2|3|4|5] [--params v1,v2,... | --preset NAME] [--lang it|en] "
    "[--json] [--compare] [--list-presets]\n";

constexpr const char* kHelpIntro =
    "Bound single-particle levels of protons and neutrons, as the Calculate command finds them.\n";

// Printed after kModelOptionsHelp, so --help lists the shared model options first and then this
// tool's own flags.
constexpr const char* kHelpMore =
    "  --json             one JSON object instead of the text tables\n"
    "  --list-presets     the Woods-Saxon parameter sets, their sources and their six numbers\n"
    "                     for the nucleus, instead of the calculation\n"
    "  --compare          the measured single-particle levels beside the calculated ones\n"
    "Exit status: 0 success, 1 the calculation failed, 2 bad arguments.\n";

// Flags read from the command line. main acts on help first, then on listPresets, and only then
// runs a calculation, so the later flags are ignored once an earlier one is set.
struct Options {
    cli::ModelOptions model;
    bool json = false;
    bool compare = false;
    bool help = false;
    bool listPresets = false;
};

using cli::BadArguments;

// A flag accepts no "=value": "--json=1" fails the !arg.value test and falls through to
// takeModelOption, which does not know the name, so it is refused as an unknown option.
Options parseArguments(int argc, char* argv[])
{
    Options o;
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const cli::Argument arg = cli::splitArgument(argv[i]);
        // Duplicates are checked by name before the argument is read. "--Z 8 --Z 8" is refused
        // even though both values agree. When takeModelOption takes a value from the next argument
        // it moves i past it, so that value is never checked as a name.
        cli::rejectRepeated(seen, arg.name);
        if (arg.name == "--json" && !arg.value)
            o.json = true;
        else if (arg.name == "--list-presets" && !arg.value)
            o.listPresets = true;
        else if (arg.name == "--compare" && !arg.value)
            o.compare = true;
        else if ((arg.name == "--help" || arg.name == "-h") && !arg.value)
            o.help = true;
        else if (!cli::takeModelOption(o.model, arg, argc, argv, i))
            throw cli::badArguments(Txt::CliUnknownOption, {arg.name});
    }
    // Runs after every argument has been read, so --shape and --params can come in either order.
    // The expected parameter count depends on the final shape.
    cli::checkModelOptions(o.model);
    return o;
}

/** Collects the grid rows in the order of discovery. */
class RowCollector : public SearchObserver {
public:
    // Indexed by kind: 1 is protons, 2 is neutrons, and 0 is unused. Rows stay in the order the
    // search accepted them.
    std::vector<std::string> rows[3];
    void stateAccepted(std::int16_t kind, std::int16_t, std::int16_t, std::int16_t, double,
                       const std::string& gridRow) override
    {
        // States of any other kind are dropped, which also keeps the index inside the
        // three-element array.
        if (kind == 1 || kind == 2)
            rows[kind].push_back(gridRow);
    }
};

// Passes any numeric type on to shortestText. compareJson uses this to print calculated energies
// and differences as float.
template <typename T>
std::string shortest(T value)
{
    return shortestText(value);
}

// Removes every '{' and '}' from a parameter label, so "R{0}" is printed as "R0".
std::string plainLabel(std::string label)
{
    std::string out;
    for (const char c : label)
        if (c != '{' && c != '}')
            out += c;
    return out;
}

// Tab-separated column names. The j column appears only with spin-orbit, for example "l\tj\tn\tE"
// when spinOrb is true and "l\tn\tE" otherwise.
std::string headingRow(bool spinOrb)
{
    std::string row = "l\t";
    if (spinOrb)
        row += "j\t";
    return row + "n\tE";
}

// Strips leading spaces only. An empty or all-space string gives an empty string.
std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

struct KindSummary {
    // Empty when StateCountTF returns no value; the printers then write no Fermi line in text and
    // null in JSON.
    std::optional<double> fermi;
};

// The energy and count vectors are scratch and are thrown away. Only the optional result is kept.
KindSummary summarise(const Model& model, SolverWork& work, std::int16_t kind)
{
    std::vector<double> e, n;
    // The kind is set in work rather than passed, so it stays changed after the call. The count
    // also overwrites the work tables, so callers must read any work values they need before
    // calling.
    work.NucKind = kind;
    return {work.StateCountTF(model, e, n, 20)};
}

// Two decimals and no forced sign by default. The differences pass sign = true so that a positive
// deviation shows its "+".
std::string fixed(double v, int decimals = 2, bool sign = false) { return comparisonNumber(v, decimals, sign); }

// An absent value or a NaN or infinite one becomes null, since JSON has no literal for NaN or
// infinity.
std::string jsonNumber(std::optional<double> v) { return v && std::isfinite(*v) ? shortest(*v) : std::string("null"); }

// Any k other than 1 gives "neutrons".
const char* kindKey(int k) { return k == 1 ? "protons" : "neutrons"; }

std::string typeText(LevelType type, std::int16_t lang)
{
    // Covers the three LevelType values. The empty return after the switch is reached only for a
    // value outside them.
    switch (type) {
    case LevelType::Particle:
        return text(Txt::CompareParticle, lang);
    case LevelType::Hole:
        return text(Txt::CompareHole, lang);
    case LevelType::Systematics:
        return text(Txt::CompareSystematics, lang);
    }
    return {};
}

/** The radii of the calculated densities (they overwrite the work tables). */
RmsRadii calculatedRadii(const Model& model, const Results& results, SolverWork& work)
{
    return rmsRadii(computeDensities(model, results), model.ZPro, model.NNeu);
}

std::string radiiJson(const Model& model, const RmsRadii& r)
{
    // Null when no measured data exist for this Z and N. charge_measured is then null, as it is
    // when the nucleus has no radius.
    const MeasuredNucleus* m = measuredNucleus(model.ZPro, model.NNeu);
    // The text starts with a comma because printJson appends it after the objects of the two
    // kinds.
    std::string out = ",\"radii\":{\"proton\":" + jsonNumber(r.proton) + ",\"neutron\":" + jsonNumber(r.neutron)
                      + ",\"matter\":" + jsonNumber(r.matter) + ",\"charge\":" + jsonNumber(r.charge)
                      + ",\"charge_measured\":";
    if (m && m->radius)
        out += "{\"value\":" + shortest(m->radius->rCharge) + ",\"uncertainty\":" + shortest(m->radius->uncertainty) + "}";
    else
        out += "null";
    return out + "}";
}

void printRadii(const Model& model, const RmsRadii& r)
{
    std::cout << "\n" << text(Txt::RadiiTitle, model.Lang) << ":";
    // The first printed value is preceded by a space and each later one by ", ". If the proton
    // radius is absent, the line reads ": <neutron name> r, <matter> r".
    const char* sep = " ";
    // CapTxt[5] names protons and CapTxt[4] names neutrons, the same choice printPlain makes with
    // k == 1 ? 5 : 4.
    const std::pair<const std::optional<double>*, std::string> parts[] = {
        {&r.proton, model.CapTxt[5]}, {&r.neutron, model.CapTxt[4]}, {&r.matter, text(Txt::RadiusMatter, model.Lang)}};
    for (const auto& [value, name] : parts) {
        if (!*value)
            continue;
        std::cout << sep << name << " " << fixed(**value, 3);
        sep = ", ";
    }
    std::cout << "\n";
    const MeasuredNucleus* m = measuredNucleus(model.ZPro, model.NNeu);
    // The charge line is printed only if there is a calculated or a measured value. The comma
    // before the measured value appears only when both are present.
    if (r.charge || (m && m->radius)) {
        std::cout << text(Txt::RadiusCharge, model.Lang) << ":";
        if (r.charge)
            std::cout << " " << text(Txt::CompareCalculation, model.Lang) << " " << fixed(*r.charge, 3);
        if (m && m->radius)
            std::cout << (r.charge ? "," : "") << " " << text(Txt::RadiusMeasured, model.Lang) << " "
                      << fixed(m->radius->rCharge, 4) << " ± " << fixed(m->radius->uncertainty, 4);
        std::cout << "\n";
    }
}

/** The note of a nucleus without measured levels, naming those that have some. */
std::string noDataNote(const Model& model)
{
    const std::int16_t lang = model.Lang;
    std::string symbol = elementSymbol(model.ZPro);
    // elementSymbol can start with a space. It is removed so the mass number and symbol join
    // without a gap, such as "40" followed directly by the symbol.
    if (!symbol.empty() && symbol.front() == ' ')
        symbol.erase(0, 1);
    return std::to_string(model.ANuc) + symbol + ": " + text(Txt::CompareNoData, lang) + " " + text(Txt::CompareNucleiWithData, lang) + ": " + nucleiWithLevels()
           + ".";
}

std::string compareJson(const Model& model, const Comparison& c)
{
    // Without measured levels, the experiment field is null and a note names the nuclei that do
    // have data.
    if (!c.available())
        return ",\"experiment\":null,\"experiment_note\":" + jsonString(noDataNote(model));
    std::string out = ",\"experiment\":{\"nucleus\":" + jsonString(c.nucleus->name);
    // kinds is indexed 1 for protons and 2 for neutrons, like the rest of the results.
    for (int k = 1; k <= 2; ++k) {
        const KindComparison& kind = c.kinds[std::size_t(k)];
        out += std::string(",\"") + kindKey(k) + "\":{\"levels\":[";
        for (std::size_t i = 0; i < kind.levels.size(); ++i) {
            const LevelComparison& l = kind.levels[i];
            out += (i ? ",{" : "{");
            // calculated and difference are null for a measured level with no calculated partner.
            // Both are printed as float.
            out += "\"level\":" + jsonString(l.measured.name) + ",\"n\":" + std::to_string(l.measured.q.n)
                   + ",\"l\":" + std::to_string(l.measured.q.l) + ",\"j2\":" + std::to_string(l.measured.q.twoJ)
                   + ",\"type\":" + jsonString(std::string(levelTypeToken(l.measured.type)))
                   + ",\"measured\":" + shortest(l.measured.E) + ",\"calculated\":"
                   + (l.calculated ? shortest(float(*l.calculated)) : std::string("null")) + ",\"difference\":"
                   + (l.difference() ? shortest(float(*l.difference())) : std::string("null")) + "}";
        }
        const DeviationStats& s = kind.stats;
        out += "],\"compared\":" + std::to_string(s.count);
        // With no compared level, rms, largest_deviation and largest_level are null. largestIndex
        // is read only when count > 0.
        out += ",\"rms\":" + (s.count ? shortest(s.rms) : std::string("null"));
        out += ",\"largest_deviation\":" + (s.count ? shortest(s.largest) : std::string("null"));
        out += ",\"largest_level\":"
               + (s.count ? jsonString(kind.levels[std::size_t(s.largestIndex)].measured.name) : std::string("null"));
        // notBound holds indices into levels, so the names come from the measured entries.
        out += ",\"not_bound\":[";
        for (std::size_t i = 0; i < kind.notBound.size(); ++i)
            out += (i ? "," : "") + jsonString(kind.levels[std::size_t(kind.notBound[i])].measured.name);
        out += "]}";
    }
    return out + "}";
}

void printCompare(const Model& model, const Comparison& c)
{
    const std::int16_t lang = model.Lang;
    if (!c.available()) {
        std::cout << "\n" << noDataNote(model) << "\n";
        return;
    }
    std::cout << "\n" << text(Txt::CompareTitle, lang) << " (" << c.nucleus->name << ")\n";
    for (int k = 1; k <= 2; ++k) {
        const KindComparison& kind = c.kinds[std::size_t(k)];
        // A kind without measured levels is skipped completely, including its statistics line.
        if (kind.levels.empty())
            continue;
        // snprintf cuts a row at 159 characters rather than writing past the buffer.
        char row[160];
        std::cout << "\n" << model.CapTxt[k == 1 ? 5 : 4] << " (MeV)\n";
        // The level name is left-aligned in 9 columns. Calculation, experiment and difference are
        // right-aligned in 12 columns each, and the type follows last.
        std::snprintf(row, sizeof row, "%-9s %12s %12s %12s  %s", text(Txt::CompareLevel, lang).c_str(),
                      text(Txt::CompareCalculation, lang).c_str(), text(Txt::CompareExperiment, lang).c_str(),
                      text(Txt::CompareDifference, lang).c_str(), text(Txt::CompareType, lang).c_str());
        std::cout << row << "\n";
        for (const LevelComparison& l : kind.levels) {
            const std::string calc = l.calculated ? fixed(*l.calculated) : std::string("-");
            const std::string diff = l.difference() ? fixed(*l.difference(), 2, true) : std::string("-");
            std::snprintf(row, sizeof row, "%-9s %12s %12s %12s  %s", l.measured.name.c_str(), calc.c_str(),
                          fixed(l.measured.E).c_str(), diff.c_str(), typeText(l.measured.type, lang).c_str());
            std::cout << row << "\n";
        }
        const DeviationStats& s = kind.stats;
        std::cout << text(Txt::CompareCount, lang) << ": " << s.count;
        // The rms and the largest deviation are printed only when at least one level was compared.
        if (s.count > 0)
            std::cout << "; " << text(Txt::CompareRms, lang) << ": " << fixed(s.rms) << " MeV; "
                      << text(Txt::CompareLargest, lang) << ": " << fixed(s.largest, 2, true) << " MeV ("
                      << kind.levels[std::size_t(s.largestIndex)].measured.name << ")";
        std::cout << "\n";
        if (!kind.notBound.empty()) {
            std::cout << text(Txt::CompareNotBound, lang) << ":";
            for (std::size_t i = 0; i < kind.notBound.size(); ++i)
                std::cout << (i ? ", " : " ") << kind.levels[std::size_t(kind.notBound[i])].measured.name;
            std::cout << "\n";
        }
    }
}

// The whole object is built in a string stream and written in one piece at the end. The return
// value is always 0.
int printJson(const Model& model, const Results& results, SolverWork& work, bool compare)
{
    const int s = model.PotType;
    std::ostringstream out;
    out << "{\"Z\":" << model.ZPro << ",\"N\":" << model.NNeu << ",\"A\":" << model.ANuc << ",\"shape\":" << s
        << ",\"params\":[";
    for (int p = 1; p <= model.parameterCount(); ++p)
        out << (p > 1 ? "," : "") << shortest(model.ParTab[p][s]);
    // Only the Woods-Saxon shape has a parameter set key; every other shape writes null.
    out << "],\"spin_orbit\":" << (model.SpinOrb ? "true" : "false") << ",\"preset\":"
        << (s == Shape::WoodsSaxon ? jsonString(parameterSetKey(model.ParSet)) : std::string("null"));
    // The tables and the grid first, the level count after (it overwrites the work tables).
    const double hStep = work.HStep;
    const int nGrid = work.NGrid;
    for (std::int16_t k = 1; k <= 2; ++k) {
        const KindSummary sum = summarise(model, work, k);
        out << ",\"" << (k == 1 ? "protons" : "neutrons") << "\":{\"HStep\":" << shortest(hStep) << ",\"NGrid\":" << nGrid
            << ",\"VMin\":" << shortest(work.VMinKind[k])
            << ",\"fermi_energy\":" << (sum.fermi ? shortest(*sum.fermi) : std::string("null")) << ",\"states\":[";
        // QNum rows 1, 2 and 3 hold l, twice j and n of each bound state. States run from 1 to
        // NStates[k].
        for (int i = 1; i <= results.NStates[k]; ++i)
            out << (i > 1 ? "," : "") << "{\"l\":" << results.QNum[k][1][i] << ",\"j2\":" << results.QNum[k][2][i]
                << ",\"n\":" << results.QNum[k][3][i] << ",\"E\":" << shortest(results.EBound[k][i]) << "}";
        out << "]}";
    }
    // Radii come after both kinds and the comparison comes last. Each helper returns text that
    // starts with a comma, so it joins the object directly.
    out << radiiJson(model, calculatedRadii(model, results, work));
    if (compare)
        out << compareJson(model, compareWithExperiment(model, results));
    out << "}\n";
    std::cout << out.str();
    return 0;
}

void printHeader(const Model& model)
{
    const int s = model.PotType;
    std::string symbol = elementSymbol(model.ZPro);
    if (!symbol.empty() && symbol.front() == ' ')
        symbol.erase(0, 1);
    // A is printed twice: once as a number and once in front of the symbol, as in "A = 40 (40X)"
    // for a symbol X.
    std::cout << model.CapTxt[1] << ": Z = " << model.ZPro << ", N = " << model.NNeu << ", A = " << model.ANuc << " ("
              << model.ANuc << symbol << ")\n";
    std::cout << model.PotTitle[s] << "\n";
    std::cout << model.CapTxt[17] << ":";
    for (int p = 1; p <= model.parameterCount(); ++p)
        std::cout << (p > 1 ? "," : "") << " " << plainLabel(model.ParLbl[p][s]) << " = " << FormatShort(model.ParTab[p][s]);
    std::cout << "\n";
    // The parameter set line is printed only when parameterSetLine returns text.
    if (const std::string line = parameterSetLine(model); !line.empty())
        std::cout << line << "\n";
}

/** The parameter sets with their sources and their six numbers for the
 *  nucleus of the command line, as a set fills the parameter dialog. */
int listPresets(const cli::ModelOptions& options, bool json)
{
    // A copy forced to Woods-Saxon with any typed parameters or preset cleared, so buildModel
    // yields only the nucleus with its defaults.
    cli::ModelOptions nucleus = options;
    nucleus.shape = Shape::WoodsSaxon;
    nucleus.params.reset();
    nucleus.preset.reset();
    const Model start = cli::buildModel(nucleus);
    std::ostringstream out;
    if (json)
        out << "{\"Z\":" << start.ZPro << ",\"N\":" << start.NNeu << ",\"A\":" << start.ANuc << ",\"presets\":[";
    for (int id = 0; id < parameterSetCount(); ++id) {
        // Each set is applied to a fresh copy of start, so one set's values never carry over into
        // the next.
        Model model = start;
        applyParameterSet(model, id);
        if (json) {
            out << (id > 0 ? "," : "") << "{\"preset\":" << jsonString(parameterSetKey(id))
                << ",\"name\":" << jsonString(parameterSetName(id, options.lang))
                << ",\"source\":" << jsonString(parameterSetSource(id)) << ",\"params\":[";
            // Column 5 of ParTab is the Woods-Saxon shape, forced above, which has six parameters.
            for (int p = 1; p <= 6; ++p)
                out << (p > 1 ? "," : "") << shortest(model.ParTab[p][5]);
            out << "]}";
            // In JSON mode nothing else is written for this set.
            continue;
        }
        out << parameterSetKey(id) << ": " << parameterSetName(id, options.lang) << "\n";
        // The source line is printed only when the set has one.
        if (const std::string source = parameterSetSource(id); !source.empty())
            out << "    " << source << "\n";
        out << "   ";
        for (int p = 1; p <= 6; ++p)
            out << (p > 1 ? "," : "") << " " << plainLabel(model.ParLbl[p][5]) << " = " << FormatShort(model.ParTab[p][5]);
        out << "\n";
    }
    if (json)
        out << "]}\n";
    std::cout << out.str();
    return 0;
}

// For each kind, this prints the search grid rows in the order they were found, then the bound
// levels from results, then the Fermi energy. Radii and the comparison follow after both kinds.
int printPlain(const Model& model, const Results& results, SolverWork& work, const RowCollector& rows, bool compare)
{
    for (std::int16_t k = 1; k <= 2; ++k) {
        const std::string& kind = model.CapTxt[k == 1 ? 5 : 4];
        std::cout << "\n" << kind << "\n" << headingRow(model.SpinOrb) << "\n";
        for (const auto& row : rows.rows[k])
            std::cout << row << "\n";
        std::cout << "\n" << model.CapTxt[11] << " (" << kind << ")\n" << headingRow(model.SpinOrb) << "\n";
        for (int i = 1; i <= results.NStates[k]; ++i)
            std::cout << GridRow(model.SpinOrb, results.QNum[k][1][i], results.QNum[k][2][i], results.QNum[k][3][i],
                                 results.EBound[k][i])
                      << "\n";
        // a kind without nucleons has no Fermi energy: no line (null in JSON)
        const KindSummary sum = summarise(model, work, k);
        // FormatUsing pads to the width of its pattern; trimmed removes the leading spaces.
        if (sum.fermi)
            std::cout << text(Txt::FermiEnergy, model.Lang) << ": " << trimmed(FormatUsing(*sum.fermi, "######.##"))
                      << "\n";
    }
    printRadii(model, calculatedRadii(model, results, work));
    if (compare)
        printCompare(model, compareWithExperiment(model, results));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    try {
        options = parseArguments(argc, argv);
    } catch (const BadArguments& bad) {
        // one language for the whole refusal, the usage's first word included
        const std::int16_t lang = cli::messageLanguage(argc, argv);
        // Refused arguments exit with status 2, printing the reason and then the usage.
        std::cerr << "kerno-levels: " << bad.text(lang) << "\n" << text(Txt::CliUsage, lang) << kUsage;
        return 2;
    }
    // Help is tested only after parsing, so a bad argument beside --help still exits with 2. Help
    // text is always English, whatever --lang says.
    if (options.help) {
        std::cout << text(Txt::CliUsage, Language::English) << kUsage << kHelpIntro << cli::kModelOptionsHelp << kHelpMore;
        return 0;
    }

    // Lists the presets without running a search; --compare is ignored here.
    if (options.listPresets)
        return listPresets(options.model, options.json);

    Model model = cli::buildModel(options.model);
    Results results;
    SolverWork work;
    RowCollector rows;
    // Fills results and work, and passes each accepted grid row to rows through the observer.
    const SearchOutcome outcome = BoundSearch(model, results, work, &rows);

    // On failure the message always goes to standard error. With --json an error object also goes
    // to standard output. A kind of 2 is named Neutrons and any other kind Protons.
    if (!outcome.ok) {
        std::cerr << outcome.text.text << "\n";
        if (options.json)
            std::cout << "{\"error\":{\"message\":" << outcome.message << ",\"kind\":"
                      << jsonString(outcome.kind == 2 ? "Neutrons" : "Protons") << ",\"text\":"
                      << jsonString(outcome.text.text) << "}}\n";
        return 1;
    }
    // JSON output has no header, and the collected grid rows are not used.
    if (options.json)
        return printJson(model, results, work, options.compare);
    printHeader(model);
    return printPlain(model, results, work, rows, options.compare);
}
