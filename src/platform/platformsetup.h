// What the application sets up for figures, and the figure commands that
// reach outside the program: the clipboard and the print dialog.
#pragma once

#include <QString>

#include <functional>

class QImage;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kerno {

class GralCls;
class WindowSurface;
struct VectorFont;

/** \brief Font set-up for figures: Liberation Sans stands in for Arial (the
 *  same metrics) wherever Arial itself is not installed. Call once at start. */
void installFigureFonts();

/** \brief The glyph tables of the vector font built into the program
 *  (VECT01.CHR as a resource), read once. */
const VectorFont& builtInVectorFont();

/** \brief Gives figure the built-in vector font: no file has to stand beside
 *  the program. */
void useBuiltInVectorFont(GralCls& figure);

/** \brief Puts the window's picture on the clipboard (after clearing it). */
void copyPictureToClipboard(const WindowSurface& surface);
/** \brief Puts image on the clipboard, replacing what was there. */
void copyImageToClipboard(const QImage& image);

/** How a print command ended. */
enum class PrintOutcome { Printed, Cancelled, Failed };

/** \brief Prints one page through the platform's print dialog (a printer or
 *  a PDF file): the printer is set to orientation (1 portrait, 2 landscape)
 *  before the dialog, and draw paints the page, returning false on failure.
 *  printer: a printer that keeps the user's choices, or nullptr. */
PrintOutcome printPageWithDialog(int orientation, QWidget* parent, QPrinter* printer,
                                 const std::function<bool(QPagedPaintDevice&)>& draw);

/** \brief Prints figure's window picture through the platform's print dialog
 *  (a printer or a PDF file). printer: a printer that keeps the user's choices
 *  between prints, or nullptr for a fresh one. */
PrintOutcome printFigureWithDialog(GralCls& figure, QWidget* parent, QPrinter* printer = nullptr);

/** \brief Prints figure's window picture on printer, without a dialog. */
PrintOutcome printFigure(GralCls& figure, QPrinter& printer);

} // namespace kerno
