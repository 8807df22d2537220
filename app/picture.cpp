#include "app/picture.h"

#include "app/glyphs.h"

namespace app {

namespace {

using screen::Cell;
using screen::CursorPosition;

static_assert(picture_width == screen::page_columns * glyph_width);
static_assert(picture_height == screen::page_rows * glyph_height);

// The underline sits on the cell's two bottom pixel rows.
constexpr int cursor_first_row = glyph_height - 2;

// Where the builder keeps a cursor that has no cell to underline: no cell matches it.
constexpr CursorPosition hidden_cursor{0, 0};

bool shows_in(CursorPosition cursor, int row, int column) {
    return cursor.row == row && cursor.column == column;
}

// A cursor waiting past column 80, or below the page, has no cell to underline.
bool visible(CursorPosition cursor) {
    return cursor.row >= 1 && cursor.row <= screen::page_rows && cursor.column >= 1 &&
           cursor.column <= screen::page_columns;
}

void draw_cell(std::uint32_t* pixels, int row, int column, Cell cell, bool with_cursor) {
    const std::uint32_t foreground = text_palette[cell.colour & 0x0F];
    const std::uint32_t background = text_palette[cell.colour >> 4];
    const auto& glyph = cp437_glyphs[static_cast<unsigned char>(cell.character)];
    std::uint32_t* line =
        pixels + (row - 1) * glyph_height * picture_width + (column - 1) * glyph_width;
    for (int y = 0; y < glyph_height; ++y, line += picture_width) {
        const unsigned bits = with_cursor && y >= cursor_first_row ? 0xFFu : glyph[y];
        for (int x = 0; x < glyph_width; ++x)
            line[x] = bits & (0x80u >> x) ? foreground : background;
    }
}

} // namespace

PictureBuilder::PictureBuilder()
    : pixels_(static_cast<std::size_t>(picture_width) * picture_height, text_palette[0]) {}

bool PictureBuilder::update(const screen::TextPage& page) {
    // The acquire load makes every cell written before the page's latest change visible here;
    // writes that land during the scan are caught by the next update.
    (void)page.change_count();
    CursorPosition cursor = page.cursor();
    if (!visible(cursor)) cursor = hidden_cursor;
    const bool cursor_moved = cursor != drawn_cursor_;
    int first_row = 0, last_row = 0;   // 0: no row redrawn
    auto drawn = drawn_cells_.begin(); // in step with (row, column)
    for (int row = 1; row <= screen::page_rows; ++row) {
        for (int column = 1; column <= screen::page_columns; ++column, ++drawn) {
            const Cell cell = page.cell(row, column);
            const bool has_cursor = shows_in(cursor, row, column);
            const bool cursor_touched =
                cursor_moved && (has_cursor || shows_in(drawn_cursor_, row, column));
            if (has_picture_ && cell == *drawn && !cursor_touched) continue;
            draw_cell(pixels_.data(), row, column, cell, has_cursor);
            *drawn = cell;
            if (first_row == 0) first_row = row;
            last_row = row;
        }
    }
    drawn_cursor_ = cursor;
    has_picture_ = true;
    constexpr std::size_t text_row_pixels = std::size_t{glyph_height} * picture_width;
    last_redrawn_ = first_row == 0 ? Span{}
                                   : Span{static_cast<std::size_t>(first_row - 1) * text_row_pixels,
                                          static_cast<std::size_t>(last_row) * text_row_pixels};
    return first_row != 0;
}

void PictureBuilder::draw_page_text(const std::array<std::string, screen::page_rows>& rows,
                                    CursorPosition cursor, std::uint32_t* pixels) {
    for (int row = 1; row <= screen::page_rows; ++row) {
        const std::string& text = rows[static_cast<std::size_t>(row - 1)];
        for (int column = 1; column <= screen::page_columns; ++column) {
            Cell cell;
            if (static_cast<std::size_t>(column) <= text.size())
                cell.character = text[static_cast<std::size_t>(column - 1)];
            draw_cell(pixels, row, column, cell, visible(cursor) && shows_in(cursor, row, column));
        }
    }
}

} // namespace app
