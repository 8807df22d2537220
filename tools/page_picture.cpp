// Draws the picture of a page given as text, for comparing with screenshots of the window.
//
//   page_picture [--cursor ROW COLUMN] < page.txt > page.ppm
//
// Standard input holds up to 25 lines of at most 80 bytes each (code page 437, taken as they
// are); the rows below the last line are blank. Without --cursor no cursor is drawn. The
// picture goes to standard output as a binary PPM (P6) of 640 x 400 pixels.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/picture.h"

namespace {

bool parse_number(std::string_view text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size();
}

int fail(const std::string& message) {
    std::cerr << "page_picture: " << message << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // {0, 0} is off the page: no cursor unless one is asked for.
    screen::CursorPosition cursor{0, 0};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--cursor" && i + 2 < argc) {
            if (!parse_number(argv[i + 1], cursor.row) || !parse_number(argv[i + 2], cursor.column))
                return fail("--cursor takes a row and a column number");
            i += 2;
        } else {
            return fail("usage: page_picture [--cursor ROW COLUMN] < page.txt > page.ppm");
        }
    }

    std::array<std::string, screen::page_rows> rows;
    std::string line;
    for (int count = 0; std::getline(std::cin, line); ++count) {
        if (count == screen::page_rows) return fail("more than 25 lines");
        if (line.size() > static_cast<std::size_t>(screen::page_columns))
            return fail("line " + std::to_string(count + 1) + " is longer than 80 characters");
        rows[static_cast<std::size_t>(count)] = line;
    }

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(app::picture_width) *
                                      app::picture_height);
    app::PictureBuilder::draw_page_text(rows, cursor, pixels.data());

    std::string ppm = "P6\n" + std::to_string(app::picture_width) + " " +
                      std::to_string(app::picture_height) + "\n255\n";
    ppm.reserve(ppm.size() + pixels.size() * 3);
    for (const std::uint32_t pixel : pixels) {
        ppm.push_back(static_cast<char>(pixel >> 16 & 0xFF));
        ppm.push_back(static_cast<char>(pixel >> 8 & 0xFF));
        ppm.push_back(static_cast<char>(pixel & 0xFF));
    }
    std::fwrite(ppm.data(), 1, ppm.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
