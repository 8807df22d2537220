#pragma once
// A host for the runtime's unit tests: a virtual millisecond clock that moves only when the
// game's thread sleeps, and hooks that let a test act at a stop point or after a sleep, on the
// game's thread itself, so that no second thread is needed.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "screen/runtime.h"
#include "screen/screen.h"

namespace unit {

class FakeHost final : public screen::Host {
  public:
    // A wait that has not ended after this much virtual time is taken as one that never ends.
    static constexpr std::int64_t runaway_ms = 600'000;

    std::int64_t clock_ms = 0;
    std::vector<std::int64_t> sleeps;
    std::vector<screen::Stop> stops;
    std::function<void(screen::Stop)> on_stop;
    std::function<void()> after_sleep;

    std::int64_t milliseconds() override { return clock_ms; }
    void sleep(std::int64_t ms) override {
        clock_ms += ms;
        sleeps.push_back(ms);
        if (clock_ms > runaway_ms)
            throw std::runtime_error("the game's thread never stopped waiting");
        if (after_sleep) after_sleep();
    }
    void stopped_at(screen::Stop stop, const screen::Runtime&) override {
        stops.push_back(stop);
        if (on_stop) on_stop(stop);
    }
};

// A runtime over a fake host, with the game's operations on it.
struct FakeRuntime {
    explicit FakeRuntime(double start_seconds = 0.0,
                         std::uint32_t random_state = screen::RandomSource::start_state)
        : runtime(host, start_seconds, random_state), screen(runtime) {}

    FakeHost host;
    screen::Runtime runtime;
    screen::Screen screen;
};

} // namespace unit
