/*
 * Escapes a byte string as a quoted JSON literal, one byte at a time.
 */
#include "model/jsontext.h"

#include <cstdio>

namespace kerno {

std::string jsonString(const std::string& s)
{
    std::string out = "\"";
    for (const char ch : s) {
        // The unsigned cast keeps UTF-8 bytes at 0x80 or above out of the control-character
        // branch, so they pass through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

} // namespace kerno
