// kerno-record-figure: a figure's drawing calls on the recording surface, as
// text, for the web edition's test to compare with the page's own drawing of
// the same model. Takes the figure and the model options of kerno-figure.
#include "cli/modeloptions.h"
#include "figurerecord.h"
#include "model/model.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <iostream>
#include <optional>

int main(int argc, char* argv[])
{
    using namespace kerno;
    cli::ModelOptions options;
    std::optional<FigureKind> kind;
    bool colour = false;
    double zoom = 1.0;
    try {
        for (int i = 1; i < argc; ++i) {
            const cli::Argument arg = cli::splitArgument(argv[i]);
            if (arg.name == "--color" && !arg.value)
                colour = true;
            else if (arg.name == "--zoom")
                zoom = cli::numberOption(arg.name, cli::optionValue(arg, argc, argv, i));
            else if (cli::takeModelOption(options, arg, argc, argv, i))
                continue;
            else if (!kind && (kind = figureByName(arg.name)))
                continue;
            else
                throw cli::badArguments(Txt::CliUnknownOption, {arg.name});
        }
        if (!kind)
            throw cli::badArguments(Txt::CliNameFigure);
        cli::checkModelOptions(options);
    } catch (const cli::BadArguments& bad) {
        std::cerr << "kerno-record-figure: " << bad.text(options.lang) << "\n";
        return 2;
    }
    Model model = cli::buildModel(options);
    model.UseCol = colour;
    Results results;
    SolverWork work;
    const SearchOutcome outcome = BoundSearch(model, results, work);
    if (!outcome.ok) {
        std::cerr << outcome.text.text << "\n";
        return 1;
    }
    std::cout << test::recordFigure(*kind, model, results, float(zoom));
    return 0;
}
