// The page as the game's print_row and clear_screen leave it: the fit rule, the wrap at
// column 80, the single new row after a row that ends at the right edge, empty items, and the
// scroll of rows 1..24 with row 25 standing still.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fake_host.h"
#include "screen/text_page.h"

namespace {

using screen::CursorPosition;
using screen::TextPage;

// Drives screen::Screen's print_row and clear_screen through unit::FakeRuntime and checks the
// TextPage cell by cell. Rows are compared with trailing blanks dropped, every row past a case's
// expected list must be empty, and the cursor is compared last. Table cases cover placement within
// rows, the Scrolling fixture fills the page to check when rows move up, and the last tests use
// TextPage directly for its change counter and its settle-and-wait handshake.
std::string repeat(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so erase empties the
// string and a blank row compares equal to "".
std::string trimmed_row(const TextPage& page, int row) {
    std::string text = page.row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// print_row takes its items as a braced list, as the game writes them; the cases hold them as
// vectors.
void print(screen::Screen& screen, const std::vector<std::string>& items) {
    // A braced list cannot be built from a vector's length at run time, hence one branch per size
    // the cases use; any other size fails the test instead of dropping items.
    switch (items.size()) {
    case 1: screen.print_row({items[0]}); break;
    case 2: screen.print_row({items[0], items[1]}); break;
    case 3: screen.print_row({items[0], items[1], items[2]}); break;
    default: FAIL() << "a case has " << items.size() << " items";
    }
}

struct PrintCase {
    const char* name;
    std::vector<std::vector<std::string>> rows; // one print_row each
    std::vector<std::string> expected;          // page rows 1.., trailing blanks dropped
    // One-based row and column; after two finished rows the cursor is at {3, 1}.
    CursorPosition cursor;
};

std::ostream& operator<<(std::ostream& out, const PrintCase& c) {
    return out << c.name;
}

class PrintRowLayout : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintRowLayout, PlacesItemsByTheFitAndWrapRules) {
    unit::FakeRuntime r;
    const PrintCase& c = GetParam();
    for (const auto& items : c.rows) print(r.screen, items);
    const TextPage& page = r.runtime.page();
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(trimmed_row(page, static_cast<int>(i) + 1), c.expected[i]) << "row " << i + 1;
    // This loop runs through row 25, so any stray text below the expected rows fails the case.
    for (int row = static_cast<int>(c.expected.size()) + 1; row <= screen::page_rows; ++row)
        EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
    EXPECT_EQ(page.cursor(), c.cursor);
}

// Fit rule example: 75 A's end in column 75, and 12 B's would end in column 87, past 80, so they
// start row 2; the next print_row then uses row 3 and leaves the cursor at {4, 1}.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrintRowLayout,
    testing::Values(
        PrintCase{"two items ending in column 80 leave no empty row",
                  {{repeat('A', 40), repeat('B', 40)}, {"next"}},
                  {repeat('A', 40) + repeat('B', 40), "next"},
                  {3, 1}},
        PrintCase{"one item filling the row",
                  {{repeat('X', 80)}, {"next"}},
                  {repeat('X', 80), "next"},
                  {3, 1}},
        PrintCase{"an item that fits exactly stays on its row",
                  {{repeat('A', 75), repeat('B', 5)}},
                  {repeat('A', 75) + repeat('B', 5)},
                  {2, 1}},
        PrintCase{"an item that would end in column 87 starts the next row",
                  {{repeat('A', 75), repeat('B', 12)}, {"next"}},
                  {repeat('A', 75), repeat('B', 12), "next"},
                  {4, 1}},
        PrintCase{"an item one column too long moves",
                  {{repeat('A', 79), "ab"}},
                  {repeat('A', 79), "ab"},
                  {3, 1}},
        PrintCase{"a long item in column 1 wraps at column 80",
                  {{repeat('C', 100)}, {"next"}},
                  {repeat('C', 80), repeat('C', 20), "next"},
                  {4, 1}},
        PrintCase{"an item of two whole rows leaves no empty row",
                  {{repeat('C', 160)}, {"next"}},
                  {repeat('C', 80), repeat('C', 80), "next"},
                  {4, 1}},
        PrintCase{"a long item after text moves, then wraps",
                  {{"ab", repeat('C', 100)}},
                  {"ab", repeat('C', 80), repeat('C', 20)},
                  {4, 1}},
        PrintCase{"an empty item between two prints nothing", {{"ab", "", "cd"}}, {"abcd"}, {2, 1}},
        PrintCase{"an empty item at the right edge starts no row",
                  {{repeat('X', 80), ""}, {"next"}},
                  {repeat('X', 80), "next"},
                  {3, 1}},
        PrintCase{
            "a row of one empty item is an empty row", {{""}, {"next"}}, {"", "next"}, {3, 1}}));

// The expected text reads as "hp", " 5 ", "ap", "-3 ", " 0 " with nothing between items: a number
// gets a blank where a minus sign would go and a blank after it.
TEST(PrintRow, PrintsNumbersByTheirNumberText) {
    unit::FakeRuntime r;
    r.screen.print_row({"hp", 5.0f, "ap", -3.0f, 0.0f});
    EXPECT_EQ(r.runtime.page().row_text(1).substr(0, 14), "hp 5 ap-3  0  ");
}

// Column 8 is the item's last character, so both ends of the item carry the colour.
TEST(PrintRow, WritesLightGreyOnBlack) {
    unit::FakeRuntime r;
    r.screen.print_row({"Tolverin"});
    EXPECT_EQ(r.runtime.page().cell(1, 1), (screen::Cell{'T', screen::light_grey_on_black}));
    EXPECT_EQ(r.runtime.page().cell(1, 8), (screen::Cell{'n', screen::light_grey_on_black}));
}

class Scrolling : public testing::Test {
  protected:
    void print_numbered_rows(int first, int last) {
        for (int n = first; n <= last; ++n) r.screen.print_row({"row " + std::to_string(n)});
    }
    const TextPage& page() const { return r.runtime.page(); }
    std::string row(int n) const { return trimmed_row(page(), n); }

