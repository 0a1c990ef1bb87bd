// Colours from hue, saturation and lightness, as the orbital colours of the
// figures use them.
#pragma once

#include "graphics/surface.h"

#include <cstdint>

namespace kerno {

/** \brief One colour component 0..255 of hue position h: rising over the first
 *  sixth of the circle, full from 1/6 to 1/2, falling to 2/3, zero beyond.
 *  h is taken modulo 1 after removing its sign. */
std::int16_t HueLevel(double h);

/** \brief Colour of the given hue (0 red, 1/3 green, 2/3 blue), saturation and
 *  lightness (0 black, 0.5 the pure hue, 1 white). Each argument loses its sign;
 *  hue, and saturation and lightness above 1, are taken modulo 1. */
Rgb ColorHLS(double hue, double saturation, double lightness);

} // namespace kerno
