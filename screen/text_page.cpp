#include "screen/text_page.h"

namespace screen {

namespace {
constexpr std::size_t index_of(int row, int column) {
    return static_cast<std::size_t>((row - 1) * page_columns + (column - 1));
}
constexpr std::uint16_t pack_cursor(CursorPosition p) {
    return static_cast<std::uint16_t>(p.row << 8 | p.column);
}
} // namespace

std::uint16_t TextPage::pack(Cell cell) {
    return static_cast<std::uint16_t>(cell.colour << 8 |
                                      static_cast<unsigned char>(cell.character));
}

Cell TextPage::unpack(std::uint16_t bits) {
    return Cell{static_cast<char>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

TextPage::TextPage() : cursor_(pack_cursor(CursorPosition{})) {
    for (auto& c : cells_) c.store(pack(Cell{}), std::memory_order_relaxed);
    publish();
}

void TextPage::write_cell(int row, int column, Cell cell) {
    cells_[index_of(row, column)].store(pack(cell), std::memory_order_relaxed);
}

void TextPage::set_cursor(CursorPosition position) {
    writer_cursor_ = position;
    cursor_.store(pack_cursor(position), std::memory_order_relaxed);
}

void TextPage::publish() {
    changes_.fetch_add(1, std::memory_order_release);
    changes_.notify_all();
}

void TextPage::settle() {
    const std::uint32_t now = changes_.load(std::memory_order_relaxed);
    // A key loop that finds no key stops again and again with nothing written between: no
    // reader can be waiting for a page already settled.
    if (settled_at_.load(std::memory_order_relaxed) == now) return;
    settled_at_.store(now, std::memory_order_release);
    wake_settle_waiters();
}

void TextPage::wake_settle_waiters() const {
    // Taken after the caller's store, so that a reader between its test and its wait cannot
    // miss the change.
    { const std::lock_guard lock(settle_mutex_); }
    settled_.notify_all();
}

bool TextPage::settled() const {
    return settled_at_.load(std::memory_order_acquire) == change_count();
}

bool TextPage::wait_until_settled(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(settle_mutex_);
    settled_.wait_until(lock, deadline, [this] {
        return settled() || readers_released_.load(std::memory_order_acquire);
    });
    return settled();
}

void TextPage::wake_readers() {
    readers_released_.store(true, std::memory_order_release);
    changes_.fetch_add(1, std::memory_order_release);
    changes_.notify_all();
    wake_settle_waiters();
}

void TextPage::new_row() {
    if (writer_cursor_.row < scrolling_rows) {
        set_cursor({writer_cursor_.row + 1, 1});
        return;
    }
    // The next row would be 25: rows 1..24 move up instead and row 24 comes up blank.
    for (int row = 1; row < scrolling_rows; ++row)
        for (int column = 1; column <= page_columns; ++column)
            write_cell(row, column, cell(row + 1, column));
    for (int column = 1; column <= page_columns; ++column)
        write_cell(scrolling_rows, column, Cell{});
    set_cursor({scrolling_rows, 1});
}

void TextPage::put_item(std::string_view item) {
    if (item.empty()) return;
    const int length = static_cast<int>(item.size());
    // Fit rule: an item that would pass column 80 starts a new row, unless it already
    // starts in column 1.
    if (writer_cursor_.column != 1 && writer_cursor_.column + length - 1 > page_columns) new_row();
    for (char ch : item) {
        if (writer_cursor_.column > page_columns) new_row();
        write_cell(writer_cursor_.row, writer_cursor_.column, Cell{ch, light_grey_on_black});
        set_cursor({writer_cursor_.row, writer_cursor_.column + 1});
    }
    publish();
}

void TextPage::end_row() {
    new_row();
    publish();
}

void TextPage::clear() {
    for (auto& c : cells_) c.store(pack(Cell{}), std::memory_order_relaxed);
    set_cursor(CursorPosition{});
    publish();
}

Cell TextPage::cell(int row, int column) const {
    return unpack(cells_[index_of(row, column)].load(std::memory_order_relaxed));
}

CursorPosition TextPage::cursor() const {
    const std::uint16_t bits = cursor_.load(std::memory_order_relaxed);
    return CursorPosition{bits >> 8, bits & 0xFF};
}

std::string TextPage::row_text(int row) const {
    std::string text(page_columns, ' ');
    for (int column = 1; column <= page_columns; ++column)
        text[column - 1] = cell(row, column).character;
    return text;
}

} // namespace screen
