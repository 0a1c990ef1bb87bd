// The kerno executable. The application owns the three process-wide records
// (the model, the results store, the solver's work tables); they outlive the
// main window, which works on them by reference.
#include "mainwin/kernofrm.h"
#include "platform/windowfont.h"
#include "model/model.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kerno"));
    // the installed desktop entry (kerno.desktop) and its icon belong to this program
    QGuiApplication::setDesktopFileName(QStringLiteral("kerno"));
    (void)kerno::windowFont(); // Arial is Liberation Sans from here on

    kerno::Model model;
    kerno::Results results;
    kerno::SolverWork work;
    kerno::KernoFrm window(model, results, work);
    window.show();
    return app.exec();
}
