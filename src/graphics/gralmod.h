// Rotated text on a surface: a text printed in a given font and size, turned
// by any angle about the top-left corner of its first character cell.
#pragma once

#include "graphics/surface.h"

#include <string>

namespace kerno {

/** \brief Prints text on surface in font at size points, the top-left corner
 *  of its cell at screen point (x, y), turned counter-clockwise by angle
 *  degrees; the surface's own font is left as it was. */
void GralFontPrint(double angle, Surface& surface, const std::string& font, double size, double x,
                   double y, const std::string& text);

} // namespace kerno
