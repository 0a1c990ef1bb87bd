// The small mark-up of figure texts: "^" raises and "_" lowers the next
// character (or a "{...}" group) at three quarters of the size, and a doubled
// backslash writes the next character (or group) in the Greek symbol set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kerno {

/** \brief One character of a marked-up text, ready to measure and draw. */
struct MarkupChar {
    char32_t code = 0;  ///< the character as written (before the Greek mapping)
    int column = 1;     ///< 1 the text font, 2 the symbol (Greek) set
    int script = 0;     ///< 0 normal, +1 superscript, -1 subscript
    double factor = 1.0; ///< size factor: 1, or 0.75 in a script
};

/** \brief Splits a marked-up UTF-8 text into the characters that are drawn.
 *
 * "^" or "_": the following character, or the following group, is a script.
 * "{" opens a group, "}" closes it and ends a script and a symbol switch.
 * Two backslashes switch to the symbol set; a single backslash is an ordinary
 * character. Outside a group a script or symbol switch applies to exactly one
 * character. Bytes that are not valid UTF-8 are taken as Latin-1. */
std::vector<MarkupChar> parseMarkup(std::string_view text);

/** \brief The Unicode character that the classic Symbol encoding puts at code
 *  (a is alpha, r is rho, W is Omega, ...); other codes are returned as they are. */
char32_t symbolToUnicode(char32_t code);

/** \brief UTF-8 text of one character. */
std::string utf8Of(char32_t code);

/** \brief The characters of a UTF-8 text (invalid bytes taken as Latin-1). */
std::u32string decodeUtf8(std::string_view text);

} // namespace kerno
