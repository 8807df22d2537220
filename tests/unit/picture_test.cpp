#include "app/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/glyphs.h"
#include "screen/text_page.h"

namespace {

using app::cp437_glyphs;
using app::PictureBuilder;
using screen::CursorPosition;
using screen::TextPage;

constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t light_grey = 0xFFAAAAAA;
constexpr std::size_t pixel_count = std::size_t{app::picture_width} * app::picture_height;

using Picture = std::vector<std::uint32_t>;
using PageRows = std::array<std::string, screen::page_rows>;

Picture copy_of(const std::uint32_t* pixels) {
    return Picture(pixels, pixels + pixel_count);
}

bool glyph_bit(unsigned char code, int y, int x) {
    return cp437_glyphs[code][static_cast<std::size_t>(y)] & (0x80 >> x);
}

// The picture worked out pixel by pixel, independently of how the builder walks the cells:
// light grey on black, and the underline cursor on the bottom two pixel rows of its cell.
Picture expected_picture(const PageRows& rows, CursorPosition cursor) {
    Picture picture(pixel_count);
    for (int y = 0; y < app::picture_height; ++y) {
        for (int x = 0; x < app::picture_width; ++x) {
            const int row = y / 16 + 1, column = x / 8 + 1;
            const std::string& text = rows[static_cast<std::size_t>(row - 1)];
            const auto code = static_cast<std::size_t>(column) <= text.size()
                                  ? static_cast<unsigned char>(text[column - 1])
                                  : ' ';
            const bool underline = cursor.row == row && cursor.column == column && y % 16 >= 14;
            picture[static_cast<std::size_t>(y) * app::picture_width + x] =
                underline || glyph_bit(code, y % 16, x % 8) ? light_grey : black;
        }
    }
    return picture;
}

PageRows rows_of(const TextPage& page) {
    PageRows rows;
    for (int row = 1; row <= screen::page_rows; ++row) rows[row - 1] = page.row_text(row);
    return rows;
}

// Names the first differing pixel, so a failure says where to look instead of dumping 256000.
::testing::AssertionResult same_picture(const Picture& actual, const Picture& expected) {
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin());
    if (a == actual.end()) return ::testing::AssertionSuccess();
    const auto at = a - actual.begin();
    const auto x = at % app::picture_width, y = at / app::picture_width;
    return ::testing::AssertionFailure()
           << "pixel x=" << x << " y=" << y << " (row " << y / 16 + 1 << ", column " << x / 8 + 1
           << ") is " << std::hex << *a << ", expected " << *e;
}

class PictureTest : public ::testing::Test {
  protected:
    Picture picture() const { return copy_of(builder.pixels()); }
    std::uint32_t pixel(int x, int y) const {
        return builder.pixels()[static_cast<std::size_t>(y) * app::picture_width + x];
    }

    TextPage page;
    PictureBuilder builder;
};

TEST_F(PictureTest, BlankPageIsBlackButForTheCursorInTheFirstCell) {
    ASSERT_TRUE(builder.update(page));
    for (int y = 0; y < app::picture_height; ++y) {
        for (int x = 0; x < app::picture_width; ++x) {
            const bool underline = x < 8 && (y == 14 || y == 15);
            ASSERT_EQ(pixel(x, y), underline ? light_grey : black) << "x=" << x << " y=" << y;
        }
    }
}

TEST_F(PictureTest, LetterLightsExactlyItsGlyphInItsCell) {
    page.put_item("A");
    ASSERT_TRUE(builder.update(page));
    for (int y = 0; y < app::picture_height; ++y) {
        for (int x = 0; x < app::picture_width; ++x) {
            bool lit = false;
            if (y < 16 && x < 8) lit = glyph_bit('A', y, x);
            if (y >= 14 && y < 16 && x >= 8 && x < 16) lit = true; // the cursor, now in (1, 2)
            ASSERT_EQ(pixel(x, y), lit ? light_grey : black) << "x=" << x << " y=" << y;
        }
    }
}

// Each case writes a page and must come out as the picture of its text, both from the builder
// and from the page-text drawing the screenshot tests use.
struct PageCase {
    const char* name;
    std::function<void(TextPage&)> write;
};

void PrintTo(const PageCase& page_case, std::ostream* out) {
    *out << page_case.name;
}

class PageTextTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageTextTest, PictureShowsThePageText) {
    TextPage page;
    GetParam().write(page);
    const Picture expected = expected_picture(rows_of(page), page.cursor());

    PictureBuilder builder;
    builder.update(page);
    EXPECT_TRUE(same_picture(copy_of(builder.pixels()), expected)) << "builder";

    Picture drawn(pixel_count);
    PictureBuilder::draw_page_text(rows_of(page), page.cursor(), drawn.data());
    EXPECT_TRUE(same_picture(drawn, expected)) << "draw_page_text";
}

