// Texts for the program's JSON output (the command-line tool and the web
// edition's page write the same).
#pragma once

#include <string>

namespace kerno {

/** \brief s (UTF-8) as a JSON string literal: quotes and backslashes
 *  escaped, line breaks and tabs as \n, \r, \t, other control characters as
 *  \u00XX; everything else as it stands. */
std::string jsonString(const std::string& s);

} // namespace kerno
