#include "platform/platformsetup.h"

#include "graphics/gralcls.h"
#include "platform/printersurface.h"
#include "platform/windowsurface.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrintDialog>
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

std::string defaultVectorFontPath()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("VECT01.CHR")).toStdString();
}

void copyPictureToClipboard(const WindowSurface& surface)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setImage(surface.taggedPicture());
}

PrintOutcome printFigure(GralCls& figure, QPrinter& printer)
{
    PrinterSurface surface(printer);
    return figure.GralPrintScreen(surface) ? PrintOutcome::Printed : PrintOutcome::Failed;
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
    return printFigure(figure, *printer);
}

} // namespace kerno
