#pragma once
// The scripted runtime: the real game routine on its own thread, driven step by step from a
// script on a virtual clock. Only one of the two threads runs at a time: the routine runs
// from resume() until its next stop point (an empty poll, the start of a wait or of a pause),
// and while it is stopped nothing moves, the clock included.

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/game_state.h"
#include "game/state.h"
#include "screen/runtime.h"
#include "screen/screen.h"

namespace scripted {

class RoutineThread;

class ScriptedGame final : private screen::Host {
  public:
    // The most steps the routine may make between two stops before it counts as runaway.
    static constexpr std::int64_t default_step_limit = 20'000'000;

    // The routine runs on a thread of its own, or on `thread` when one is given (which must
    // outlive the game).
    ScriptedGame(double start_seconds, std::uint32_t random_state, RoutineThread* thread = nullptr);
    ~ScriptedGame() override;
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    game::GameState& game() { return game_; }
    screen::Runtime& runtime() { return runtime_; }
    const screen::TextPage& page() const { return runtime_.page(); }

    // Starts the routine at `first`, or resumes it, and returns at its next stop. Returns
    // false when the routine has ended instead (see failure()).
    bool run(game::State first = game::State::title);
    bool started() const { return started_; }
    screen::Stop stop() const { return stop_; }
    // The last numbered state the routine entered, 0 before the first.
    int last_state() const { return last_state_; }
    // Why the routine ended, when it did.
    const std::string& failure() const { return failure_; }
    bool ended() const { return ended_; }

    // The virtual clock counts milliseconds in a signed 64-bit number and never goes past
    // its last one.
    static constexpr std::int64_t last_clock_ms = std::numeric_limits<std::int64_t>::max();
    // Moves the virtual clock on `ms` (0 or more) while the routine is stopped. Throws
    // std::overflow_error, saying why, when the clock cannot move that far.
    void advance(std::int64_t ms) { move_clock(ms); }
    std::int64_t clock_ms() const { return clock_ms_; }
    void set_step_limit(std::int64_t limit) { step_limit_ = limit; }
    std::int64_t steps_since_stop() const { return steps_; }

  private:
    std::int64_t milliseconds() override { return clock_ms_; }
    // A sleep past the clock's last millisecond ends the routine with that error.
    void sleep(std::int64_t ms) override { move_clock(ms); }
    void stopped_at(screen::Stop stop, const screen::Runtime& runtime) override;
    void stepped() override;

    bool clock_can_move(std::int64_t ms) const { return ms <= last_clock_ms - clock_ms_; }
    void move_clock(std::int64_t ms);
    void routine_thread(game::State first);
    void hand_over_to_routine();

    game::GameState game_;
    screen::Runtime runtime_;
    screen::Screen screen_;
    std::int64_t clock_ms_ = 0;
    std::int64_t steps_ = 0;
    std::int64_t step_limit_ = default_step_limit;

    std::mutex mutex_;
    std::condition_variable turn_changed_;
    bool routine_turn_ = false;
    bool started_ = false;
    bool ended_ = false;
    screen::Stop stop_ = screen::Stop::poll;
    int last_state_ = 0;
    std::string failure_;
    RoutineThread* lent_thread_;
    std::thread own_thread_;
};

} // namespace scripted
