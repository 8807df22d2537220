// The windowed program's host on real threads and the real clock: the game's thread parks at
// an empty poll and sleeps in its waits, and a key or a runtime event from the window's thread
// must reach it at once. The times are hang bounds, not speeds: "at once" is within a second,
// which a busy machine meets too; a wake that is lost is left to the end of a sleep, which is
// longer (4 s, 5 s, or never). Only the wait without limit sleeps in passes of 1 s: there the
// wait must end before its first pass could have run out.

#include "app/window_host.h"

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "screen/runtime.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using screen::Key;
using screen::Runtime;
using screen::Stop;

constexpr auto prompt = 1s;
// Long enough that a thread that was going to go on would have; short enough to keep tests fast.
// On a starved machine the thread may not have gone on in that time, and the check passes
// all the same: it can miss a fault, never invent one.
constexpr auto settle = 40ms;
// A thread that has not ended by then never will.
constexpr auto give_up = 10s;
// A wait without limit sleeps in passes this long (Runtime::pass_length), which end it too.
constexpr auto first_pass = 1s;

// Runs `body` on a thread of its own, as the game's thread runs the routine, and records when it
// ended and whether it ended by the runtime stopping it.
class GameThread {
  public:
    GameThread(Runtime& runtime, std::function<void()> body)
        : runtime_(runtime), ended_(promise_.get_future()), thread_([this, body] {
              id_.store(gettid());
              try {
                  body();
              } catch (const screen::GameThreadStop&) {
                  stopped_ = true;
              }
              ended_at_ = Clock::now();
              promise_.set_value();
          }) {}

    // A thread still blocked when the test ends (the test has failed) is stopped, so that the
    // failure does not hang the whole run. Asked again and again, in case the fault is a wake
    // that gets lost.
    ~GameThread() {
        while (!ended_within(10ms)) runtime_.request_stop();
        thread_.join();
    }

    bool ended_within(Clock::duration limit) {
        return ended_.wait_for(limit) == std::future_status::ready;
    }
    // Whether the thread has gone to sleep (in the host, the only place where its bodies block)
    // and stays asleep for `settle`: it parked. On a busy machine the thread may take a while
    // to get there; acting before it has would test the case of the event that came first.
    bool parks() {
        const auto deadline = Clock::now() + give_up;
        for (;;) {
            const auto seen = Clock::now();
            if (asleep()) break;
            awake_at_ = seen;
            if (ended_within(0ms) || seen > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return !ended_within(settle);
    }
    // Only after parks() and ended_within returned true: whether the thread ended before a
    // sleep of `length` that began when it parked could have run out.
    bool ended_before_a_sleep_of(Clock::duration length) const {
        return ended_at_ < awake_at_ + length;
    }
    // Only after ended_within returned true.
    Clock::time_point ended_at() const { return ended_at_; }
    bool stopped() const { return stopped_; }

  private:
    // The thread's state in /proc: 'S' while it sleeps.
    bool asleep() const {
        const pid_t id = id_.load();
        if (id == 0) return false;
        std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
        std::stringstream text;
        text << stat.rdbuf();
        // "ID (NAME) STATE ...": the name may hold blanks and parentheses.
        const std::string line = text.str();
        const auto name_end = line.rfind(')');
        return name_end != std::string::npos && name_end + 2 < line.size() &&
               line[name_end + 2] == 'S';
    }

    Runtime& runtime_;
    std::atomic<pid_t> id_{0};
    // When the thread was last known awake: it went to sleep after that. Made before the
    // thread starts, and moved on by parks() each time it sees it awake.
    Clock::time_point awake_at_ = Clock::now();
    std::promise<void> promise_;
    std::future<void> ended_;
    bool stopped_ = false;
    Clock::time_point ended_at_;
    std::thread thread_;
};

std::chrono::milliseconds ms_since(Clock::time_point then, Clock::time_point now) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - then);
}

class WindowHostTest : public ::testing::Test {
  protected:
    app::WindowHost host;
    Runtime runtime{host, 0.0};
};

// What the window's thread does to a game's thread parked at an empty poll.
struct WakeCase {
    const char* name;
    std::function<void(Runtime&)> act;
};

void PrintTo(const WakeCase& wake, std::ostream* out) {
    *out << wake.name;
}

