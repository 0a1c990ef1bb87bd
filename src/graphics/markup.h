// The small mark-up of Kerno's texts, read in one place for figures and for
// window labels: "^" raises and "_" lowers the next character (or a "{...}"
// group) at three quarters of the size, and a doubled backslash writes the
// next character (or the rest of the group) in the Greek symbol set. Window
// labels add one rule: a doubled "^", "_", "{" or "}" is that character itself.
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
    bool stacked = false; ///< a script set under (or over) the script just before it
};

/** The two readers of the mark-up. */
enum class MarkupRules {
    Figure, ///< texts of figures: one character per command
    Window, ///< labels on windows: a doubled "^", "_", "{" or "}" is that character
};

/** \brief Splits a marked-up UTF-8 text into the characters that are drawn.
 *
 * One scan with a script flag, a group flag, a symbol flag and a font column:
 * - "^" or "_": the script flag goes on (raised or lowered, 0.75 of the size);
 *   the character is not drawn.
 * - "{": the group flag goes on. "}": it goes off, and a script and a symbol
 *   switch in force end (back to column 1).
 * - Two backslashes: column 2 and the symbol flag toggled. So a second pair
 *   inside a group ends no Greek run; the group's end (or, outside a group,
 *   the next character) does. A single backslash is an ordinary character.
 * - Any other character is drawn with the script and column in force; then,
 *   outside a group, the script and the symbol switch end, so that without
 *   braces a command applies to exactly one character.
 * - A script that follows a script of the other kind at once (a subscript
 *   right after a superscript, or the reverse) is stacked on it: it starts
 *   where that one started, as in ^{208}_{82}Pb, the mass number over the
 *   proton number in front of the symbol.
 * With MarkupRules::Window a doubled "^", "_", "{" or "}" is one ordinary
 * character. Bytes that are not valid UTF-8 are taken as Latin-1. */
std::vector<MarkupChar> parseMarkup(std::string_view text, MarkupRules rules = MarkupRules::Figure);

/** \brief Where each character of a parsed text starts along the line, given
 *  the advance of each character: one after the other, except that a stacked
 *  script starts where the script before it started, and what follows them
 *  starts after the longer of the two. total receives the advance of the
 *  whole text. */
std::vector<double> markupPositions(const std::vector<MarkupChar>& chars, const std::vector<double>& advances,
                                    double& total);

/** \brief The Unicode character that the classic Symbol encoding puts at code
 *  (a is alpha, r is rho, W is Omega, ...); other codes are returned as they are. */
char32_t symbolToUnicode(char32_t code);

/** \brief UTF-8 text of one character. */
std::string utf8Of(char32_t code);

/** \brief The characters of a UTF-8 text (invalid bytes taken as Latin-1). */
std::u32string decodeUtf8(std::string_view text);

} // namespace kerno
