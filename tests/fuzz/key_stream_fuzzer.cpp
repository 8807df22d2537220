// libFuzzer target: the input is a stream of key-downs and clock moves played from the title
// on the scripted runtime, with the checks of every stop that the random-game driver makes
// (game_invariants.h). Any keys and any times are legal play, so here the routine ending
// (an error of the game, or a runaway loop caught by the step budget) is a finding too, like
// a broken check, a sanitizer report, a crash or a hang. A finding prints a scenario that
// build/tests/scenario replays, then aborts.
//
// The bytes:
//   0..3     the start of the clock, milliseconds since midnight (little-endian, modulo a day)
//   4..6     the random state at start (24 bits)
//   then     0x00 N      the extended key with scan code N, pressed
//            0x01..0x7F  the key of that character, pressed
//            0x80..0xFF  move the clock (clock_move_ms) and resume the routine
//   Missing header bytes count as 0; the stream ends with one more resumption. A resumption
//   in a wait with no key pressed since the stop is passed over, as it would wait for ever.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game_invariants.h"
#include "routine_thread.h"
#include "script_text.h"
#include "scripted_game.h"

namespace {

using screen::Key;
using screen::Stop;

constexpr std::int64_t step_limit = 1'000'000;
constexpr std::int64_t day_ms = 86'400'000;

// Short steps for the 10 ms passes of the key loops, whole pauses and a little more, and
// hours, to cross midnight.
std::int64_t clock_move_ms(std::uint8_t byte) {
    const int v = byte & 0x7F;
    if (v < 64) return v * 5;
    if (v < 112) return (v - 63) * 100;
    return (v - 111) * 600'000;
}

struct Turn {
    std::vector<Key> keys;
    std::int64_t advance_ms = 0;
};

struct Play {
    std::int64_t start_ms = 0;
    std::uint32_t random_state = 0;
    std::vector<Turn> turns;
};

Play read_play(const std::uint8_t* data, std::size_t size) {
    Play play;
    std::size_t at = 0;
    std::uint32_t start = 0;
    for (int i = 0; i < 4; ++i, ++at)
        if (at < size) start |= std::uint32_t{data[at]} << (8 * i);
    play.start_ms = start % day_ms;
    for (int i = 0; i < 3; ++i, ++at)
        if (at < size) play.random_state |= std::uint32_t{data[at]} << (8 * i);
    Turn turn;
    while (at < size) {
        const std::uint8_t byte = data[at++];
        if (byte == 0x00) {
            turn.keys.push_back(Key::extended(at < size ? data[at++] : 0));
        } else if (byte < 0x80) {
            turn.keys.push_back(Key::ordinary(static_cast<char>(byte)));
        } else {
            turn.advance_ms = clock_move_ms(byte);
            play.turns.push_back(std::move(turn));
            turn = Turn{};
        }
    }
    play.turns.push_back(std::move(turn));
    return play;
}

// Plays the turns one by one and checks every stop; a finding aborts.
class StreamPlayer {
  public:
    StreamPlayer(const Play& play, scripted::RoutineThread& thread)
        : play_(play),
          game_(static_cast<double>(play.start_ms) / 1000.0, play.random_state, &thread) {
        game_.set_step_limit(step_limit);
    }

    void play() {
        resume_and_check();
        for (const Turn& turn : play_.turns) {
            for (Key key : turn.keys) game_.runtime().key_down(key);
            game_.advance(turn.advance_ms);
            const bool would_wait_for_ever =
                game_.stop() == Stop::wait && !game_.runtime().key_went_down();
            resumed_.push_back(!would_wait_for_ever);
            if (!would_wait_for_ever) resume_and_check();
        }
    }

  private:
    void resume_and_check() {
        if (!game_.run()) report("the routine ended: " + game_.failure());
        stops_reached_.push_back({game_.last_state(), game_.stop()});
        if (const auto fault = invariants::check_stop(game_.page(), game_.game()))
            report(fault->message);
    }

    // The play up to the finding as a scenario, each run followed by the stop it reached.
    // Keys the scenario language cannot write (control characters and the double quote) are
    // named in a comment; a replay without them ends where the play goes another way.
    [[noreturn]] void report(const std::string& what) const {
        std::fprintf(stderr, "\n# key-stream finding: %s\n# The play as a scenario:\n",
                     scripted::escaped(what).c_str());
        std::fprintf(stderr, "time %.3f\nseed %u\n", static_cast<double>(play_.start_ms) / 1000.0,
                     play_.random_state);
        std::size_t runs = 0;
        const auto print_run = [&] {
            std::fprintf(stderr, "run\n");
            if (runs < stops_reached_.size()) {
                const auto [state, stop] = stops_reached_[runs];
                std::fputs(scripted::expect_stop_lines(state, stop).c_str(), stderr);
            }
            ++runs;
        };
        print_run();
        for (std::size_t t = 0; t < resumed_.size(); ++t) {
            const Turn& turn = play_.turns[t];
            for (Key key : turn.keys) {
                const std::string word = scripted::key_word(key);
                if (word.empty())
                    std::fprintf(stderr, "# press the key of character code %d\n", key.character);
                else
                    std::fprintf(stderr, "press %s\n", word.c_str());
            }
            if (turn.advance_ms > 0)
                std::fprintf(stderr, "advance %lld\n", static_cast<long long>(turn.advance_ms));
            if (resumed_[t]) print_run();
        }
        std::fprintf(stderr, "show\ndump\n");
        std::abort();
    }

    const Play& play_;
    scripted::ScriptedGame game_;
    // For each turn played, whether the routine was resumed.
    std::vector<bool> resumed_;
    // For each run that reached a stop, its state and how it stopped.
    std::vector<std::pair<int, Stop>> stops_reached_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Play play = read_play(data, size);
    // One thread for the routines of every input: see routine_thread.h.
    static scripted::RoutineThread routine_thread;
    StreamPlayer(play, routine_thread).play();
    return 0;
}
