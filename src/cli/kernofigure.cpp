// kerno-figure: a figure of the calculation written to a file without a
// window, for slides, handouts and scripted checks. It runs the calculation
// of the Calculate command and draws the figure as the graph window does.
//
// Exit status: 0 success, 1 the calculation failed (message on standard
// error), 2 bad arguments or an output that cannot be written.
#include "cli/correlationoptions.h"
#include "cli/figureexport.h"
#include "cli/modeloptions.h"
#include "displays/correlationplot.h"
#include "displays/figures.h"
#include "model/measured.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string>

namespace {

using namespace kerno;
using cli::BadArguments;

// The usage text is printed after the localized "usage" word, which is why it starts with a colon.
constexpr const char* kUsage =
    ": kerno-figure levels|waves|density|compare|correlation [--Z n] [--N n] [--shape 1|2|3|4|5]\n"
    "                    [--params v1,v2,... | --preset NAME] [--lang it|en] [--color] [--zoom f] [--scale k]\n"
    "                    [--rmax k] [--output FILE.png|FILE.pdf] [--data FILE.csv]\n"
    "                    [--sweep so|param|A|osc-ws] [--param NAME] [--from v] [--to v] [--steps K]\n"
    "                    [--kinds p|n|pn] [--gap MeV]   (correlation only)\n";

constexpr const char* kHelpIntro =
    "A figure of the calculation written to a file, drawn as the graph window draws it.\n"
    "  levels|waves|density  the energy-level diagram, the wave functions or the density\n"
    "  compare               the calculated levels beside the measured ones (nuclei with measured levels)\n"
    "  correlation           the levels followed while one quantity is swept, gaps numbered\n";

constexpr const char* kHelpMore =
    "  --color            the figure in colour (default plain)\n"
    "  --zoom f           the zoom factor of the figure, 0.5 to 2 (default 1)\n"
    "  --scale k          PNG pixels per pixel of a 96 dpi window, above 0 and at most 8 (default 2)\n"
    "  --rmax k           r range of the wave functions and the density in radii R, 1 to 8 (default 1.5);\n"
    "                     the plot stops at the end of the solver's grid\n"
    "  --output FILE      the figure as a PNG picture or as a landscape A4 PDF page\n"
    "  --data FILE.csv    the plotted values as a table (waves, density, compare and correlation)\n"
    "Exit status: 0 success, 1 the calculation failed, 2 bad arguments or an output that cannot be written.\n";

// The one positional name that selects the correlation diagram instead of a FigureKind.
constexpr const char* kCorrelationName = "correlation";

struct Options {
    cli::ModelOptions model;
    std::optional<FigureKind> figure;
    bool correlation = false;
    cli::CorrelationOptions sweep;
    bool colour = false;
    // These defaults match the help text; each is range-checked as it is parsed.
    double zoom = 1.0;
    double scale = 2.0;
    double rExtent = 1.5;
    std::string output;
    std::string data;
    bool help = false;
};

Options parseArguments(int argc, char* argv[])
{
    Options o;
    // Holds every option name seen, so any option given twice is refused before its value is read.
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const cli::Argument arg = cli::splitArgument(argv[i]);
        // Only arguments starting with "-" are checked for repeats; the positional figure name is
        // not.
        if (arg.name.rfind("-", 0) == 0)
            cli::rejectRepeated(seen, arg.name);
        // --help and --color take no value, so a form carrying a value falls through and is
        // refused as an unknown option.
        if ((arg.name == "--help" || arg.name == "-h") && !arg.value) {
            o.help = true;
        } else if (arg.name == "--color" && !arg.value) {
            o.colour = true;
        } else if (arg.name == "--zoom") {
            o.zoom = cli::numberOption(arg.name, cli::optionValue(arg, argc, argv, i));
            // The negated range test also refuses NaN; 0.5 and 2.0 pass, 2.01 does not.
            if (!(o.zoom >= 0.5 && o.zoom <= 2.0))
                throw cli::badArguments(Txt::CliZoom);
        } else if (arg.name == "--scale") {
            o.scale = cli::numberOption(arg.name, cli::optionValue(arg, argc, argv, i));
            if (!(o.scale > 0.0 && o.scale <= 8.0))
                throw cli::badArguments(Txt::CliScale);
        } else if (arg.name == "--rmax") {
            o.rExtent = cli::numberOption(arg.name, cli::optionValue(arg, argc, argv, i));
            if (!(o.rExtent >= Model::kRExtentMin && o.rExtent <= Model::kRExtentMax))
                throw cli::badArguments(Txt::CliRExtent);
        } else if (arg.name == "--output") {
            o.output = cli::optionValue(arg, argc, argv, i);
            ExportFormat format{};
            // The extension is checked while parsing, so a bad output name is refused before any
            // calculation runs.
            if (!exportFormatOf(o.output, format))
                throw cli::badArguments(Txt::CliOutputFormat, {o.output});
        } else if (arg.name == "--data") {
            o.data = cli::optionValue(arg, argc, argv, i);
        } else if (cli::takeModelOption(o.model, arg, argc, argv, i)) {
            continue;
        } else if (cli::takeCorrelationOption(o.sweep, arg, argc, argv, i)) {
            continue;
        } else if (arg.name.rfind("-", 0) != 0 && !o.figure && !o.correlation) {
            o.correlation = arg.name == kCorrelationName;
            o.figure = figureByName(arg.name);
            if (!o.figure && !o.correlation)
                throw cli::badArguments(Txt::CliUnknownFigure, {arg.name});
        } else {
            throw cli::badArguments(Txt::CliUnknownOption, {arg.name});
        }
    }
    // With --help the remaining requirements are skipped, but the options before it were already
    // parsed, so a bad one still raises an error.
    if (o.help)
        return o;
    if (!o.figure && !o.correlation)
        throw cli::badArguments(Txt::CliNameFigure);
    // A run must write at least a picture or a table.
    if (o.output.empty() && o.data.empty())
        throw cli::badArguments(Txt::CliNothingToWrite);
    // Correlation options given for any other figure are refused, naming the first one the user
    // typed.
    if (!o.correlation && !o.sweep.firstGiven.empty())
        throw BadArguments{[first = o.sweep.firstGiven](std::int16_t lang) {
            return lang == Language::Italian ? "l'opzione " + first + " vale solo per il diagramma di correlazione"
                                             : "option " + first + " belongs to the correlation diagram";
        }};
    // The correlation diagram returns before the data-table and measured-level checks, since every
    // sweep can write a table.
    if (o.correlation) {
        cli::checkModelOptions(o.model);
        return o;
    }
    if (!o.data.empty() && !figureHasData(*o.figure))
        throw cli::badArguments(Txt::CliNoDataTable, {std::string(figureName(*o.figure))});
    cli::checkModelOptions(o.model);
    // Nothing to compare is refused before any calculation: no empty figure.
    if (*o.figure == FigureKind::Compare) {
        // A model is built here only to test for measured levels; main builds its own model again
        // after parsing.
        const Model model = cli::buildModel(o.model);
        if (!hasMeasuredLevels(model.ZPro, model.NNeu))
            throw BadArguments{[](std::int16_t lang) {
                return text(Txt::CompareNoData, lang) + " " + text(Txt::CompareNucleiWithData, lang) + ": "
                       + nucleiWithLevels() + ".";
            }};
    }
    return o;
}

