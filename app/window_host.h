#pragma once
// The runtime's host in the windowed program: the steady millisecond clock, sleeps that end
// early when a key or a runtime event arrives, and parking the game's thread while a key
// loop finds the queue empty, so that waiting costs no processor time.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "screen/runtime.h"

namespace app {

class WindowHost final : public screen::Host {
  public:
    WindowHost() : start_(std::chrono::steady_clock::now()) {}

    std::int64_t milliseconds() override;
    void sleep(std::int64_t ms) override;
    // At an empty poll, blocks until a key waits or an event is pending; returns at once at
    // the start of a wait or pause (those loops sleep themselves).
    void stopped_at(screen::Stop stop, const screen::Runtime& runtime) override;
    void wake() override;
    // Ends as soon as a key has gone down or an event is pending.
    void sleep_in_wait(std::int64_t ms, const screen::Runtime& runtime) override;
    bool waits_end_on_input() const override { return true; }

  private:
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable woken_;
    std::uint64_t wakes_ = 0;
};

// Seconds since local midnight now, with sub-second precision.
double local_seconds_since_midnight();

} // namespace app
