#pragma once
// The picture of the text page that the window shows: 80 x 25 cells of 8 x 16 pixels.
//
// A pixel is a std::uint32_t 0xAARRGGBB, which lies in memory as the bytes B, G, R, A on the
// little-endian machines we run on: the BGRA order the texture upload takes. Alpha is 0xFF.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/text_page.h"

namespace app {

inline constexpr int picture_width = 640, picture_height = 400;

// The 16 colours of the PC text mode. A cell's colour byte picks its foreground with the low
// nibble and its background with the high nibble.
inline constexpr std::array<std::uint32_t, 16> text_palette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

// Keeps a picture of a text page up to date, redrawing only the cells that changed since the
// last update. Used by one thread at a time (the refresh thread).
class PictureBuilder {
  public:
    PictureBuilder();

    // Brings the picture up to the page: every cell that differs from what was drawn last,
    // and the cells the cursor left and entered. The first call draws every cell. Returns true
    // when the picture changed.
    bool update(const screen::TextPage& page);

    // picture_width * picture_height pixels, row by row from the top left.
    const std::uint32_t* pixels() const { return pixels_.data(); }

    // The pixels the last update() redrew lie in [first, end) of pixels(): whole pixel rows,
    // from the top of the first text row it redrew to the bottom of the last. Empty when it
    // redrew nothing.
    struct Span {
        std::size_t first = 0;
        std::size_t end = 0;
    };
    Span last_redrawn() const { return last_redrawn_; }

    // Draws a whole page from its rows of text in light grey on black, as update() would draw
    // a page holding that text: what a screenshot of the window must show. Characters past
    // column 80 are not drawn; missing ones are blanks. `pixels` holds
    // picture_width * picture_height pixels.
    static void draw_page_text(const std::array<std::string, screen::page_rows>& rows,
                               screen::CursorPosition cursor, std::uint32_t* pixels);

  private:
    std::vector<std::uint32_t> pixels_;
    std::array<screen::Cell, screen::page_rows * screen::page_columns> drawn_cells_;
    screen::CursorPosition drawn_cursor_{0, 0}; // {0, 0}: no cursor drawn
    bool has_picture_ = false;
    Span last_redrawn_;
};

} // namespace app
