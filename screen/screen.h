#pragma once
// The game's eight operations on the character-screen runtime. Each call is one step of the
// game's routine: it runs check_events afterwards when the event-pending flag is set.

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "screen/runtime.h"

namespace screen {

// One item of a printed row: a text, or a number printed by its number text.
class PrintItem {
  public:
    PrintItem(std::string_view text) : value_(text) {}
    PrintItem(const char* text) : value_(std::string_view(text)) {}
    PrintItem(const std::string& text) : value_(std::string_view(text)) {}
    PrintItem(float number) : value_(number) {}
    const std::variant<std::string_view, float>& value() const { return value_; }

  private:
    std::variant<std::string_view, float> value_;
};

// A whole number's printed form followed by one blank: " 9 ", " 13 ", "-3 ".
std::string number_text(float number);

// The key text of one key: one character, or a zero byte and the scan code.
std::string key_text(Key key);

class Screen {
  public:
    explicit Screen(Runtime& runtime) : runtime_(runtime) {}

    // Prints the items one after another from the cursor, then ends the row.
    void print_row(std::initializer_list<PrintItem> items);
    // Blanks all 25 rows and homes the cursor.
    void clear_screen();
    // Takes the oldest key out of the queue; the empty text when none waits. Never waits.
    std::string poll_key();
    // Waits for the next key-down; takes nothing out of the queue.
    void wait_key();
    // Waits `seconds`, or less when a key goes down first; takes nothing out of the queue.
    void pause_seconds(float seconds);
    // Reseeds from the time of day and draws a whole number 0..n-1.
    float roll(int n);
    // Lets the runtime hold or end the routine.
    void check_events() { runtime_.check_events(); }
    // One step of the routine that is none of the operations above (a move between states).
    void step() { runtime_.step(); }

    // A key loop: polls into `key` until `accepts(key)` holds. Every poll is a step, and the
    // loop sees exactly the keys a busy poll would; while the queue is empty the runtime may
    // park the game's thread until a key or an event arrives.
    template <typename Accepts> void poll_until(std::string& key, Accepts accepts) {
        for (;;) {
            key = poll_key();
            if (accepts(std::string_view(key))) return;
            if (key.empty()) runtime_.idle_after_empty_poll();
        }
    }

  private:
    Runtime& runtime_;
};

} // namespace screen
