// The stroked vector font: glyph tables read from a text file ("VECT01.CHR")
// and the decoding of one glyph into segments on a 16 x 16 grid.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kerno {

/** Character codes the glyph tables hold: Latin-1 (0..255), so that the
 *  accented letters of Italian texts have glyphs of their own. */
inline constexpr std::size_t kGlyphCodes = 256;

/** \brief Glyph tables of the vector font.
 *
 * VGlyph[set][code]: set 1 the normal characters, set 2 the Greek symbol set
 * (indexed by the Latin letter that stands for it, a for alpha), set 0 unused.
 * A glyph string is one hexadecimal digit w (advance w + 1 units) followed by
 * strokes of four digits x1 y1 x2 y2, x = digit + 1, y = digit - 7; the glyphs
 * are drawn about the line y = 0. VSymbol holds special symbols (unused). */
struct VectorFont {
    std::array<std::array<std::string, kGlyphCodes>, 3> VGlyph{};
    std::array<std::string, 13> VSymbol{};
};

/** \brief Reads the glyph file at path into font (cleared first).
 *
 * Records are "number,string" lines, the string optionally in double quotes.
 * "n,character set start" opens set n, whose (code, glyph) records follow up to
 * a record with code 0; "n,symbols start" with n not 0 opens the symbol list,
 * (index, text) records up to index 0. Every other record is skipped.
 * Returns false (and leaves the tables empty) when the file cannot be read. */
bool loadVectorFont(const std::string& path, VectorFont& font);

/** \brief Same, reading the file's contents from a string. */
void parseVectorFont(const std::string& contents, VectorFont& font);

/** \brief One stroke of a glyph in grid units. */
struct GlyphStroke {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/** \brief Value of a glyph digit 0..15; -1 for a character outside
 *  "0123456789ABCDEF"; 0 past the end of the glyph (so an empty glyph has the
 *  width digit 0 and advances by one unit). */
int glyphDigit(const std::string& glyph, std::size_t pos);

/** \brief Width digit of a glyph (its first character). */
int glyphWidthDigit(const std::string& glyph);

/** \brief The strokes of a glyph: groups of four digits from the second
 *  character on; a digit outside the set decodes as x = 0, y = -8. */
std::vector<GlyphStroke> glyphStrokes(const std::string& glyph);

} // namespace kerno
