/*
 * Passes one turn between the script's thread and the routine's thread: routine_turn_, read and
 * written under mutex_ and signalled on turn_changed_, says whose turn it is. run hands the turn
 * over and waits until stopped_at or the routine's end hands it back, and stopped_at in turn waits
 * for the next run.
 */
#include "scripted_game.h"

#include <stdexcept>

#include "game/routine.h"
#include "routine_thread.h"

namespace scripted {

ScriptedGame::ScriptedGame(double start_seconds, std::uint32_t random_state, RoutineThread* thread)
    : runtime_(*this, start_seconds, random_state), screen_(runtime_), lent_thread_(thread) {}

ScriptedGame::~ScriptedGame() {
    if (!started_) return;
    // A routine parked in stopped_at is asked to stop and given the turn, so it can end before the
    // join below.
    if (!ended_) {
        runtime_.request_stop();
        hand_over_to_routine();
    }
    if (lent_thread_)
        lent_thread_->join();
    else
        own_thread_.join();
}

bool ScriptedGame::run(game::State first) {
    if (ended_) return false;
    if (!started_) {
        started_ = true;
        std::unique_lock lock(mutex_);
        routine_turn_ = true;
        auto routine = [this, first] { routine_thread(first); };
        if (lent_thread_)
            lent_thread_->start(routine);
        else
            own_thread_ = std::thread(routine);
        // routine_turn_ was set before the thread started and routine_thread tests it under the
        // lock, so no wakeup is lost.
        turn_changed_.wait(lock, [this] { return !routine_turn_; });
    } else {
        hand_over_to_routine();
    }
    return !ended_;
}

void ScriptedGame::hand_over_to_routine() {
    std::unique_lock lock(mutex_);
    routine_turn_ = true;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return !routine_turn_; });
}

void ScriptedGame::stopped_at(screen::Stop stop, const screen::Runtime&) {
    std::unique_lock lock(mutex_);
    stop_ = stop;
    routine_turn_ = false;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return routine_turn_; });
    // Reset only when the turn comes back, so step_limit_ counts the steps between two stops.
    steps_ = 0;
}

void ScriptedGame::move_clock(std::int64_t ms) {
    if (!clock_can_move(ms))
        throw std::overflow_error("the virtual clock cannot move on " + std::to_string(ms) +
                                  " ms from " + std::to_string(clock_ms_) + " ms: it holds " +
                                  std::to_string(last_clock_ms) + " ms at most");
    clock_ms_ += ms;
}

void ScriptedGame::stepped() {
    if (++steps_ > step_limit_)
        throw std::runtime_error("the routine made " + std::to_string(step_limit_) +
                                 " steps without stopping");
}

void ScriptedGame::routine_thread(game::State first) {
    {
        std::unique_lock lock(mutex_);
        turn_changed_.wait(lock, [this] { return routine_turn_; });
    }
    try {
        game::run_game(game_, screen_, first, [this](game::State s) {
            if (game::has_number(s)) last_state_ = game::number_of(s);
        });
    } catch (const screen::GameThreadStop&) {
        // The script has ended.
    } catch (const std::exception& e) {
        // A runaway from stepped or a clock overflow from sleep lands here and ends the routine,
        // with its message kept for failure().
        failure_ = e.what();
    }
    std::unique_lock lock(mutex_);
    ended_ = true;
    routine_turn_ = false;
    turn_changed_.notify_all();
}

} // namespace scripted
