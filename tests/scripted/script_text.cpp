/*
 * Converts between scenario words and their text: bytes outside printable ASCII become \xNN, texts
 * are quoted with backslash escapes, and keys become press-line words and back. The functions keep
 * no state.
 */
#include "script_text.h"

#include <charconv>
#include <cstdio>

namespace scripted {

namespace {

bool printable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte <= 126;
}

void append_hex(std::string& out, char c) {
    char buffer[8];
    // Casting to unsigned char keeps a byte such as 0xE9 from printing as a sign-extended
    // negative; the buffer fits \xNN and its terminator.
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(c));
    out += buffer;
}

// A key a press line writes as its own character: printable, not the blank (`space`) and
// not the double quote, which would open a text.
bool written_as_itself(char c) {
    return printable(c) && c != ' ' && c != '"';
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
        // Quote and backslash are both printable, so they are tested first or they would pass
        // through unescaped.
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

std::string trimmed_right(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

const char* stop_name(screen::Stop stop) {
    switch (stop) {
    case screen::Stop::poll: return "poll";
    case screen::Stop::wait: return "wait";
    case screen::Stop::pause: return "pause";
    }
    return "?";
}

std::string expect_stop_lines(int state, screen::Stop stop) {
    return "expect state " + std::to_string(state) + "\nexpect stop " + stop_name(stop) + "\n";
}

std::string key_word(screen::Key key) {
    // Character 0 marks an extended key, which is named by its scan code: scan 72 gives ext:72.
    if (key.character == 0) return "ext:" + std::to_string(key.scan_code);
    const char c = static_cast<char>(key.character);
    if (c == ' ') return "space";
    if (written_as_itself(c)) return std::string(1, c);
    return "";
}

std::optional<screen::Key> parse_key(std::string_view word) {
    if (word == "space") return screen::Key::ordinary(' ');
    // Bytes 33 to 126 stand for themselves; the blank, 32, is reached only through the word space
    // above.
    if (word.size() == 1 && word[0] > 32 && word[0] < 127) return screen::Key::ordinary(word[0]);
    if (word.starts_with("ext:")) {
        int scan = -1;
        const char* begin = word.data() + 4;
        const char* end = word.data() + word.size();
        const auto [at, error] = std::from_chars(begin, end, scan);
        // The number must fill the rest of the word and lie in 0..255, so ext:, ext:7x and ext:300
        // name no key.
        if (error == std::errc() && at == end && scan >= 0 && scan <= 255)
            return screen::Key::extended(static_cast<std::uint8_t>(scan));
    }
    return std::nullopt;
}

} // namespace scripted
