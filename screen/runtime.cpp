/*
 * The window's thread sets atomic flags and wakes the host; the game's thread reads them at each
 * step. step calls check_events only after a pause or stop request raises event_pending. The waits
 * clear key_went_down, settle the page and report a stop point, then sleep in passes until a key,
 * a stop or the limit.
 */
#include "screen/runtime.h"

#include <algorithm>

#include "screen/time_of_day.h"

namespace screen {

Runtime::Runtime(Host& host, double start_seconds_since_midnight, std::uint32_t random_state)
    : host_(host), start_seconds_(start_seconds_since_midnight), random_(random_state) {}

void Runtime::key_down(std::optional<Key> key) {
    // key_went_down stays unset here, so a wait in progress does not end on the key that releases
    // the hold.
    if (paused_.load(std::memory_order_acquire)) {
        // The key that ends the hold is not passed on to the game.
        paused_.store(false, std::memory_order_release);
        host_.wake();
        return;
    }
    if (key) keys_.push(*key);
    // Set even for a lone modifier, which queues nothing, so it still ends a wait.
    key_went_down_.store(true, std::memory_order_release);
    host_.wake();
}

void Runtime::request_pause() {
    paused_.store(true, std::memory_order_release);
    event_pending_.store(true, std::memory_order_release);
    host_.wake();
}

void Runtime::request_stop() {
    stopping_.store(true, std::memory_order_release);
    event_pending_.store(true, std::memory_order_release);
    host_.wake();
}

void Runtime::step() {
    host_.stepped();
    if (event_pending_.load(std::memory_order_acquire)) check_events();
}

void Runtime::check_events() {
    // Cleared before the loop, so a request arriving during the hold is seen at a later step.
    event_pending_.store(false, std::memory_order_release);
    while (paused() || stopping()) {
        // Stop is tested before pause, so closing the window ends a held game.
        if (stopping()) throw GameThreadStop{};
        host_.sleep(10);
    }
}

std::int64_t Runtime::pass_length(std::optional<std::int64_t> limit_ms, std::int64_t start) {
    constexpr std::int64_t rule_pass_ms = 9;
    constexpr std::int64_t longest_pass_ms = 1000;
    if (!host_.waits_end_on_input()) return rule_pass_ms;
    if (!limit_ms) return longest_pass_ms;
    // Up to the last 9 ms of the limit, which the loop then sleeps exactly.
    return std::max(rule_pass_ms, *limit_ms - (host_.milliseconds() - start) - rule_pass_ms);
}

void Runtime::wait_for_key_down(std::optional<std::int64_t> limit_ms) {
    // Only a key pressed from now on ends the wait.
    key_went_down_.store(false, std::memory_order_release);
    const std::int64_t start = host_.milliseconds();
    page_.settle();
    host_.stopped_at(limit_ms ? Stop::pause : Stop::wait, *this);
    for (;;) {
        check_events();
        if (key_went_down() || stopping()) return;
        if (limit_ms) {
            const std::int64_t now = host_.milliseconds();
            // A clock that runs backwards ends the wait.
            if (now < start) return;
            const std::int64_t elapsed = now - start;
            if (elapsed >= *limit_ms) return;
            if (*limit_ms - elapsed < 10) {
                host_.sleep(*limit_ms - elapsed);
                return;
            }
        }
        host_.sleep_in_wait(pass_length(limit_ms, start), *this);
    }
}

float Runtime::time_of_day() {
    return screen::time_of_day(start_seconds_, host_.milliseconds());
}

void Runtime::idle_after_empty_poll() {
    page_.settle();
    // The step afterwards lets a pending pause or stop act at this point.
    host_.stopped_at(Stop::poll, *this);
    step();
}

bool Runtime::input_waiting() const {
    return !keys_.empty() || event_pending();
}

} // namespace screen
