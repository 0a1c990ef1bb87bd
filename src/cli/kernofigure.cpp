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
#include "model/model.h"
#include "model/sweeptexts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace kerno;
using cli::BadArguments;

constexpr const char* kUsage =
    "usage: kerno-figure levels|waves|density|correlation [--Z n] [--N n] [--shape 1|2|3|4|5]\n"
    "                    [--params v1,v2,...] [--lang it|en] [--color] [--zoom f] [--scale k]\n"
    "                    [--output FILE.png|FILE.pdf] [--data FILE.csv]\n"
    "                    [--sweep so|param|A|osc-ws] [--param NAME] [--from v] [--to v] [--steps K]\n"
    "                    [--kinds p|n|pn] [--gap MeV]   (correlation only)\n";

constexpr const char* kHelpIntro =
    "A figure of the calculation written to a file, drawn as the graph window draws it.\n"
    "  levels|waves|density  the energy-level diagram, the wave functions or the density\n"
    "  correlation        the levels followed while one quantity is swept, gaps numbered\n";

constexpr const char* kHelpMore =
    "  --color            the figure in colour (default plain)\n"
    "  --zoom f           the zoom factor of the figure, 0.5 to 2 (default 1)\n"
    "  --scale k          PNG pixels per pixel of a 96 dpi window, above 0 and at most 8 (default 2)\n"
    "  --output FILE      the figure as a PNG picture or as a landscape A4 PDF page\n"
    "  --data FILE.csv    the plotted values as a table (waves, density and correlation)\n"
    "Exit status: 0 success, 1 the calculation failed, 2 bad arguments or an output that cannot be written.\n";

constexpr const char* kCorrelationName = "correlation";

struct Options {
    cli::ModelOptions model;
    std::optional<FigureKind> figure;
    bool correlation = false;
    cli::CorrelationOptions sweep;
    bool colour = false;
    double zoom = 1.0;
    double scale = 2.0;
    std::string output;
    std::string data;
    bool help = false;
};

Options parseArguments(int argc, char* argv[])
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const cli::Argument arg = cli::splitArgument(argv[i]);
        if ((arg.name == "--help" || arg.name == "-h") && !arg.value) {
            o.help = true;
        } else if (arg.name == "--color" && !arg.value) {
            o.colour = true;
        } else if (arg.name == "--zoom") {
            o.zoom = cli::numberOption(arg.name, cli::optionValue(arg, argc, argv, i));
            if (!(o.zoom >= 0.5 && o.zoom <= 2.0))
                throw BadArguments{"the zoom factor must lie between 0.5 and 2"};
        } else if (arg.name == "--scale") {
            o.scale = cli::numberOption(arg.name, cli::optionValue(arg, argc, argv, i));
            if (!(o.scale > 0.0 && o.scale <= 8.0))
                throw BadArguments{"the scale must be above 0 and at most 8"};
        } else if (arg.name == "--output") {
            o.output = cli::optionValue(arg, argc, argv, i);
            ExportFormat format{};
            if (!exportFormatOf(o.output, format))
                throw BadArguments{"the output must be a .png or a .pdf file: '" + o.output + "'"};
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
                throw BadArguments{"unknown figure '" + arg.name + "' (levels, waves, density or correlation)"};
        } else {
            throw BadArguments{"unknown option '" + arg.name + "'"};
        }
    }
    if (o.help)
        return o;
    if (!o.figure && !o.correlation)
        throw BadArguments{"name the figure: levels, waves, density or correlation"};
    if (o.output.empty() && o.data.empty())
        throw BadArguments{"nothing to write: give --output (or --data)"};
    if (!o.correlation && !o.sweep.firstGiven.empty())
        throw BadArguments{"option " + o.sweep.firstGiven + " belongs to the correlation diagram"};
    if (o.correlation) {
        cli::checkModelOptions(o.model);
        return o;
    }
    if (!o.data.empty() && !figureHasData(*o.figure))
        throw BadArguments{"the figure " + std::string(figureName(*o.figure)) + " has no data table"};
    cli::checkModelOptions(o.model);
    return o;
}

/** Qt's notes that concern only interactive sessions (no runtime folder on
 *  a server) would read as errors of the tool: they are left out. */
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << "\n";
}

bool writeText(const std::string& path, const std::string& content, std::string& error)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write '" + path + "': " + file.errorString().toStdString();
        return false;
    }
    if (file.write(content.data(), qint64(content.size())) != qint64(content.size()) || !file.commit()) {
        error = "cannot write '" + path + "': " + file.errorString().toStdString();
        return false;
    }
    return true;
}

/** The correlation diagram: the sweep instead of one calculation. */
int correlationMain(const Options& options, const Model& model)
{
    SweepSettings settings;
    try {
        settings = cli::correlationSettings(options.sweep, model);
    } catch (const BadArguments& bad) {
        std::cerr << "kerno-figure: " << bad.reason << "\n" << kUsage;
        return 2;
    }
    const SweepResult sweep = runSweep(model, settings);
    if (sweep.firstGoodStep() < 0) {
        // no step to draw: the message of the first step says why
        Model failing = sweepStepModel(model, settings, 0);
        Results results;
        SolverWork work;
        const SearchOutcome outcome = BoundSearch(failing, results, work);
        std::cerr << swText(SwTxt::AllFailedText, model.Lang) << outcome.text.text << "\n";
        return 1;
    }
    std::string error;
    if (!options.data.empty() && !writeText(options.data, correlationCsv(model, sweep), error)) {
        std::cerr << "kerno-figure: " << error << "\n";
        return 2;
    }
    if (!options.output.empty()) {
        const ExportOutcome written = exportDrawing(
            correlationCaption(model, sweep), [&](GralCls& g) { PlotCorrelation(g, model, sweep); }, options.output,
            float(options.zoom), options.scale);
        if (!written.ok) {
            std::cerr << "kerno-figure: " << written.error << "\n";
            return 2;
        }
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
        std::cerr << "kerno-figure: " << bad.reason << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage << kHelpIntro << cli::kModelOptionsHelp << kHelpMore << cli::kCorrelationOptionsHelp;
        return 0;
    }

    // no display is needed: without a platform of the user's choice, the offscreen one
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);

    Model model = cli::buildModel(options.model);
    model.UseCol = options.colour;
    if (options.correlation)
        return correlationMain(options, model);
    Results results;
    SolverWork work;
    const SearchOutcome outcome = BoundSearch(model, results, work);
    if (!outcome.ok) {
        std::cerr << outcome.text.text << "\n";
        return 1;
    }

    std::string error;
    if (!options.data.empty()
        && !writeText(options.data, figureDataCsv(*options.figure, model, results, work), error)) {
        std::cerr << "kerno-figure: " << error << "\n";
        return 2;
    }
    if (!options.output.empty()) {
        const ExportOutcome written = exportFigure(*options.figure, model, results, work, options.output,
                                                   float(options.zoom), options.scale);
        if (!written.ok) {
            std::cerr << "kerno-figure: " << written.error << "\n";
            return 2;
        }
    }
    return 0;
}
