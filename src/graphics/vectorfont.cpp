/*
 * Reads the glyph file into VectorFont tables and decodes single glyph strings. parseVectorFont
 * walks the text line by line: splitRecord turns each line into a number and a text. A small state
 * machine then uses section-opening records to pick the table that the following records fill,
 * until a record numbered 0 closes the section. glyphDigit and glyphStrokes read a stored glyph
 * one hex digit at a time.
 */
#include "graphics/vectorfont.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace kerno {

namespace {

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string lowered(std::string s)
{
    // The cast to unsigned char keeps std::tolower defined for bytes above 127, such as Latin-1
    // letters.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

/** One "number,string" record; false when the line holds no number. */
bool splitRecord(const std::string& line, long& number, std::string& text)
{
    const std::string l = trim(line);
    if (l.empty())
        return false;
    const auto comma = l.find(',');
    const std::string numField = trim(l.substr(0, comma));
    if (numField.empty())
        return false;
    const char* first = numField.data();
    const char* last = first + numField.size();
    // std::from_chars rejects a leading plus sign, so it is skipped by hand. The whole field must
    // parse, so "12a" is not a record.
    if (*first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || ptr != last)
        return false;
    text.clear();
    // A line with a number but no comma is still a record, with empty text.
    if (comma == std::string::npos)
        return true;
    std::string rest = trim(l.substr(comma + 1));
    if (!rest.empty() && rest.front() == '"') {
        // Quoted text is taken as it stands up to the closing quote, or to the end of the line if
        // none follows, so 5,"0F2F",x yields 0F2F.
        const auto close = rest.find('"', 1);
        text = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        const auto nextComma = rest.find(',');
        // Unquoted text ends at the next comma and is trimmed.
        text = trim(rest.substr(0, nextComma));
    }
    return true;
}

} // namespace

void parseVectorFont(const std::string& contents, VectorFont& font)
{
    // The font is cleared first, so entries missing from this file do not survive from an earlier
    // load.
    font = VectorFont{};
    enum class Section { None, Characters, Symbols } section = Section::None;
    long set = 0;
    std::istringstream in(contents);
    std::string line;
    while (std::getline(in, line)) {
        long number = 0;
        std::string text;
        if (!splitRecord(line, number, text))
            continue;
        switch (section) {
        case Section::None: {
            const std::string key = lowered(text);
            // Keys match case-insensitively. Any other record outside a section is ignored.
            if (key == "character set start") {
                section = Section::Characters;
                set = number;
            } else if (key == "symbols start" && number != 0) {
                section = Section::Symbols;
            }
            break;
        }
        case Section::Characters:
            // A code outside 1..255, or a set number outside 0..2, is dropped without ending the
            // section.
            if (number == 0)
                section = Section::None;
            else if (set >= 0 && set <= 2 && number > 0 && number < long(kGlyphCodes))
                font.VGlyph[std::size_t(set)][std::size_t(number)] = text;
            break;
        case Section::Symbols:
            // Only indexes 1..12 are stored, so VSymbol[0] stays empty.
            if (number == 0)
                section = Section::None;
            else if (number > 0 && number <= 12)
                font.VSymbol[std::size_t(number)] = text;
            break;
        }
    }
}

bool loadVectorFont(const std::string& path, VectorFont& font)
{
    font = VectorFont{};
    // Binary mode keeps bytes as they are; the '\r' of CRLF lines is later removed by trim.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    // Only a hard read error fails. An empty file parses to empty tables and returns true.
    if (in.bad())
        return false;
    parseVectorFont(all.str(), font);
    return true;
}

int glyphDigit(const std::string& glyph, std::size_t pos)
{
    // A missing character reads as the digit 0, as an empty text found at the
    // start of the digit set would.
    if (pos >= glyph.size())
        return 0;
    static constexpr char digits[] = "0123456789ABCDEF";
    // Only uppercase hex digits count, so 'a' gives -1.
    for (int d = 0; d < 16; ++d)
        if (glyph[pos] == digits[d])
            return d;
    return -1;
}

int glyphWidthDigit(const std::string& glyph) { return glyphDigit(glyph, 0); }

std::vector<GlyphStroke> glyphStrokes(const std::string& glyph)
{
    std::vector<GlyphStroke> strokes;
    // Digits come in groups of four after the width digit, and a short last group is padded with 0
    // digits. For example, "30F2F" has width 3 and one stroke from (1, 8) to (3, 8).
    for (std::size_t i = 1; i < glyph.size(); i += 4) {
        GlyphStroke s;
        s.x1 = glyphDigit(glyph, i) + 1;
        s.y1 = glyphDigit(glyph, i + 1) - 7;
        s.x2 = glyphDigit(glyph, i + 2) + 1;
        s.y2 = glyphDigit(glyph, i + 3) - 7;
        strokes.push_back(s);
    }
    return strokes;
}

} // namespace kerno
