#pragma once
// The code page 437 character shapes the page is drawn with, generated at build time from the
// installed console fonts (tools/make_glyphs.py).

#include <array>
#include <cstdint>

namespace app {

inline constexpr int glyph_width = 8, glyph_height = 16;

// One glyph per character code, top row first. Each row is a bitmap of the row's 8 pixels,
// bit 7 = leftmost pixel; a set bit is foreground. Codes 0x00, 0x20 and 0xFF are blank.
extern const std::array<std::array<std::uint8_t, glyph_height>, 256> cp437_glyphs;

} // namespace app
