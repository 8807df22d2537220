#include "screen/runtime.h"

#include "screen/time_of_day.h"

namespace screen {

Runtime::Runtime(Host& host, double start_seconds_since_midnight, std::uint32_t random_state)
    : host_(host), start_seconds_(start_seconds_since_midnight), random_(random_state) {}

void Runtime::key_down(std::optional<Key> key) {
    if (paused_.load(std::memory_order_acquire)) {
        // The key that ends the hold is not passed on to the game.
        paused_.store(false, std::memory_order_release);
        host_.wake();
        return;
    }
    if (key) keys_.push(*key);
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
    event_pending_.store(false, std::memory_order_release);
    while (paused() || stopping()) {
        if (stopping()) throw GameThreadStop{};
        host_.sleep(10);
    }
}

void Runtime::wait_for_key_down(std::optional<std::int64_t> limit_ms) {
    // Only a key pressed from now on ends the wait.
    key_went_down_.store(false, std::memory_order_release);
    const std::int64_t start = host_.milliseconds();
    host_.stopped_at(limit_ms ? Stop::pause : Stop::wait, *this);
    for (;;) {
        check_events();
        if (key_went_down() || stopping()) return;
        if (limit_ms) {
            const std::int64_t now = host_.milliseconds();
            if (now < start) return;
            const std::int64_t elapsed = now - start;
            if (elapsed >= *limit_ms) return;
            if (*limit_ms - elapsed < 10) {
                host_.sleep(*limit_ms - elapsed);
                return;
            }
        }
        host_.sleep(9);
    }
}

float Runtime::time_of_day() {
    return screen::time_of_day(start_seconds_, host_.milliseconds());
}

void Runtime::idle_after_empty_poll() {
    host_.stopped_at(Stop::poll, *this);
    step();
}

bool Runtime::input_waiting() const {
    return !keys_.empty() || event_pending();
}

} // namespace screen