std::string every_code_from(int first, int count) {
    std::string text;
    for (int code = first; code < first + count; ++code) text.push_back(static_cast<char>(code));
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTextTest,
    ::testing::Values(
        PageCase{"Letter", [](TextPage& p) { p.put_item("A"); }},
        PageCase{"BelowAndRight",
                 [](TextPage& p) {
                     p.end_row();
                     p.end_row();
                     p.put_item(std::string(40, ' '));
                     p.put_item("Tolverin");
                 }},
        // Column 80 written: the cursor waits past the edge and is not drawn.
        PageCase{"FullRow", [](TextPage& p) { p.put_item(std::string(80, '#')); }},
        PageCase{"ScrolledRows",
                 [](TextPage& p) {
                     for (int i = 0; i < 30; ++i) {
                         p.put_item("row " + std::to_string(i));
                         p.end_row();
                     }
                 }},
        // Codes from 0x80 up are negative as char; each must still find its own glyph.
        PageCase{"EveryCode",
                 [](TextPage& p) {
                     for (int first = 0; first < 256; first += 64) {
                         p.put_item(every_code_from(first, 64));
                         p.end_row();
                     }
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawPageTextTest, DrawsTheBottomRowAndLeavesOutAHiddenCursor) {
    PageRows rows;
    rows[24] = "bottom";
    rows[0] = std::string(85, 'x'); // only 80 fit
    Picture drawn(pixel_count);
    PictureBuilder::draw_page_text(rows, CursorPosition{1, 81}, drawn.data());
    rows[0].resize(80);
    EXPECT_TRUE(same_picture(drawn, expected_picture(rows, CursorPosition{0, 0})));

    PictureBuilder::draw_page_text(rows, CursorPosition{25, 7}, drawn.data());
    EXPECT_TRUE(same_picture(drawn, expected_picture(rows, CursorPosition{25, 7})));
}

// After every step the kept picture must equal a fresh full drawing of the page: old cursor
// underlines cleared, scrolled and cleared cells redrawn.
TEST(PictureUpdateTest, StepByStepEqualsAFreshDrawing) {
    struct Step {
        const char* what;
        std::function<void(TextPage&)> write;
    };
    const Step steps[] = {
        {"letter", [](TextPage& p) { p.put_item("A"); }},
        {"end of row", [](TextPage& p) { p.end_row(); }},
        {"full row, cursor past the edge", [](TextPage& p) { p.put_item(std::string(80, '=')); }},
        {"item after the edge", [](TextPage& p) { p.put_item("B"); }},
        {"scrolling",
         [](TextPage& p) {
             for (int i = 0; i < 26; ++i) {
                 p.put_item("line " + std::to_string(i));
                 p.end_row();
             }
         }},
        {"clear", [](TextPage& p) { p.clear(); }},
    };
    TextPage page;
    PictureBuilder builder;
    builder.update(page);
    for (const Step& step : steps) {
        step.write(page);
        EXPECT_TRUE(builder.update(page)) << step.what;
        PictureBuilder fresh;
        fresh.update(page);
        EXPECT_TRUE(same_picture(copy_of(builder.pixels()), copy_of(fresh.pixels()))) << step.what;
    }
}

// The refresh thread draws while the game writes. Cells that change during a scan may be
// drawn half old, half new; the next update must catch up with whatever it missed.
TEST(PictureUpdateTest, UpdateAfterTheWriterStopsShowsTheFinalPage) {
    TextPage page;
    PictureBuilder builder;
    std::thread writer([&page] {
        for (int i = 0; i < 2000; ++i) {
            page.put_item("item " + std::to_string(i));
            if (i % 7 == 0) page.end_row();
            if (i % 500 == 499) page.clear();
        }
    });
    std::uint32_t seen = page.change_count();
    for (int i = 0; i < 200; ++i) {
        builder.update(page);
        if (page.change_count() == seen) std::this_thread::yield();
        seen = page.change_count();
    }
    writer.join();
    builder.update(page);
    EXPECT_TRUE(
        same_picture(copy_of(builder.pixels()), expected_picture(rows_of(page), page.cursor())));
}

TEST_F(PictureTest, UpdateReportsWhetherThePictureChanged) {
    EXPECT_TRUE(builder.update(page)) << "first update draws everything";
    EXPECT_FALSE(builder.update(page)) << "nothing changed";

    page.put_item("x");
    EXPECT_TRUE(builder.update(page)) << "one cell and the cursor changed";
    EXPECT_FALSE(builder.update(page));

    // Blanks over blanks, the cursor past the edge before and after: nothing to draw.
    page.put_item(std::string(79, ' '));
    EXPECT_TRUE(builder.update(page)) << "the underline left the page";
    page.put_item(std::string(80, ' '));
    ASSERT_EQ(page.cursor(), (CursorPosition{2, 81}));
    EXPECT_FALSE(builder.update(page));
}

// The refresh thread hands on only the span each update redrew: a copy kept that way must stay
// the builder's picture through every kind of change, the cursor's moves between rows too.
TEST_F(PictureTest, CopyingOnlyTheRedrawnSpanKeepsACopyOfThePictureWhole) {
    Picture copy(pixel_count, 0xFF123456);
    const auto update_copy = [&] {
        builder.update(page);
        const PictureBuilder::Span span = builder.last_redrawn();
        std::copy(builder.pixels() + span.first, builder.pixels() + span.end,
                  copy.begin() + static_cast<std::ptrdiff_t>(span.first));
        return same_picture(copy, picture());
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the first picture", [] {}},
        {"one letter", [this] { page.put_item("a"); }},
        {"the cursor down a row", [this] { page.end_row(); }},
        {"a row past the edge", [this] { page.put_item(std::string(81, 'b')); }},
        {"rows down to the bottom and a scroll",
         [this] {
             for (int row = 0; row < 30; ++row) {
                 page.put_item("row " + std::to_string(row));
                 page.end_row();
             }
         }},
        {"the page cleared, the cursor home", [this] { page.clear(); }},
        {"nothing", [] {}},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_TRUE(update_copy()) << name;
    }

    page.end_row();
    page.end_row();
    page.put_item("c");
    builder.update(page);
    builder.update(page);
    EXPECT_EQ(builder.last_redrawn().first, builder.last_redrawn().end) << "nothing redrawn";
    page.put_item("d");
    builder.update(page);
    constexpr std::size_t text_row = std::size_t{16} * app::picture_width;
    EXPECT_EQ(builder.last_redrawn().first, 2 * text_row) << "a change on row 3 alone";
    EXPECT_EQ(builder.last_redrawn().end, 3 * text_row);
}

TEST_F(PictureTest, UnchangedCellsAreNotRedrawn) {
    page.put_item("abc");
    builder.update(page);
    // A mark the builder would wipe if it redrew the cell (row 10, column 40) it has no reason
    // to touch.
    const int x = 39 * 8 + 3, y = 9 * 16 + 5;
    const_cast<std::uint32_t*>(builder.pixels())[y * app::picture_width + x] = 0xFF123456;

    page.put_item("d");
    EXPECT_TRUE(builder.update(page));
    EXPECT_EQ(pixel(x, y), 0xFF123456u);
}

TEST_F(PictureTest, CursorUnderlineFollowsTheCursor) {
    const auto underline_at = [this](int row, int column) {
        const int left = (column - 1) * 8, top = (row - 1) * 16;
        for (int y = top + 14; y < top + 16; ++y)
            for (int x = left; x < left + 8; ++x)
                if (pixel(x, y) != light_grey) return false;
        return true;
    };
    builder.update(page);
    EXPECT_TRUE(underline_at(1, 1));

    page.put_item("  ");
    builder.update(page);
    EXPECT_FALSE(underline_at(1, 1));
    EXPECT_TRUE(underline_at(1, 3));

    page.end_row();
    builder.update(page);
    EXPECT_FALSE(underline_at(1, 3));
    EXPECT_TRUE(underline_at(2, 1));

    page.put_item(std::string(80, ' '));
    builder.update(page);
    EXPECT_TRUE(same_picture(picture(), Picture(pixel_count, black))) << "cursor past the edge";
}

TEST(GlyphTableTest, BlanksAreEmptyAndEveryOtherCodeHasAShapeOfItsOwn) {
    std::set<std::array<std::uint8_t, 16>> shapes;
    for (int code = 0; code < 256; ++code) {
        const auto& glyph = cp437_glyphs[static_cast<std::size_t>(code)];
        const bool empty = std::all_of(glyph.begin(), glyph.end(), [](auto row) { return !row; });
        if (code == 0x00 || code == 0x20 || code == 0xFF) {
            EXPECT_TRUE(empty) << "code " << code;
            continue;
        }
        EXPECT_FALSE(empty) << "code " << code;
        // A font standing one look-alike in for another (a single line for a double one)
        // would show up as two codes sharing a shape.
        EXPECT_TRUE(shapes.insert(glyph).second) << "code " << code << " looks like another";
    }
}

TEST(GlyphTableTest, BlocksAndLinesHaveTheirShapes) {
    const auto& full_block = cp437_glyphs[0xDB];
    EXPECT_TRUE(
        std::all_of(full_block.begin(), full_block.end(), [](auto r) { return r == 0xFF; }));

    const auto full_rows = [](unsigned char code) {
        std::vector<int> rows;
        for (int y = 0; y < 16; ++y)
            if (cp437_glyphs[code][static_cast<std::size_t>(y)] == 0xFF) rows.push_back(y);
        return rows;
    };
    const auto lit_rows = [](unsigned char code) {
        const auto& glyph = cp437_glyphs[code];
        return std::count_if(glyph.begin(), glyph.end(), [](auto r) { return r != 0; });
    };
    // Horizontal lines run the whole width so that they join from cell to cell.
    EXPECT_EQ(full_rows(0xC4).size(), 1u);
    EXPECT_EQ(lit_rows(0xC4), 1);
    const std::vector<int> double_line = full_rows(0xCD);
    ASSERT_EQ(double_line.size(), 2u);
    EXPECT_EQ(lit_rows(0xCD), 2);
    EXPECT_GT(double_line[1] - double_line[0], 1) << "two lines, not one thick one";
}

} // namespace
