/*
 * Implements the runtime's host: a steady clock counted from construction, and sleeps and waits on
 * one condition variable that wake() signals. sleep() ends on any wake that comes after it begins,
 * counted by wakes_; stopped_at() and sleep_in_wait() instead recheck the runtime's own state
 * under the same mutex.
 */
#include "app/window_host.h"

#include <ctime>

namespace app {

std::int64_t WindowHost::milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void WindowHost::sleep(std::int64_t ms) {
    std::unique_lock lock(mutex_);
    // Comparing against the count taken here lets a wake that comes during the sleep end it, while
    // wakes from before it do not, and spurious wake-ups sleep on.
    const std::uint64_t seen = wakes_;
    woken_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return wakes_ != seen; });
}

void WindowHost::stopped_at(screen::Stop stop, const screen::Runtime& runtime) {
    if (stop != screen::Stop::poll) return;
    std::unique_lock lock(mutex_);
    // wake() takes the lock after the key or flag is in place, so nothing slips between the
    // test and the wait.
    woken_.wait(lock, [&] { return runtime.input_waiting(); });
}

void WindowHost::sleep_in_wait(std::int64_t ms, const screen::Runtime& runtime) {
    std::unique_lock lock(mutex_);
    woken_.wait_for(lock, std::chrono::milliseconds(ms),
                    [&] { return runtime.key_went_down() || runtime.event_pending(); });
}

void WindowHost::wake() {
    {
        std::lock_guard lock(mutex_);
        // Raised under the lock, so a waiter between its test and its wait cannot miss the change.
        ++wakes_;
    }
    woken_.notify_all();
}

// For example, 13:05:07.25 local time gives 13 * 3600 + 5 * 60 + 7 + 0.25 = 47107.25 seconds.
double local_seconds_since_midnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace app
