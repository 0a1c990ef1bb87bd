// kerno-sample-figure: renders the sample figure to look at, as the graph
// window's picture (PNG), printed from that picture (PDF) and drawn directly
// on a PDF page.
//   kerno-sample-figure [output folder] [device pixel ratio]
#include "graphics/gralcls.h"
#include "platform/platformsetup.h"
#include "platform/printersurface.h"
#include "platform/windowsurface.h"
#include "sampledrawing.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kerno::installFigureFonts();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const double ratio = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 2.0;
    QDir().mkpath(out);

    kerno::GraCascade cascade;
    kerno::WindowSurface window(nullptr, ratio > 0 ? ratio : 1.0);
    kerno::GralCls g;
    kerno::useBuiltInVectorFont(g);
    g.GralTitle = "Sample figure";
    g.GralGrStr(window, "landscape", 2.0f, cascade);
    kerno::drawSampleFigure(g);
    const QString png = QDir(out).filePath("sample-window.png");
    const QString exact = QDir(out).filePath("sample-window-exact.png");
    window.picture().save(png);
    window.exactPicture().save(exact);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(out).filePath("sample-printed.pdf"));
    // The window figure is printed to PDF, and only this outcome decides the exit code.
    const bool printed = kerno::printFigure(g, printer) == kerno::PrintOutcome::Printed;

    QPrinter direct(QPrinter::HighResolution);
    direct.setOutputFormat(QPrinter::PdfFormat);
    direct.setOutputFileName(QDir(out).filePath("sample-direct.pdf"));
    // A second GralCls draws the same figure straight onto a PDF printer surface; GralGrEnd then
    // finishes that page.
    kerno::PrinterSurface paper(direct);
    kerno::GralCls d;
    kerno::useBuiltInVectorFont(d);
    d.GralGrStr(paper, "landscape", 1.0f, cascade);
    kerno::drawSampleFigure(d);
    d.GralGrEnd();

    // The paths of all four outputs go to stdout, one per line, in the order they were made.
    std::printf("%s\n%s\n%s\n%s\n", qPrintable(png), qPrintable(exact),
                qPrintable(printer.outputFileName()), qPrintable(direct.outputFileName()));
    return printed ? 0 : 1;
}
