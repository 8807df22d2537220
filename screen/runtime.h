#pragma once
// The character-screen runtime: the page, the key queue, the random source, the clock and
// the four flags the other threads use to reach the game's thread.
//
// The game's thread calls step(), check_events() and the waits; the window's thread calls
// key_down(), request_pause() and request_stop(). A Host supplies the clock, sleeping and what
// happens at the routine's stop points: the window's host parks the game's thread while a key
// loop finds nothing to read, the scripted host of the tests hands control to its script.

#include <atomic>
#include <cstdint>
#include <optional>

#include "screen/key_queue.h"
#include "screen/random_source.h"
#include "screen/text_page.h"

namespace screen {

class Runtime;

// The three points at which the routine stops: a key loop found the queue empty, a wait for
// a key-down without limit (the title) begins, a pause begins. At each the screen is whole:
// the runtime settles the page there, and the window shows it at once.
enum class Stop { poll, wait, pause };

// Thrown on the game's thread by check_events when the program is to end; caught only at the
// top of that thread, so it never returns into the game.
struct GameThreadStop {};

class Host {
  public:
    virtual ~Host() = default;
    // The millisecond clock, counted from start-up.
    virtual std::int64_t milliseconds() = 0;
    // The game's thread sleeps for `ms`. A host may end the sleep early when wake() is called;
    // every caller tests the flags after it sleeps, so that changes nothing but the latency.
    virtual void sleep(std::int64_t ms) = 0;
    // The routine reached a stop point (game's thread). It returns when the routine may go on.
    virtual void stopped_at(Stop stop, const Runtime& runtime) = 0;
    // Any thread: a key or a runtime event arrived.
    virtual void wake() {}
    // The game's thread finished one step of its routine.
    virtual void stepped() {}
    // One pass of a wait for a key-down: sleeps `ms`, or less. A host whose passes end the
    // moment a key goes down or an event is pending says so with waits_end_on_input(); the
    // waits then sleep in long passes instead of 9 ms ones. Every pass tests the flags again,
    // so only the number of wake-ups changes, not when a wait ends.
    virtual void sleep_in_wait(std::int64_t ms, const Runtime&) { sleep(ms); }
    virtual bool waits_end_on_input() const { return false; }
};

class Runtime {
  public:
    Runtime(Host& host, double start_seconds_since_midnight,
            std::uint32_t random_state = RandomSource::start_state);

    TextPage& page() { return page_; }
    const TextPage& page() const { return page_; }
    KeyQueue& keys() { return keys_; }
    RandomSource& random() { return random_; }
    Host& host() { return host_; }

    // Window side. A key-down, or a lone Shift, Ctrl or Alt (no key): it ends a pause or
    // wait, and its key joins the queue unless the queue is full. While the game is held by
    // the Pause key, the next key-down only releases it.
    void key_down(std::optional<Key> key);
    // The Pause key: holds the game at its next step until the next key-down.
    void request_pause();
    // Closing the window: the game's thread ends at its next step.
    void request_stop();

    // Game's thread.
    // Runs check_events when the event-pending flag is set; called after every step.
    void step();
    // Holds the game while paused, and ends its thread when stopping.
    void check_events();
    // Waits for the next key-down, or for `limit_ms` at the most. Takes no key out.
    void wait_for_key_down(std::optional<std::int64_t> limit_ms);
    // Seconds since midnight in steps of 1/18.2 s.
    float time_of_day();
    // The routine found the key queue empty at a key loop.
    void idle_after_empty_poll();

    // Any thread.
    bool input_waiting() const;
    bool stopping() const { return stopping_.load(std::memory_order_acquire); }
    bool paused() const { return paused_.load(std::memory_order_acquire); }
    bool key_went_down() const { return key_went_down_.load(std::memory_order_acquire); }
    bool event_pending() const { return event_pending_.load(std::memory_order_acquire); }

  private:
    std::int64_t pass_length(std::optional<std::int64_t> limit_ms, std::int64_t start);

    Host& host_;
    double start_seconds_;
    TextPage page_;
    KeyQueue keys_;
    RandomSource random_;
    std::atomic<bool> event_pending_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> key_went_down_{false};
};

} // namespace screen
