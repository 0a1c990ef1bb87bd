// kerno-levels: the calculation of the Calculate command without a window,
// for teachers who prepare exercises and for scripted checks. It reads only
// its arguments and writes the levels as text or as one JSON object.
//
// Exit status: 0 success, 1 the calculation failed (message on standard
// error), 2 bad arguments (reason and usage on standard error).
#include "cli/modeloptions.h"
#include "model/elements.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/numtext.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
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

constexpr const char* kUsage =
    ": kerno-levels [--Z n] [--N n] [--shape 1|2|3|4|5] [--params v1,v2,...] [--lang it|en] [--json]\n";

constexpr const char* kHelpIntro =
    "Bound single-particle levels of protons and neutrons, as the Calculate command finds them.\n";

constexpr const char* kHelpMore =
    "  --json             one JSON object instead of the text tables\n"
    "Exit status: 0 success, 1 the calculation failed, 2 bad arguments.\n";

struct Options {
    cli::ModelOptions model;
    bool json = false;
    bool help = false;
};

using cli::BadArguments;

Options parseArguments(int argc, char* argv[])
{
    Options o;
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const cli::Argument arg = cli::splitArgument(argv[i]);
        cli::rejectRepeated(seen, arg.name);
        if (arg.name == "--json" && !arg.value)
            o.json = true;
        else if ((arg.name == "--help" || arg.name == "-h") && !arg.value)
            o.help = true;
        else if (!cli::takeModelOption(o.model, arg, argc, argv, i))
            throw cli::badArguments(Txt::CliUnknownOption, {arg.name});
    }
    cli::checkModelOptions(o.model);
    return o;
}

/** Collects the grid rows in the order of discovery. */
class RowCollector : public SearchObserver {
public:
    std::vector<std::string> rows[3];
    void stateAccepted(std::int16_t kind, std::int16_t, std::int16_t, std::int16_t, double,
                       const std::string& gridRow) override
    {
        if (kind == 1 || kind == 2)
            rows[kind].push_back(gridRow);
    }
};

template <typename T>
std::string shortest(T value)
{
    return shortestText(value);
}

std::string jsonString(const std::string& s)
{
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string plainLabel(std::string label)
{
    std::string out;
    for (const char c : label)
        if (c != '{' && c != '}')
            out += c;
    return out;
}

std::string headingRow(bool spinOrb)
{
    std::string row = "l\t";
    if (spinOrb)
        row += "j\t";
    return row + "n\tE";
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

struct KindSummary {
    std::optional<double> fermi;
};

KindSummary summarise(const Model& model, SolverWork& work, std::int16_t kind)
{
    std::vector<double> e, n;
    work.NucKind = kind;
    return {work.StateCountTF(model, e, n, 20)};
}

int printJson(const Model& model, const Results& results, SolverWork& work)
{
    const int s = model.PotType;
    std::ostringstream out;
    out << "{\"Z\":" << model.ZPro << ",\"N\":" << model.NNeu << ",\"A\":" << model.ANuc << ",\"shape\":" << s
        << ",\"params\":[";
    for (int p = 1; p <= model.parameterCount(); ++p)
        out << (p > 1 ? "," : "") << shortest(model.ParTab[p][s]);
    out << "],\"spin_orbit\":" << (model.SpinOrb ? "true" : "false");
    // The tables and the grid first, the level count after (it overwrites the work tables).
    const double hStep = work.HStep;
    const int nGrid = work.NGrid;
    for (std::int16_t k = 1; k <= 2; ++k) {
        const KindSummary sum = summarise(model, work, k);
        out << ",\"" << (k == 1 ? "protons" : "neutrons") << "\":{\"HStep\":" << shortest(hStep) << ",\"NGrid\":" << nGrid
            << ",\"VMin\":" << shortest(work.VMinKind[k])
            << ",\"fermi_energy\":" << (sum.fermi ? shortest(*sum.fermi) : std::string("null")) << ",\"states\":[";
        for (int i = 1; i <= results.NStates[k]; ++i)
            out << (i > 1 ? "," : "") << "{\"l\":" << results.QNum[k][1][i] << ",\"j2\":" << results.QNum[k][2][i]
                << ",\"n\":" << results.QNum[k][3][i] << ",\"E\":" << shortest(results.EBound[k][i]) << "}";
        out << "]}";
    }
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
    std::cout << model.CapTxt[1] << ": Z = " << model.ZPro << ", N = " << model.NNeu << ", A = " << model.ANuc << " ("
              << model.ANuc << symbol << ")\n";
    std::cout << model.PotTitle[s] << "\n";
    std::cout << model.CapTxt[17] << ":";
    for (int p = 1; p <= model.parameterCount(); ++p)
        std::cout << (p > 1 ? "," : "") << " " << plainLabel(model.ParLbl[p][s]) << " = " << FormatShort(model.ParTab[p][s]);
    std::cout << "\n";
}

int printPlain(const Model& model, const Results& results, SolverWork& work, const RowCollector& rows)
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
        if (sum.fermi)
            std::cout << text(Txt::FermiEnergy, model.Lang) << ": " << trimmed(FormatUsing(*sum.fermi, "######.##"))
                      << "\n";
    }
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
        std::cerr << "kerno-levels: " << bad.text(lang) << "\n" << text(Txt::CliUsage, lang) << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << text(Txt::CliUsage, Language::English) << kUsage << kHelpIntro << cli::kModelOptionsHelp << kHelpMore;
        return 0;
    }

    Model model = cli::buildModel(options.model);
    Results results;
    SolverWork work;
    RowCollector rows;
    const SearchOutcome outcome = BoundSearch(model, results, work, &rows);

    if (!outcome.ok) {
        std::cerr << outcome.text.text << "\n";
        if (options.json)
            std::cout << "{\"error\":{\"message\":" << outcome.message << ",\"kind\":"
                      << jsonString(outcome.kind == 2 ? "Neutrons" : "Protons") << ",\"text\":"
                      << jsonString(outcome.text.text) << "}}\n";
        return 1;
    }
    if (options.json)
        return printJson(model, results, work);
    printHeader(model);
    return printPlain(model, results, work, rows);
}
