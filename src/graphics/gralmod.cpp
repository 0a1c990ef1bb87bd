/*
 * Prints rotated text in a chosen font and size by swapping them into the surface's attributes for
 * one text call, then restoring the old ones.
 */
#include "graphics/gralmod.h"

namespace kerno {

void GralFontPrint(double angle, Surface& surface, const std::string& font, double size, double x,
                   double y, const std::string& text)
{
    const std::string savedFont = surface.attr.fontName;
    const double savedSize = surface.attr.fontSize;
    surface.attr.fontName = font;
    surface.attr.fontSize = size;
    surface.text(x, y, text, angle);
    surface.attr.fontName = savedFont;
    surface.attr.fontSize = savedSize;
}

} // namespace kerno
