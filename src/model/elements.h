// Chemical symbols of the elements, from the neutron (Z = 0) to Z = 111.
#pragma once

#include <string>

namespace kerno {

/** \brief Two-character symbol of proton number z, right-aligned (" H", "Ca");
 *  "??" outside 0..111. */
std::string elementSymbol(int z);

/** \brief The marked-up nucleus label ^{A}_{Z}Sy in standard notation: the mass
 *  number over the proton number in front of the symbol (without blanks). */
std::string nucleusLabel(int z, int n);

} // namespace kerno
