#pragma once
// The 80 x 25 character page the game writes and the window shows.
//
// The game's thread is the only writer; the refresh thread reads. Cells and cursor are
// atomics and every finished write bumps a change counter (release), so a reader that loads
// the counter (acquire) sees every cell written before it, and can sleep on the counter until
// the page changes. The writer takes no lock while it writes: only when the game stops to wait
// (settle()) does it take one, briefly, to wake a reader waiting for the page to be whole.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace screen {

inline constexpr int page_columns = 80;
inline constexpr int page_rows = 25;
// Rows 1..24 scroll; row 25 never moves.
inline constexpr int scrolling_rows = 24;

// Light grey on black: the page's only colours, as the game never changes them.
inline constexpr std::uint8_t light_grey_on_black = 0x07;

struct Cell {
    char character = ' ';
    std::uint8_t colour = light_grey_on_black;
    bool operator==(const Cell&) const = default;
};

struct CursorPosition {
    int row = 1;    // 1..25
    int column = 1; // 1..81; 81 means "waiting at the right edge" after column 80 was written
    bool operator==(const CursorPosition&) const = default;
};

class TextPage {
  public:
    TextPage();

    // Writer side (the game's thread only).
    // Prints one item at the cursor by the fit and wrap rules.
    void put_item(std::string_view item);
    // Ends the row: the cursor goes to column 1 of the next row, scrolling rows 1..24.
    void end_row();
    // Blanks every cell and homes the cursor.
    void clear();
    // The game has stopped to wait (for a key, or through a pause): what it has written is a
    // whole screen, which a reader may show at once. The runtime calls it at every stop.
    void settle();

    // Reader side (any thread).
    Cell cell(int row, int column) const;
    CursorPosition cursor() const;
    // The row's characters, 80 of them, trailing blanks included.
    std::string row_text(int row) const;
    // Grows by at least one after every finished write.
    std::uint32_t change_count() const { return changes_.load(std::memory_order_acquire); }
    // Blocks the calling thread until change_count() differs from `seen`.
    void wait_for_change(std::uint32_t seen) const {
        changes_.wait(seen, std::memory_order_acquire);
    }
    // Whether nothing has been written since the writer last settled the page.
    bool settled() const;
    // Blocks the calling thread until settled(), `deadline` or wake_readers(), whichever
    // comes first; returns settled().
    bool wait_until_settled(std::chrono::steady_clock::time_point deadline) const;
    // Wakes every reader blocked in wait_for_change or wait_until_settled, and keeps them
    // from blocking in wait_until_settled again (used to stop them).
    void wake_readers();

  private:
    void new_row();
    void write_cell(int row, int column, Cell cell);
    void set_cursor(CursorPosition position);
    void publish();
    void wake_settle_waiters() const;

    static std::uint16_t pack(Cell cell);
    static Cell unpack(std::uint16_t bits);

    std::array<std::atomic<std::uint16_t>, page_rows * page_columns> cells_;
    std::atomic<std::uint16_t> cursor_;
    CursorPosition writer_cursor_; // the writer's own copy, so it never reads back atomics
    std::atomic<std::uint32_t> changes_{0};
    // change_count() when the writer last settled the page.
    std::atomic<std::uint32_t> settled_at_{0};
    std::atomic<bool> readers_released_{false};
    mutable std::mutex settle_mutex_;
    mutable std::condition_variable settled_;
};

} // namespace screen
