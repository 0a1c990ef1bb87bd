/*
 * Writes one figure of a finished calculation to a PNG or PDF file. The format comes from the file
 * extension. Both formats draw through the same GralCls setup, a landscape page with the figure
 * caption and the built-in vector font, onto different surfaces: a WindowSurface picture saved as
 * PNG, or a PaperSurface that feeds a QPdfWriter. The output goes through a QSaveFile, so the
 * target name appears only after commit succeeds and every earlier failure leaves no file.
 */
#include "cli/figureexport.h"

#include "graphics/gralcls.h"
#include "model/model.h"
#include "platform/papersurface.h"
#include "platform/platformsetup.h"
#include "platform/windowsurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cctype>

namespace kerno {

namespace {

std::string lower(std::string s)
{
    // Each char passes through unsigned char, because tolower is undefined for negative values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    // The name must be strictly longer than the extension, so a bare ".png" is refused while
    // "a.PNG", once lowered, matches.
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void startFigure(GralCls& g, Surface& surface, FigureKind kind, const Model& model, float zoom)
{
    GraCascade cascade;
    // The built-in vector font is selected before the page is set up, so the drawing does not
    // depend on the fonts of the system.
    useBuiltInVectorFont(g);
    g.GralTitle = figureCaption(model, kind);
    g.GralGrStr(surface, "landscape", zoom, cascade);
}

} // namespace

bool exportFormatOf(const std::string& path, ExportFormat& format)
{
    const std::string l = lower(path);
    if (endsWith(l, ".png")) {
        format = ExportFormat::Png;
        return true;
    }
    if (endsWith(l, ".pdf")) {
        format = ExportFormat::Pdf;
        return true;
    }
    return false;
}

ExportOutcome exportFigure(FigureKind kind, const Model& model, const Results& results, SolverWork& work,
                           const std::string& path, float zoom, double scale)
{
    ExportFormat format{};
    if (!exportFormatOf(path, format))
        return {false, "the output must be a .png or a .pdf file: '" + path + "'"};
    // Checked before the file is opened, so a missing calculation never creates or truncates
    // anything.
    if (!model.ResOK)
        return {false, "there is no valid calculation to draw"};
    installFigureFonts();

    // the file is written beside its final name and takes that name only when complete
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return {false, "cannot write '" + path + "': " + file.errorString().toStdString(),
                file.errorString().toStdString()};

    GralCls g;
    if (format == ExportFormat::Png) {
        WindowSurface surface(nullptr, scale);
        // The picture uses the paper's pixels per inch as its logical dpi, so text and line sizes
        // follow the printed page while scale sets the pixel count.
        surface.setLogicalDpi(PaperSurface::kPixelsPerInch);
        startFigure(g, surface, kind, model, zoom);
        drawFigure(kind, g, model, results, work);
        // Returning before commit leaves the QSaveFile uncommitted, so its temporary file is
        // discarded and the target is untouched.
        if (!surface.picture().save(&file, "PNG"))
            return {false, "cannot write '" + path + "'"};
    } else {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Kerno"));
        writer.setTitle(QString::fromStdString(figureCaption(model, kind)));
        // Zero margins give the figure the whole A4 landscape page.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        PaperSurface surface(writer);
        startFigure(g, surface, kind, model, zoom);
        drawFigure(kind, g, model, results, work);
        // finish must succeed before commit, so a PDF that failed to complete is never published
        // under its final name.
        if (!surface.finish())
            return {false, "cannot write '" + path + "'"};
    }
    // commit moves the finished temporary file onto the final name; if that fails, the system's
    // reason is returned both in the message and as detail.
    if (!file.commit())
        return {false, "cannot write '" + path + "': " + file.errorString().toStdString(),
                file.errorString().toStdString()};
    return {true, {}};
}

} // namespace kerno
