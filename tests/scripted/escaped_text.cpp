/*
 * Copies a text byte by byte: printable ASCII stays as it is and any other byte becomes \xNN
 * through append_hex, and quoted_text() also escapes the quote and backslash and adds the quotes.
 */
#include "escaped_text.h"

#include <cstdio>

namespace scripted {

namespace {

bool printable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte <= 126;
}

void append_hex(std::string& out, char c) {
    char buffer[8];
    // Two hex digits in capitals, so a tab (byte 9) becomes \x09.
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(c));
    out += buffer;
}

} // namespace

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (printable(c))
            out += c;
        else
            append_hex(out, c);
    }
    return out;
}

std::string quoted_text(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (printable(c)) {
            out += c;
        } else {
            append_hex(out, c);
        }
    }
    return out + "\"";
}

} // namespace scripted
