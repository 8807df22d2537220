// Seeded random-game driver: plays many whole games on the scripted runtime with random keys
// and random clock steps, and checks after every stop of the routine what must hold whatever
// the player does. Game i of a run starts from a time of day and a random state derived from
// the base seed and i alone, so any game can be played again by itself; a failing game is
// printed as a scenario file that build/tests/scenario replays.
//
//   random_games [--games N] [--seed S] [--verbose]
//
// Exits 0 when every game ended on an end screen or in a stalemate, 1 at a failure, 2 on a
// bad command line.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/game_state.h"
#include "game/state.h"
#include "game_invariants.h"
#include "script_text.h"
#include "scripted_game.h"

namespace {

using game::BattleLine;
using game::Card;
using game::GameState;
using game::number_of;
using game::State;
using screen::Key;
using screen::Stop;

constexpr std::int64_t step_limit = 1'000'000;
// Random play ends a game within a few hundred stops; one that runs this long has stopped
// making progress without the driver recognising why.
constexpr int stop_limit = 20'000;
// Stops played on after a stalemate is recognised, to confirm that it holds.
constexpr int stalemate_confirm_stops = 30;
constexpr int won_state = number_of(State::won);
constexpr int lost_state = number_of(State::lost);
constexpr int title_state = number_of(State::title);
constexpr int menu_state = number_of(State::menu);
constexpr int battle_state = number_of(State::battle);

// --- Chance of the driver itself, independent of the game's random source ---------------

std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

class Chance {
  public:
    explicit Chance(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() { return splitmix(state_++); }
    // 0 .. n-1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // `percent` times in 100.
    bool percent(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }

  private:
    std::uint64_t state_;
};

// Where game i starts. The time is a whole number of milliseconds, so its decimal form in the
// scenario reads back as the same double.
struct GameStart {
    std::int64_t start_ms = 0;
    std::uint32_t random_state = 0;
    std::uint64_t key_seed = 0;

