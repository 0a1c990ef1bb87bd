/*
 * Turns marked-up UTF-8 text into drawable characters and places them along a line. decodeUtf8
 * feeds parseMarkup, which reads the commands in one pass and tags each drawn character with its
 * font column, script, size factor and whether it stacks on the script before it. markupPositions
 * takes those characters with one advance each and returns each character's start and the total
 * advance. symbolToUnicode maps a Symbol-encoding code to its Unicode character, and utf8Of turns
 * one character back into UTF-8 text.
 */
#include "graphics/markup.h"

#include <algorithm>
#include <cmath>

namespace kerno {

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    // Each lead byte's high bits give the count of continuation bytes (0 to 3), and its low bits
    // give the first bits of the code point; a byte that fits no lead pattern gets extra = -1 and
    // fails below.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            extra = -1;
        }
        // Every continuation byte must lie inside the text and carry the 10xxxxxx pattern, and
        // each one adds six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
        bool ok = extra >= 0 && i + std::size_t(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((b & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        // Values past U+10FFFF and UTF-16 surrogates are not characters, so their bytes fall back
        // to Latin-1 as well.
        if (ok && extra > 0 && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.push_back(cp);
            i += std::size_t(extra) + 1;
        } else {
            out.push_back(b0); // a stray byte: Latin-1
            ++i;
        }
    }
    return out;
}

std::string utf8Of(char32_t c)
{
    std::string s;
    // Emits one to four bytes according to the code point's range; a code above U+10FFFF gives an
    // empty string.
    if (c < 0x80) {
        s.push_back(char(c));
    } else if (c < 0x800) {
        s.push_back(char(0xC0 | (c >> 6)));
        s.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(char(0xE0 | (c >> 12)));
        s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(char(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
        s.push_back(char(0xF0 | (c >> 18)));
        s.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(char(0x80 | (c & 0x3F)));
    }
    return s;
}

char32_t symbolToUnicode(char32_t code)
{
    // Letters of the Symbol encoding, A..Z and a..z.
    static constexpr char32_t upper[26] = {
        0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1,
        0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4,
        0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
    static constexpr char32_t lower[26] = {
        0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5,
        0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4,
        0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    // Letters index the tables by their offset from "A" or "a", so "C" reads upper[2].
    if (code >= U'A' && code <= U'Z')
        return upper[code - U'A'];
    if (code >= U'a' && code <= U'z')
        return lower[code - U'a'];
    switch (code) {
    case U'"': return 0x2200;  // for all
    case U'$': return 0x2203;  // there exists
    case U'\'': return 0x220B; // contains as member
    case U'*': return 0x2217;  // asterisk operator
    case U'-': return 0x2212;  // minus
    case U'@': return 0x2245;  // approximately equal
    case U'\\': return 0x2234; // therefore
    case U'^': return 0x22A5;  // perpendicular
    case U'~': return 0x223C;  // tilde operator
    case U'`': return 0x203E;  // overline
    // The upper half, as far as a Latin-1 text reaches it.
    case 0xA1: return 0x03D2;
    case 0xA2: return 0x2032;
    case 0xA3: return 0x2264;
    case 0xA4: return 0x2044;
    case 0xA5: return 0x221E;
    case 0xA6: return 0x0192;
    case 0xAB: return 0x2194;
    case 0xAC: return 0x2190;
    case 0xAD: return 0x2191;
    case 0xAE: return 0x2192;
    case 0xAF: return 0x2193;
    case 0xB2: return 0x2033;
    case 0xB3: return 0x2265;
    case 0xB4: return 0x00D7;
    case 0xB5: return 0x221D;
    case 0xB6: return 0x2202;
    case 0xB7: return 0x2022;
    case 0xB8: return 0x00F7;
    case 0xB9: return 0x2260;
    case 0xBA: return 0x2261;
    case 0xBB: return 0x2248;
    case 0xBC: return 0x2026;
    case 0xC0: return 0x2135;
    case 0xC4: return 0x2297;
    case 0xC5: return 0x2295;
    case 0xC6: return 0x2205;
    case 0xC7: return 0x2229;
    case 0xC8: return 0x222A;
    case 0xCE: return 0x2208;
    case 0xCF: return 0x2209;
    case 0xD0: return 0x2220;
    case 0xD1: return 0x2207;
    case 0xD6: return 0x221A;
    case 0xD7: return 0x22C5;
    case 0xE5: return 0x2211;
    case 0xF2: return 0x222B;
    // Codes not listed, digits and most punctuation among them, come back unchanged.
    default: return code;
    }
}

std::vector<MarkupChar> parseMarkup(std::string_view text, MarkupRules rules)
{
    const std::u32string t = decodeUtf8(text);
    // Only window labels read doubled commands as literals; in figure texts a second "^" just sets
    // the script again.
    const bool doubledIsLiteral = rules == MarkupRules::Window;
    std::vector<MarkupChar> out;
    bool group = false;
    bool symbol = false;
    int column = 1;
    int script = 0; // 0 none, +1 raised, -1 lowered
    double factor = 1.0;
    bool stacked = false;   // the script in force is stacked on the one before
    int lastScript = 0;     // script of the last character drawn
    bool lastStacked = false;

    for (std::size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        const char32_t d = i + 1 < t.size() ? t[i + 1] : U'\0';
        bool ordinary = false;
        // Skips the second character of the pair, so "^^" draws one "^" with whatever script,
        // column and group state is in force.
        if (doubledIsLiteral && d == c && (c == U'^' || c == U'_' || c == U'{' || c == U'}')) {
            ++i;
            ordinary = true;
        } else if (c == U'^' || c == U'_') {
            // Stacking is decided from the last drawn character: a "_" right after a raised
            // character stacks unless that character was stacked itself, so in ^a_b^c only b is
            // stacked.
            script = c == U'^' ? 1 : -1;
            factor = 0.75;
            // right after a script of the other kind: one over the other
            stacked = lastScript == -script && !lastStacked;
        } else if (c == U'{') {
            group = true;
        } else if (c == U'}') {
            // Any "}" resets these settings, whether or not a group was open.
            group = false;
            script = 0;
            factor = 1.0;
            stacked = false;
            if (symbol) {
                symbol = false;
                column = 1;
            }
        } else if (c == U'\\' && d == U'\\') {
            column = 2;
            symbol = !symbol;
            ++i;
        } else {
            ordinary = true;
        }
        // Commands produce no entry, so indices of the result do not match positions in the text.
        if (!ordinary)
            continue;
        out.push_back(MarkupChar{c, column, script, factor, script != 0 && stacked});
        // Kept for the next script marker's stacking test.
        lastScript = script;
        lastStacked = script != 0 && stacked;
        // Outside a group every setting lapses after one drawn character, so "^2x" raises only
        // "2"; an unclosed "{" keeps the settings to the end of the text.
        if (!group) {
            script = 0;
            factor = 1.0;
            stacked = false;
            symbol = false;
            column = 1;
        }
    }
    return out;
}

std::vector<double> markupPositions(const std::vector<MarkupChar>& chars, const std::vector<double>& advances,
                                    double& total)
{
    const std::size_t n = chars.size();
    std::vector<double> x(n, 0.0);
    // Characters beyond the end of advances advance by zero.
    auto advanceOf = [&](std::size_t i) { return i < advances.size() ? advances[i] : 0.0; };
    double pen = 0.0;
    std::size_t runBegin = 0; // first character of the run in progress
    double runStart = 0.0;    // and where it began
    // the stack in progress: the script under (or over) which the stacked one
    // stands begins at character lower and ends at otherEnd
    bool inStack = false;
    std::size_t lower = 0, stackBegin = 0;
    double otherEnd = 0.0;

    // Both scripts are measured from runStart, where the stacked run was made to begin, and the
    // pen then moves past the longer one.
    auto closeStack = [&](std::size_t end) {
        const double first = otherEnd - runStart;
        const double second = pen - runStart;
        // Scripts in front of a word (^{208}_{82}Pb) stand flush against it,
        // like a nuclide's mass and proton numbers; after a character they
        // start together.
        const bool inFront = lower == 0 || chars[lower - 1].code == U' ';
        // For ^{208}_{82}Pb with unit advances, 208 covers 0..3 and 82 restarts at 0, so first = 3
        // and second = 2; the shorter 82 is shifted by 1 to end at 3 with 208, and Pb starts at 3.
        if (inFront && first != second) {
            const double shift = std::fabs(first - second);
            // from..to covers the shorter run: the first script when it is narrower, otherwise the
            // stacked one.
            const std::size_t from = first < second ? lower : stackBegin;
            const std::size_t to = first < second ? stackBegin : end;
            for (std::size_t k = from; k < to; ++k)
                x[k] += shift;
        }
        pen = std::max(pen, otherEnd);
        inStack = false;
    };

    for (std::size_t i = 0; i < n; ++i) {
        const MarkupChar& c = chars[i];
        // A run is a stretch of characters with equal script and stacking; positions are rewound
        // or shifted only at run boundaries.
        const bool newRun = i == 0 || c.script != chars[i - 1].script || c.stacked != chars[i - 1].stacked;
        if (newRun) {
            if (inStack)
                closeStack(i);
            // A stacked run records the end of the run before it in otherEnd and rewinds the pen
            // to where that run began.
            if (c.stacked) {
                inStack = true;
                lower = runBegin;
                stackBegin = i;
                otherEnd = pen;
                pen = runStart;
            }
            runBegin = i;
            runStart = pen;
        }
        x[i] = pen;
        pen += advanceOf(i);
    }
    // A stack still open at the end is closed here, so total includes the longer of its two
    // scripts.
    if (inStack)
        closeStack(n);
    total = pen;
    return x;
}

} // namespace kerno