/** Qt's notes that concern only interactive sessions (no runtime folder on
 *  a server) would read as errors of the tool: they are left out. */
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only warnings starting with "QStandardPaths:" are dropped; everything else is formatted and
    // written to standard error.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << "\n";
}

/** Writes content into file (opened on its path) without committing it: the
 *  file appears only on commit, and vanishes if never committed. */
bool stageText(QSaveFile& file, const std::string& content)
{
    // Short writes count as failure: the whole content must be written in one call.
    return file.open(QIODevice::WriteOnly)
           && file.write(content.data(), qint64(content.size())) == qint64(content.size());
}

void cannotWrite(std::int16_t lang, const std::string& path, const std::string& detail)
{
    // A non-empty detail is appended after ": ", while an empty one adds nothing, so the message
    // never ends with a dangling colon.
    std::cerr << "kerno-figure: " << fillText(text(Txt::CliCannotWrite, lang), {path, detail.empty() ? detail : ": " + detail}) << "\n";
}

/** The correlation diagram: the sweep instead of one calculation. */
int correlationMain(const Options& options, const Model& model, std::int16_t lang)
{
    SweepSettings settings;
    try {
        // Sweep refusals need the built model, so they surface here rather than in parseArguments,
        // with the same exit code 2 and usage text.
        settings = cli::correlationSettings(options.sweep, model);
    } catch (const BadArguments& bad) {
        std::cerr << "kerno-figure: " << bad.text(lang) << "\n" << text(Txt::CliUsage, lang) << kUsage;
        return 2;
    }
    const SweepResult sweep = runSweep(model, settings);
    // A negative firstGoodStep means no step succeeded. Step 0 is then calculated again on its
    // own, only to obtain its solver message, which is printed in the model's language.
    if (sweep.firstGoodStep() < 0) {
        // no step to draw: the message of the first step says why
        Model failing = sweepStepModel(model, settings, 0);
        Results results;
        SolverWork work;
        const SearchOutcome outcome = BoundSearch(failing, results, work);
        std::cerr << text(Txt::SwAllFailedText, model.Lang) << outcome.text.text << "\n";
        return 1;
    }
    // the table and the picture are written both or neither, as for the other figures
    QSaveFile table(QString::fromStdString(options.data));
    // The table is staged before the picture is drawn, so a table that cannot even be opened stops
    // the run before any picture exists.
    if (!options.data.empty() && !stageText(table, correlationCsv(model, sweep))) {
        cannotWrite(lang, options.data, table.errorString().toStdString());
        return 2;
    }
    if (!options.output.empty()) {
        const ExportOutcome written = exportDrawing(
            correlationCaption(model, sweep), [&](GralCls& g) { PlotCorrelation(g, model, sweep); }, options.output,
            float(options.zoom), options.scale);
        if (!written.ok) {
            cannotWrite(lang, options.output, written.detail);
            return 2;
        }
    }
    // The table is committed last; if that fails, the picture already written is removed.
    if (!options.data.empty() && !table.commit()) {
        cannotWrite(lang, options.data, table.errorString().toStdString());
        if (!options.output.empty())
            QFile::remove(QString::fromStdString(options.output));
        return 2;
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
        // Parsing failed, so the language is taken straight from the raw arguments to print the
        // message and usage.
        const std::int16_t lang = cli::messageLanguage(argc, argv);
        std::cerr << "kerno-figure: " << bad.text(lang) << "\n" << text(Txt::CliUsage, lang) << kUsage;
        return 2;
    }
    if (options.help) {
        // Help is always printed in English, whatever --lang says.
        std::cout << text(Txt::CliUsage, Language::English) << kUsage << kHelpIntro << cli::kModelOptionsHelp << kHelpMore << cli::kCorrelationOptionsHelp;
        return 0;
    }

    // no display is needed: without a platform of the user's choice, the offscreen one
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The handler is installed before the application object, so messages from Qt's start-up are
    // filtered too.
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);

    // The figure's colour and r range are applied to the model before any calculation, so the
    // table and the picture share them.
    Model model = cli::buildModel(options.model);
    model.UseCol = options.colour;
    model.RExtent = float(options.rExtent);
    if (options.correlation)
        return correlationMain(options, model, cli::messageLanguage(argc, argv));
    Results results;
    SolverWork work;
    // A failed calculation exits with 1 before any file is opened, so nothing is written.
    const SearchOutcome outcome = BoundSearch(model, results, work);
    if (!outcome.ok) {
        std::cerr << outcome.text.text << "\n";
        return 1;
    }

    // The table and the picture are written both or neither: the table is
    // staged first and committed only once the picture is in place.
    const std::int16_t lang = cli::messageLanguage(argc, argv);
    // The QSaveFile is built even without --data, but it is opened only when a table is requested.
    QSaveFile table(QString::fromStdString(options.data));
    if (!options.data.empty() && !stageText(table, figureDataCsv(*options.figure, model, results))) {
        cannotWrite(lang, options.data, table.errorString().toStdString());
        return 2;
    }
    if (!options.output.empty()) {
        const ExportOutcome written = exportFigure(*options.figure, model, results, options.output,
                                                   float(options.zoom), options.scale);
        if (!written.ok) {
            cannotWrite(lang, options.output, written.detail);
            return 2; // the staged table is discarded with its file object
        }
    }
    if (!options.data.empty() && !table.commit()) {
        cannotWrite(lang, options.data, table.errorString().toStdString());
        // the picture goes too, so that a run leaves both files or neither
        if (!options.output.empty())
            QFile::remove(QString::fromStdString(options.output));
        return 2;
    }
    return 0;
}