    double start_seconds() const { return static_cast<double>(start_ms) / 1000.0; }
};

GameStart game_start(std::uint64_t base_seed, int game_number) {
    Chance c(splitmix(base_seed) ^ splitmix(0xC0FFEEULL + static_cast<std::uint64_t>(game_number)));
    GameStart s;
    constexpr std::int64_t day_ms = 86'400'000;
    // About one game in eight starts in the last ten minutes before midnight, so that games
    // cross the wrap of the time of day.
    if (c.percent(12))
        s.start_ms = day_ms - 1 - static_cast<std::int64_t>(c.next() % 600'000);
    else
        s.start_ms = static_cast<std::int64_t>(c.next() % day_ms);
    s.random_state = static_cast<std::uint32_t>(c.next() & 0xFFFFFF);
    s.key_seed = c.next();
    return s;
}

// --- Keys ---------------------------------------------------------------------------------

std::vector<Key> keys_of(std::string_view characters) {
    std::vector<Key> keys;
    for (char c : characters) keys.push_back(Key::ordinary(c));
    return keys;
}

struct KeySets {
    std::vector<Key> game_keys = keys_of("0123456789qwertyuio ");
    std::vector<Key> menu = keys_of("0123456789qwertyuio");
    std::vector<Key> line_pick = keys_of("1234");
    std::vector<Key> battle = keys_of("12345678");
    std::vector<Key> space = keys_of(" ");
    // Keys no screen accepts: upper case, the other letters and signs. The double quote is
    // left out: the scenario format reads it as the start of a text.
    std::vector<Key> junk = keys_of("ABCDEFGHIJKLMNOPQRSTUVWXYZasdfghjklzxcvbnmp!#$%&'()*+,-./"
                                    ":;<=>?@[\\]^_`{|}~");
};

const KeySets& key_sets() {
    static const KeySets sets;
    return sets;
}

// The keys the screen at this stop acts on; any key ends a wait or a pause.
const std::vector<Key>& accepted_keys(int state, Stop stop) {
    const KeySets& k = key_sets();
    if (stop != Stop::poll) return k.game_keys;
    switch (state) {
    case menu_state: return k.menu;
    case number_of(State::play_card):
    case number_of(State::player_effect):
    case number_of(State::instant_death_pick): return k.line_pick;
    case battle_state: return k.battle;
    case number_of(State::card_face):
    case won_state:
    case lost_state: return k.space;
    default: return k.game_keys;
    }
}

Key random_key(Chance& c, int state, Stop stop) {
    const int roll = c.below(100);
    if (roll < 80) return c.pick(accepted_keys(state, stop));
    if (roll < 90) return c.pick(key_sets().game_keys);
    if (roll < 96) return c.pick(key_sets().junk);
    return Key::extended(static_cast<std::uint8_t>(c.below(256)));
}

// A space left waiting in the key queue would close the next end screen before the driver
// sees it, and the game's outcome would be lost. So a space is pressed only as the first key
// at a key loop or at the title, where the queue is empty and the screen reads it at once:
// the end screens and the card face act on it, every other screen drops it.
Key random_key(Chance& c, int state, Stop stop, bool space_allowed) {
    for (;;) {
        const Key key = random_key(c, state, stop);
        if (space_allowed || key != Key::ordinary(' ')) return key;
    }
}

// One resumption of the routine: the keys pressed and the clock moved before it, and where
// the routine stopped after it (nothing when it ended instead).
struct Turn {
    std::vector<Key> keys;
    std::int64_t advance_ms = 0;
    struct StopReached {
        int state = 0;
        Stop stop = Stop::poll;
    };
    std::optional<StopReached> reached;
};

// --- Stalemate -----------------------------------------------------------------------------

bool holds_type(const game::Hand& hand, game::CardType type) {
    return std::any_of(hand.begin(), hand.end(), [&](const Card& c) { return c.type == type; });
}

// A hand that can still change the lines: a char to place, an item, or a spell with a mana
// card to pay for it.
bool hand_can_act(const game::Hand& hand) {
    using enum game::CardType;
    return holds_type(hand, character) || holds_type(hand, item) ||
           (holds_type(hand, spell) && holds_type(hand, mana));
}

// A position no play can change: both sides have chars on their lines but no line holds a
// char on both sides, and neither hand holds a char, an item or a payable spell. The player
// can then attack only from empty lines, and the computer answers only on the line attacked,
// which holds no player char; mana cards can still be spent, but nothing can ever be defeated
// and nothing new reaches a line. Judged only at the menu and the battle screen, where no
// card is on its way to a line and no defeated char waits for its sweep, and only when the
// empty lines the player attacks from cannot wear the computer's chars down (an empty line
// keeps the ap and special ap it has, which the removal of a char sets to 0).
bool is_stalemate(const GameState& g, int state, Stop stop) {
    if (stop != Stop::poll || (state != menu_state && state != battle_state)) return false;
    bool player_char = false;
    bool cpu_char = false;
    for (int k = 1; k <= game::battle_lines; ++k) {
        const BattleLine& p = game::line(g.player().lines, k);
        const BattleLine& c = game::line(g.cpu().lines, k);
        if (p.holds_char() && c.holds_char()) return false;
        if (p.holds_char()) {
            if (p.hp <= 0) return false;
            player_char = true;
        }
        if (c.holds_char()) {
            if (c.hp <= 0 || p.ap > 0 || p.sp_ap > 0) return false;
            cpu_char = true;
        }
    }
    return player_char && cpu_char && !hand_can_act(g.player().hand) && !hand_can_act(g.cpu().hand);
}

// --- One game ------------------------------------------------------------------------------

enum class Outcome { won, lost, stalemate, failed };

struct GameResult {
    Outcome outcome = Outcome::failed;
    int stops = 0;
    std::string failure;
    std::string expectation;
    std::vector<Turn> turns;
};

class GamePlayer {
  public:
    explicit GamePlayer(const GameStart& start)
        : game_(start.start_seconds(), start.random_state), chance_(start.key_seed) {
        game_.set_step_limit(step_limit);
    }

    GameResult play() {
        if (!resume({}) || !checked()) return finish();
        std::optional<int> stalemate_at;
        for (;;) {
            const int state = game_.last_state();
            const Stop stop = game_.stop();
            if (stop == Stop::poll && (state == won_state || state == lost_state)) {
                if (stalemate_at)
                    return fail("the stalemate of stop " + std::to_string(*stalemate_at) +
                                " reached an end screen");
                result_.outcome = state == won_state ? Outcome::won : Outcome::lost;
                return back_to_title();
            }
            // With no space left waiting, only a fault can pass an end screen unseen.
            if (state == title_state && result_.stops > 1)
                return fail("the game came back to the title without stopping on an end screen");
            if (is_stalemate(game_.game(), state, stop)) {
                if (!stalemate_at) stalemate_at = result_.stops;
                if (result_.stops - *stalemate_at >= stalemate_confirm_stops) {
                    result_.outcome = Outcome::stalemate;
                    return finish();
                }
            } else if (stalemate_at && stop == Stop::poll &&
                       (state == menu_state || state == battle_state)) {
                return fail("the stalemate of stop " + std::to_string(*stalemate_at) +
                            " did not hold: the position changed");
            }
            if (result_.stops >= stop_limit)
                return fail("no end screen and no stalemate after " + std::to_string(stop_limit) +
                            " stops");
            if (!resume(random_turn(state, stop)) || !checked()) return finish();
        }
    }

  private:
    Turn random_turn(int state, Stop stop) {
        Turn turn;
        const int roll = chance_.below(100);
        // No key lets a pause run out; a wait for a key-down would never end without one.
        int count = roll < 8 ? 0 : roll < 80 ? 1 : 2 + chance_.below(4);
        if (stop == Stop::wait && count == 0) count = 1;
        for (int i = 0; i < count; ++i)
            turn.keys.push_back(random_key(chance_, state, stop, i == 0 && stop != Stop::pause));
        const int clock = chance_.below(100);
        if (clock < 35)
            turn.advance_ms = 0;
        else if (clock < 60)
            turn.advance_ms = 1 + chance_.below(100);
        else
            turn.advance_ms = chance_.below(5001);
        return turn;
    }

    bool resume(Turn turn) {
        for (Key key : turn.keys) game_.runtime().key_down(key);
        game_.advance(turn.advance_ms);
        result_.turns.push_back(std::move(turn));
        ++result_.stops;
        if (game_.run()) {
            result_.turns.back().reached = Turn::StopReached{game_.last_state(), game_.stop()};
            return true;
        }
        result_.failure =
            "the routine ended: " +
            (game_.failure().empty() ? std::string("it was stopped") : game_.failure());
        return false;
    }

    bool checked() {
        const std::optional<invariants::Fault> fault =
            invariants::check_stop(game_.page(), game_.game());
        if (!fault) return true;
        result_.failure = fault->message;
        result_.expectation = fault->expectation;
        return false;
    }

    // The end screen takes the space bar back to the title, which waits for a key.
    GameResult back_to_title() {
        Turn turn;
        turn.keys.push_back(Key::ordinary(' '));
        if (!resume(std::move(turn)) || !checked()) return finish();
        if (game_.last_state() != title_state || game_.stop() != Stop::wait)
            return fail("the space bar on the end screen did not lead to the title's wait");
        return finish();
    }

    GameResult fail(std::string message) {
        result_.failure = std::move(message);
        return finish();
    }

    GameResult finish() {
        if (!result_.failure.empty()) result_.outcome = Outcome::failed;
        return std::move(result_);
    }

    scripted::ScriptedGame game_;
    Chance chance_;
    GameResult result_;
};

// The failing game as a scenario file: every other line is a comment, so the whole report
// can be fed to the scenario runner. Each run is followed by the state and the stop it
// reached, so that a replay on a changed game ends at the first stop where it went another
// way, not somewhere later with a failure that no longer says why.
void print_scenario(std::uint64_t base_seed, int game_number, const GameStart& start,
                    const GameResult& r) {
    std::ostringstream out;
    out << "# random_games --seed " << base_seed << ": game " << game_number << " failed at stop "
        << r.stops << "\n";
    out << "# " << r.failure << "\n";
    char time_text[32];
    std::snprintf(time_text, sizeof time_text, "%.3f", start.start_seconds());
    out << "# It started at time " << time_text << " with random state " << start.random_state
        << ". These lines are a scenario: build/tests/scenario FILE (or -) replays them.\n";
    out << "time " << time_text << "\n";
    out << "seed " << start.random_state << "\n";
    for (const Turn& turn : r.turns) {
        if (!turn.keys.empty()) {
            out << "press";
            for (Key key : turn.keys) out << " " << scripted::key_word(key);
            out << "\n";
        }
        if (turn.advance_ms > 0) out << "advance " << turn.advance_ms << "\n";
        out << "run\n";
        if (turn.reached)
            out << scripted::expect_stop_lines(turn.reached->state, turn.reached->stop);
    }
    // A routine that ended has no state to show; its last run fails in the replay.
    if (!r.turns.empty() && r.turns.back().reached) {
        out << "dump\n";
        out << (r.expectation.empty() ? std::string("show") : r.expectation) << "\n";
    }
    std::fputs(out.str().c_str(), stdout);
}

// --- The run -------------------------------------------------------------------------------

struct Options {
    int games = 2000;
    std::uint64_t seed = 1;
    bool verbose = false;
};

bool whole_number(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    if (!*text || *text == '-') return false;
    value = std::strtoull(text, &end, 10);
    return *end == '\0';
}

std::optional<Options> parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::uint64_t value = 0;
        if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--games" && i + 1 < argc && whole_number(argv[i + 1], value) &&
                   value > 0 && value <= 100'000'000) {
            o.games = static_cast<int>(value);
            ++i;
        } else if (arg == "--seed" && i + 1 < argc && whole_number(argv[i + 1], value)) {
            o.seed = value;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

const char* outcome_name(Outcome o) {
    switch (o) {
    case Outcome::won: return "won";
    case Outcome::lost: return "lost";
    case Outcome::stalemate: return "stalemate";
    case Outcome::failed: return "FAILED";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse_options(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: random_games [--games N] [--seed S] [--verbose]\n");
        return 2;
    }
    const Options& o = *options;
    const auto began = std::chrono::steady_clock::now();

    // Games run on several threads at once; each is played by itself from its own start, so
    // the outcome of every game, and the failure reported (the lowest game number that
    // failed), do not depend on the number of threads.
    std::atomic<int> next_game{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    long long won = 0, lost = 0, stalemate = 0, stops = 0;
    int played = 0;
    std::optional<std::pair<int, GameResult>> first_failure;
    std::vector<std::string> verbose_lines(o.verbose ? static_cast<std::size_t>(o.games) : 0);
    std::size_t next_line = 0;

    auto worker = [&] {
        for (;;) {
            if (failed.load()) return;
            const int i = next_game.fetch_add(1);
            if (i >= o.games) return;
            const GameStart start = game_start(o.seed, i);
            GameResult r = GamePlayer(start).play();
            std::lock_guard lock(mutex);
            ++played;
            stops += r.stops;
            if (o.verbose) {
                char text[160];
                std::snprintf(
                    text, sizeof text, "game %d: time %.3f, random state %u: %s after %d stops\n",
                    i, start.start_seconds(), start.random_state, outcome_name(r.outcome), r.stops);
                verbose_lines[static_cast<std::size_t>(i)] = text;
                // In game order, whatever order the threads finish them in.
                while (next_line < verbose_lines.size() && !verbose_lines[next_line].empty())
                    std::fputs(verbose_lines[next_line++].c_str(), stdout);
            }
            switch (r.outcome) {
            case Outcome::won: ++won; break;
            case Outcome::lost: ++lost; break;
            case Outcome::stalemate: ++stalemate; break;
            case Outcome::failed:
                failed.store(true);
                if (!first_failure || i < first_failure->first)
                    first_failure.emplace(i, std::move(r));
                break;
            }
        }
    };
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("random_games --seed %llu: %d games played, %lld won, %lld lost, %lld stalemate; "
                "%.0f games/s, %lld stops in all (%.1f s)\n",
                static_cast<unsigned long long>(o.seed), played, won, lost, stalemate,
                seconds > 0 ? played / seconds : 0.0, stops, seconds);
    if (first_failure) {
        const int i = first_failure->first;
        std::printf("\nFAILED: game %d of base seed %llu\n\n", i,
                    static_cast<unsigned long long>(o.seed));
        print_scenario(o.seed, i, game_start(o.seed, i), first_failure->second);
        std::fflush(stdout);
        return 1;
    }
    return 0;
}
