// One routine thread lent to many scripted games, as the fuzzers do: each game must hand it
// back when it is destroyed, whether its routine stopped, ended or never started, or the next
// game would find it busy or share it with a routine still running.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "routine_thread.h"
#include "scripted_game.h"

namespace {

using screen::Key;
using screen::Stop;
using scripted::RoutineThread;
using scripted::ScriptedGame;

// From the title's wait, a key deals a new game and the menu waits for its key.
void deal_to_the_menu(ScriptedGame& game) {
    ASSERT_TRUE(game.run());
    EXPECT_EQ(game.stop(), Stop::wait);
    EXPECT_EQ(game.last_state(), 5);
    game.runtime().key_down(Key::ordinary('x'));
    do {
        ASSERT_TRUE(game.run()) << game.failure();
    } while (game.stop() == Stop::pause);
    EXPECT_EQ(game.last_state(), 100);
    EXPECT_EQ(game.stop(), Stop::poll);
}

TEST(RoutineThread, RunsTheRoutinesOfGamesOneAfterAnother) {
    RoutineThread thread;
    for (int i = 0; i < 3; ++i) {
        // Destroyed while stopped at the menu: its routine is ended, and the thread is free.
        ScriptedGame game(43200, 327680, &thread);
        deal_to_the_menu(game);
    }
}

TEST(RoutineThread, IsFreeAfterAGameThatNeverStartedOrWhoseRoutineEnded) {
    RoutineThread thread;
    { ScriptedGame never_started(0, 327680, &thread); }
    {
        ScriptedGame runaway(0, 327680, &thread);
        runaway.set_step_limit(1);
        EXPECT_FALSE(runaway.run());
        EXPECT_TRUE(runaway.ended());
        EXPECT_NE(runaway.failure().find("steps without stopping"), std::string::npos);
    }
    ScriptedGame game(43200, 327680, &thread);
    deal_to_the_menu(game);
}

TEST(RoutineThread, RefusesASecondJobWhileOneRuns) {
    RoutineThread thread;
    std::atomic<bool> release{false};
    thread.start([&] {
        while (!release.load()) std::this_thread::yield();
    });
    EXPECT_THROW(thread.start([] {}), std::logic_error);
    release.store(true);
    thread.join();
    bool ran = false;
    thread.start([&] { ran = true; });
    thread.join();
    EXPECT_TRUE(ran);
}

} // namespace
