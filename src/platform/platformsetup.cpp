/*
 * Sets up the fonts and the vector font that figures use, and carries figure output to the
 * clipboard and to printers. Print commands either use a PrinterSurface directly or first run the
 * platform print dialog on the caller's printer or on a fresh high-resolution one. A cancelled
 * dialog returns Cancelled before anything is drawn.
 */
#include "platform/platformsetup.h"

#include "graphics/gralcls.h"
#include "graphics/vectorfont.h"
#include "platform/printersurface.h"
#include "platform/windowsurface.h"

#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPageLayout>
#include <QPrinter>

#include <memory>

namespace kerno {

void installFigureFonts()
{
    // Looked up once: the font database does not change while the program runs.
    static const bool done = [] {
        if (!QFontDatabase::families().contains(QStringLiteral("Arial")))
            QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}

const VectorFont& builtInVectorFont()
{
    // The resource is read on first use only; if it cannot be opened, the font stays empty.
    static const VectorFont font = [] {
        VectorFont f;
        QFile file(QStringLiteral(":/kerno/VECT01.CHR"));
        if (file.open(QIODevice::ReadOnly))
            parseVectorFont(file.readAll().toStdString(), f);
        return f;
    }();
    return font;
}

void useBuiltInVectorFont(GralCls& figure)
{
    figure.setVectorFont(builtInVectorFont());
}

void copyPictureToClipboard(const WindowSurface& surface) { copyImageToClipboard(surface.taggedPicture()); }

void copyImageToClipboard(const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A null clipboard leaves the call without effect.
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setImage(image);
}

PrintOutcome printFigure(GralCls& figure, QPrinter& printer)
{
    PrinterSurface surface(printer);
    // Printed or Failed follows whether GralPrintScreen reports success.
    return figure.GralPrintScreen(surface) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

PrintOutcome printPageWithDialog(int orientation, QWidget* parent, QPrinter* printer,
                                 const std::function<bool(QPagedPaintDevice&)>& draw)
{
    // own holds a printer made here only for the length of the call; a caller's printer keeps the
    // dialog's choices for the next print.
    std::unique_ptr<QPrinter> own;
    if (!printer) {
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = own.get();
    }
    // Any orientation other than 2 means portrait.
    printer->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    // the page's own coordinates from the paper's corner; the drawing keeps
    // its margins itself
    printer->setFullPage(true);
    return draw(*printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

PrintOutcome printFigureWithDialog(GralCls& figure, QWidget* parent, QPrinter* printer)
{
    std::unique_ptr<QPrinter> own;
    if (!printer) {
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = own.get();
    }
    QPrintDialog dialog(printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    // PrinterSurface switches the printer to full-page mode itself, so this path needs no
    // setFullPage.
    return printFigure(figure, *printer);
}

} // namespace kerno
