// The runtime's two waits, wait_key and pause_seconds, and check_events, on a virtual clock.
// Keys and window events reach the game's thread through the host's stop and sleep hooks, at
// the moments a test chooses.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "fake_host.h"

namespace {

using screen::GameThreadStop;
using screen::Key;
using screen::Stop;

class Waits : public testing::Test {
  protected:
    void press(char c) { r.runtime.key_down(Key::ordinary(c)); }
    // Runs `action` once, after the first sleep that brings the clock to `at_ms` or later.
    void at(std::int64_t at_ms, std::function<void()> action) {
        r.host.after_sleep = [this, at_ms, action, done = false]() mutable {
            if (!done && r.host.clock_ms >= at_ms) {
                done = true;
                action();
            }
        };
    }
    std::string queued_keys() {
        std::string keys;
        while (const auto key = r.runtime.keys().pop()) keys += static_cast<char>(key->character);
        return keys;
    }

    unit::FakeRuntime r;
};

TEST_F(Waits, APauseWithoutKeysEndsAfterExactly4000ms) {
    r.host.clock_ms = 500;
    r.screen.pause_seconds(4);
    EXPECT_EQ(r.host.clock_ms, 4500);
    EXPECT_EQ(std::accumulate(r.host.sleeps.begin(), r.host.sleeps.end(), std::int64_t{0}), 4000);
    EXPECT_EQ(r.host.stops, std::vector<Stop>{Stop::pause});
}

TEST_F(Waits, AKeyWaitingBeforeAPauseDoesNotEndIt) {
    press('a');
    r.screen.pause_seconds(4);
    EXPECT_EQ(r.host.clock_ms, 4000);
    EXPECT_EQ(queued_keys(), "a");
}

// Without a host that wakes them, the waits sleep in passes of 9 ms and test for a key after
// each: a key pressed during a pass ends the wait at the end of that pass, exactly.
TEST_F(Waits, AKeyWaitingBeforeWaitKeyDoesNotEndIt) {
    press('a');
    at(100, [this] { press('b'); });
    r.screen.wait_key();
    EXPECT_EQ(r.host.clock_ms, 108) << "the pass that brought the clock to 100 ms or past";
    EXPECT_EQ(r.host.stops, std::vector<Stop>{Stop::wait});
    EXPECT_EQ(queued_keys(), "ab");
}

TEST_F(Waits, AKeyPressedAtThePausesStartEndsItAndStaysQueued) {
    press('z');
    r.host.on_stop = [this](Stop) { press('x'); };
    r.screen.pause_seconds(4);
    EXPECT_EQ(r.host.clock_ms, 0);
    EXPECT_EQ(queued_keys(), "zx") << "the older key comes first";
}

TEST_F(Waits, AKeyPressedDuringAPauseEndsItAtOnce) {
    at(1000, [this] { press('x'); });
    r.screen.pause_seconds(4);
    EXPECT_EQ(r.host.clock_ms, 1008) << "the pass that brought the clock to 1000 ms or past";
    EXPECT_EQ(queued_keys(), "x");
    EXPECT_EQ(r.screen.poll_key(), "");
}

TEST_F(Waits, ALoneModifierEndsAWaitAndQueuesNothing) {
    r.host.on_stop = [this](Stop) { r.runtime.key_down(std::nullopt); };
    r.screen.wait_key();
    EXPECT_EQ(r.host.clock_ms, 0);
    EXPECT_TRUE(r.runtime.keys().empty());
}

TEST_F(Waits, AKeyLostToAFullQueueStillEndsAWait) {
    for (int i = 0; i < 15; ++i) press(static_cast<char>('a' + i));
    r.host.on_stop = [this](Stop) { press('p'); };
    r.screen.wait_key();
    EXPECT_EQ(r.host.clock_ms, 0);
    EXPECT_EQ(queued_keys(), "abcdefghijklmno");
}

TEST_F(Waits, AClockThatGoesBackEndsAPause) {
    r.host.clock_ms = 1000;
    at(1000, [this] { r.host.clock_ms = 5; });
    r.screen.pause_seconds(4);
    EXPECT_EQ(r.host.clock_ms, 5);
}

TEST_F(Waits, StoppingEndsTheGamesThreadFromCheckEvents) {
    r.runtime.request_stop();
    EXPECT_TRUE(r.runtime.event_pending());
    EXPECT_THROW(r.runtime.check_events(), GameThreadStop);
}

TEST_F(Waits, StoppingEndsTheGamesThreadAtItsNextStep) {
    r.screen.print_row({"before"});
    r.runtime.request_stop();
    EXPECT_THROW(r.screen.print_row({"after"}), GameThreadStop);
}

TEST_F(Waits, StoppingEndsTheGamesThreadInAWait) {
    r.host.on_stop = [this](Stop) { r.runtime.request_stop(); };
    EXPECT_THROW(r.screen.wait_key(), GameThreadStop);
}

TEST_F(Waits, StoppingEndsTheGamesThreadWhilePaused) {
    r.runtime.request_pause();
    at(50, [this] { r.runtime.request_stop(); });
    EXPECT_THROW(r.runtime.check_events(), GameThreadStop);
    EXPECT_EQ(r.host.clock_ms, 50) << "held in steps of 10 ms until the stop";
}

TEST_F(Waits, WhilePausedTheNextKeyDownOnlyReleasesTheHold) {
    r.runtime.request_pause();
    at(100, [this] { press('a'); });
    r.screen.step();
    EXPECT_EQ(r.host.clock_ms, 100) << "held in steps of 10 ms until the key";
    EXPECT_FALSE(r.runtime.paused());
    EXPECT_FALSE(r.runtime.event_pending());
    EXPECT_TRUE(r.runtime.keys().empty()) << "the releasing key does not reach the game";

    press('b');
    EXPECT_EQ(queued_keys(), "b");
}

TEST_F(Waits, AStepWithoutAnEventGoesOnAtOnce) {
    r.screen.step();
    r.runtime.check_events();
    EXPECT_EQ(r.host.clock_ms, 0);
    EXPECT_TRUE(r.host.sleeps.empty());
}

// The window shows the page the moment the game stops, so at every stop it must be settled;
// a stop that left it unsettled would show late, or in halves.
TEST_F(Waits, ThePageIsSettledAtEveryStop) {
    std::vector<bool> settled;
    r.host.on_stop = [this, &settled](Stop) {
        settled.push_back(r.runtime.page().settled());
        press('k');
    };
    r.runtime.page().put_item("before a pause");
    r.screen.pause_seconds(4);
    r.runtime.page().put_item("before the title's wait");
    r.runtime.wait_for_key_down(std::nullopt);
    r.runtime.page().put_item("before an empty key loop");
    r.runtime.idle_after_empty_poll();
    EXPECT_EQ(r.host.stops, (std::vector<Stop>{Stop::pause, Stop::wait, Stop::poll}));
    EXPECT_EQ(settled, (std::vector<bool>{true, true, true}));
}

} // namespace