class ParkedPollTest : public WindowHostTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(ParkedPollTest, WakesAtOnce) {
    GameThread game(runtime, [this] { host.stopped_at(Stop::poll, runtime); });
    ASSERT_TRUE(game.parks()) << "parks while there is nothing to read";
    const auto acted = Clock::now();
    GetParam().act(runtime);
    ASSERT_TRUE(game.ended_within(give_up));
    EXPECT_LT(ms_since(acted, game.ended_at()), prompt);
    EXPECT_FALSE(game.stopped()) << "the poll itself never ends the thread";
}

TEST_P(ParkedPollTest, DoesNotParkWhenItCameFirst) {
    GetParam().act(runtime);
    GameThread game(runtime, [this] { host.stopped_at(Stop::poll, runtime); });
    EXPECT_TRUE(game.ended_within(prompt));
}

INSTANTIATE_TEST_SUITE_P(
    Events, ParkedPollTest,
    ::testing::Values(WakeCase{"Key", [](Runtime& r) { r.key_down(Key::ordinary('a')); }},
                      WakeCase{"ExtendedKey", [](Runtime& r) { r.key_down(Key::extended(0x48)); }},
                      WakeCase{"Stop", [](Runtime& r) { r.request_stop(); }},
                      WakeCase{"Pause", [](Runtime& r) { r.request_pause(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowHostTest, ALoneModifierLeavesAParkedPollParked) {
    GameThread game(runtime, [this] { host.stopped_at(Stop::poll, runtime); });
    ASSERT_TRUE(game.parks());
    runtime.key_down(std::nullopt);
    EXPECT_FALSE(game.ended_within(settle)) << "there is still no key to read";
    runtime.key_down(Key::ordinary('a'));
    EXPECT_TRUE(game.ended_within(give_up));
}

TEST_F(WindowHostTest, PauseHoldsThePollingGameUntilTheNextKeyDownWhichItDoesNotGet) {
    GameThread game(runtime, [this] { runtime.idle_after_empty_poll(); });
    ASSERT_TRUE(game.parks());
    runtime.request_pause();
    EXPECT_FALSE(game.ended_within(settle)) << "held by the pause";
    const auto pressed = Clock::now();
    runtime.key_down(Key::ordinary('x'));
    ASSERT_TRUE(game.ended_within(give_up));
    EXPECT_LT(ms_since(pressed, game.ended_at()), prompt);
    EXPECT_FALSE(runtime.paused());
    EXPECT_TRUE(runtime.keys().empty()) << "the key that ends the hold is not the game's";
}

// The window presses keys as fast as the game takes them, so that many arrive in the moment
// between the game finding the queue empty and parking. Every key must be read, in order.
TEST_F(WindowHostTest, NoKeyIsMissedBetweenAnEmptyPollAndParking) {
    constexpr int keys = 2000;
    std::atomic<int> taken{0};
    std::atomic<bool> in_order{true};
    GameThread game(runtime, [&] {
        while (taken.load(std::memory_order_relaxed) < keys) {
            const auto key = runtime.keys().pop();
            if (!key) {
                runtime.idle_after_empty_poll();
                continue;
            }
            const int n = taken.load(std::memory_order_relaxed);
            if (key->character != static_cast<std::uint8_t>('a' + n % 26)) in_order = false;
            taken.store(n + 1, std::memory_order_release);
        }
    });
    const auto deadline = Clock::now() + give_up;
    for (int n = 0; n < keys && Clock::now() < deadline; ++n) {
        // Never more than the queue holds, so that no key is lost to a full queue.
        while (n - taken.load(std::memory_order_acquire) >=
                   static_cast<int>(screen::KeyQueue::capacity) &&
               Clock::now() < deadline)
            std::this_thread::yield();
        runtime.key_down(Key::ordinary(static_cast<char>('a' + n % 26)));
    }
    ASSERT_TRUE(game.ended_within(deadline - Clock::now()))
        << "the game's thread stayed parked with " << keys - taken.load() << " keys to read";
    EXPECT_TRUE(in_order);
}

TEST_F(WindowHostTest, WaitsAndPausesDoNotParkAtTheirStart) {
    for (const Stop stop : {Stop::wait, Stop::pause}) {
        GameThread game(runtime, [this, stop] { host.stopped_at(stop, runtime); });
        EXPECT_TRUE(game.ended_within(prompt)) << (stop == Stop::wait ? "wait" : "pause");
    }
}

TEST_F(WindowHostTest, ALongSleepEndsAtOnceOnAWake) {
    GameThread game(runtime, [this] { host.sleep(5000); });
    ASSERT_TRUE(game.parks());
    const auto woken = Clock::now();
    host.wake();
    ASSERT_TRUE(game.ended_within(give_up));
    EXPECT_LT(ms_since(woken, game.ended_at()), prompt);
}

TEST_F(WindowHostTest, SleepsLastTheirTimeOnTheMillisecondClock) {
    const std::int64_t started = host.milliseconds();
    EXPECT_GE(started, 0);
    // The host was made just now; a clock counted from anything else (the machine's start, the
    // epoch) would read far more.
    EXPECT_LT(started, 10'000) << "counted from start-up";
    // An earlier wake has been dealt with; it must not cut every later sleep short, or the
    // game's waits would spin.
    host.wake();
    const auto before = Clock::now();
    host.sleep(40);
    const auto slept = Clock::now() - before;
    EXPECT_GE(slept, 40ms);
    EXPECT_LT(slept, 40ms + prompt);
    EXPECT_GE(host.milliseconds() - started, 40);
}

// A wait for a key-down: without limit (the title) or a pause of four seconds.
struct WaitCase {
    const char* name;
    std::optional<std::int64_t> limit_ms;
    std::optional<Key> key; // nothing: a lone Shift, Ctrl or Alt
};

void PrintTo(const WaitCase& wait, std::ostream* out) {
    *out << wait.name;
}

class WaitTest : public WindowHostTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, EndsAtOnceOnAKeyDownThatStaysQueued) {
    const WaitCase& wait = GetParam();
    GameThread game(runtime, [this, &wait] { runtime.wait_for_key_down(wait.limit_ms); });
    ASSERT_TRUE(game.parks());
    const auto pressed = Clock::now();
    runtime.key_down(wait.key);
    ASSERT_TRUE(game.ended_within(give_up));
    EXPECT_LT(ms_since(pressed, game.ended_at()), prompt);
    if (!wait.limit_ms) {
        EXPECT_TRUE(game.ended_before_a_sleep_of(first_pass))
            << "ended by the end of its first pass, not at once";
    }
    EXPECT_FALSE(game.stopped());
    const auto queued = runtime.keys().pop();
    EXPECT_EQ(queued.has_value(), wait.key.has_value());
    if (queued && wait.key) {
        EXPECT_EQ(*queued, *wait.key);
    }
}

TEST_P(WaitTest, StoppingEndsTheWaitingThreadAtOnce) {
    GameThread game(runtime, [this] { runtime.wait_for_key_down(GetParam().limit_ms); });
    ASSERT_TRUE(game.parks());
    const auto requested = Clock::now();
    runtime.request_stop();
    ASSERT_TRUE(game.ended_within(give_up));
    EXPECT_LT(ms_since(requested, game.ended_at()), prompt);
    if (!GetParam().limit_ms) {
        EXPECT_TRUE(game.ended_before_a_sleep_of(first_pass))
            << "ended by the end of its first pass, not at once";
    }
    EXPECT_TRUE(game.stopped()) << "check_events ends the thread; the wait never returns";
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitTest,
                         ::testing::Values(WaitCase{"WaitKey", std::nullopt, Key::ordinary('a')},
                                           WaitCase{"WaitKeyLoneModifier", std::nullopt,
                                                    std::nullopt},
                                           WaitCase{"Pause4s", 4000, Key::ordinary(' ')},
                                           WaitCase{"Pause4sLoneModifier", 4000, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowHostTest, APauseWithoutKeysLastsItsLimit) {
    // Taken before the thread starts: a machine slow to start it can only make the pause
    // look longer.
    const auto started = Clock::now();
    GameThread game(runtime, [this] { runtime.wait_for_key_down(150); });
    ASSERT_TRUE(game.ended_within(give_up));
    const auto lasted = ms_since(started, game.ended_at());
    // 150 ms of the host's clock, which counts whole milliseconds: more than 149 ms.
    EXPECT_GE(lasted, 149ms);
    EXPECT_LT(lasted, 150ms + prompt);
}

} // namespace