    unit::FakeRuntime r;
};

TEST_F(Scrolling, TwentyThreeRowsFitWithoutScrolling) {
    print_numbered_rows(1, 23);
    EXPECT_EQ(row(1), "row 1");
    EXPECT_EQ(row(23), "row 23");
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(page().cursor(), (CursorPosition{24, 1}));
}

// Row 24 takes "row 24". Ending that row would move the cursor to row 25, so rows 1..24 move up by
// one instead: row 1 then holds "row 2", row 24 is blank again and the cursor stays at {24, 1}.
TEST_F(Scrolling, TheRowEndingOnRow24MovesRowsUp) {
    print_numbered_rows(1, 24);
    EXPECT_EQ(row(1), "row 2");
    EXPECT_EQ(row(22), "row 23");
    EXPECT_EQ(row(23), "row 24");
    EXPECT_EQ(row(24), "");
    // Compared with a default Cell, not just a blank character, so the scrolled-in row carries no
    // leftover colour.
    EXPECT_EQ(page().cell(24, 1), screen::Cell{});
    EXPECT_EQ(row(25), "");
    EXPECT_EQ(page().cursor(), (CursorPosition{24, 1}));
}

// The first 23 rows fit, and each of the other 37 rows scrolls once, so row 1 holds "row 38" (1 +
// 37).
TEST_F(Scrolling, RowsKeepScrollingAndRow25NeverMoves) {
    print_numbered_rows(1, 60);
    EXPECT_EQ(row(1), "row 38");
    EXPECT_EQ(row(23), "row 60");
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(page().row_text(25), repeat(' ', screen::page_columns));
    EXPECT_EQ(page().cursor(), (CursorPosition{24, 1}));
}

// After the clear, rows 101..123 fit without scrolling, and only the 24th row, 124, scrolls once,
// putting "row 102" on row 1.
TEST_F(Scrolling, AfterClearThe24thRowIsTheFirstToScroll) {
    print_numbered_rows(1, 30);
    r.screen.clear_screen();
    for (int n = 1; n <= screen::page_rows; ++n) EXPECT_EQ(row(n), "") << "row " << n;
    EXPECT_EQ(page().cursor(), (CursorPosition{1, 1}));

    print_numbered_rows(101, 123);
    EXPECT_EQ(row(1), "row 101");
    print_numbered_rows(124, 124);
    EXPECT_EQ(row(1), "row 102");
    EXPECT_EQ(row(23), "row 124");
}

TEST_F(Scrolling, AWrapOnRow24ScrollsMidItem) {
    print_numbered_rows(1, 23);
    r.screen.print_row({repeat('C', 100)});
    // One scroll for the wrap, one for the end of the row.
    EXPECT_EQ(row(1), "row 3");
    EXPECT_EQ(row(21), "row 23");
    // The 80 C's went to row 24 and moved up twice, and the 20 C's moved up once, leaving them on
    // rows 22 and 23.
    EXPECT_EQ(row(22), repeat('C', 80));
    EXPECT_EQ(row(23), repeat('C', 20));
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(row(25), "");
    EXPECT_EQ(page().cursor(), (CursorPosition{24, 1}));
}

// The A's go on row 24; the B's do not fit, so a new row scrolls once and the end of the row
// scrolls again, leaving the A's on row 22 and the B's on row 23.
TEST_F(Scrolling, AnItemMovedByTheFitRuleOnRow24Scrolls) {
    print_numbered_rows(1, 23);
    r.screen.print_row({repeat('A', 75), repeat('B', 12)});
    EXPECT_EQ(row(1), "row 3");
    EXPECT_EQ(row(22), repeat('A', 75));
    EXPECT_EQ(row(23), repeat('B', 12));
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(page().cursor(), (CursorPosition{24, 1}));
}

// ASSERT stops at the first wrong cell, so a page that was not cleared gives one failure instead
// of one for every cell.
TEST(ClearScreen, BlanksEveryRowAndHomesTheCursor) {
    unit::FakeRuntime r;
    r.screen.print_row({repeat('X', 80)});
    r.screen.print_row({"abc"});
    r.screen.clear_screen();
    const TextPage& page = r.runtime.page();
    for (int row = 1; row <= screen::page_rows; ++row)
        for (int column = 1; column <= screen::page_columns; ++column)
            ASSERT_EQ(page.cell(row, column), screen::Cell{}) << row << "," << column;
    EXPECT_EQ(page.cursor(), (CursorPosition{1, 1}));
}

TEST(TextPageChanges, EveryFinishedWriteIsCounted) {
    // The refresh thread sleeps on this counter; a write it misses would never be drawn.
    TextPage page;
    // Only a change is required, not a step of one, so any increment passes, including one that
    // wraps around.
    std::uint32_t seen = page.change_count();
    page.put_item("a");
    EXPECT_NE(page.change_count(), seen);
    seen = page.change_count();
    page.end_row();
    EXPECT_NE(page.change_count(), seen);
    seen = page.change_count();
    page.clear();
    EXPECT_NE(page.change_count(), seen);
}

// A page counts as settled only if settle was called with no put_item since; calling settle twice
// in a row is harmless.
TEST(TextPageSettling, OnlyAPageWithNoWriteSinceTheLastStopIsSettled) {
    TextPage page;
    EXPECT_FALSE(page.settled()) << "nothing has settled a new page";
    page.settle();
    EXPECT_TRUE(page.settled());
    page.put_item("a");
    EXPECT_FALSE(page.settled()) << "a write after the stop";
    page.settle();
    page.settle();
    EXPECT_TRUE(page.settled()) << "a second stop with no write between";
}

TEST(TextPageSettling, AWaitForTheStopEndsAtItsDeadlineOrWhenTheReadersAreReleased) {
    using std::chrono::steady_clock;
    TextPage page;
    page.put_item("still drawing");
    // There was a write and no settle, so the wait runs to its 20 ms deadline and reports false;
    // once settle is called, the next wait returns true at once.
    EXPECT_FALSE(page.wait_until_settled(steady_clock::now() + std::chrono::milliseconds(20)));
    page.settle();
    EXPECT_TRUE(page.wait_until_settled(steady_clock::now() + std::chrono::hours(1)));

    // This write un-settles the page again, so the third wait can end early only by the release
    // from wake_readers.
    page.put_item("x");
    page.wake_readers();
    // Had the release been lost, this would wait an hour; ctest's time-out ends it first.
    EXPECT_FALSE(page.wait_until_settled(steady_clock::now() + std::chrono::hours(1)));
}

} // namespace
