/*
 * Reads a scenario of command lines and plays it on a ScriptedGame, checking expectations against
 * the page, the stop and the game's variables. run_scenario splits every line into words before
 * anything runs, so a malformed line refuses the whole scenario at once. ScenarioRun then executes
 * the lines in order and stops at the first failed expectation or refused line. The game is made
 * only when a command needs it; a setting that must precede the first run (time, seed, start, set)
 * discards a game already made, and the next use rebuilds it with all assignments and the recorded
 * presses and advances replayed.
 */
#include "scenario.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <istream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <variant>
#include <vector>

#include "game/game_variables.h"
#include "screen/time_of_day.h"
#include "script_text.h"
#include "scripted_game.h"

namespace scripted {

namespace {

// A word of a command line: a bare word or a quoted text.
struct Word {
    std::string text;
    // True for a word written in double quotes: numbers and keys are refused when quoted, and text
    // variables require it.
    bool quoted = false;
};

struct Line {
    // The line's number in the input, counting blank and comment lines, used in every message.
    int number = 0;
    std::vector<Word> words;
};

// Thrown for a line that cannot be read or obeyed; run and run_scenario report it with the line
// number and return unreadable.
struct ScriptError {
    std::string message;
};

bool is_blank(char c) {
    // A carriage return counts as blank, so a file with CR LF endings reads as one with LF
    // endings.
    return c == ' ' || c == '\t' || c == '\r';
}

// A `#` after white space, past the command's first word, starts a comment to the end of the
// line. Inside a text it is text, and right after a word or a text it is part of the next
// word. A press line takes no comment, since `#` is a key it can press.
bool starts_comment(const std::string& line, std::size_t at, const std::vector<Word>& before) {
    // For example "expect state 3 # note" gives three words, while "press a #" gives press, a and
    // #. A line whose first non-blank character is # never gets here, as run_scenario passes over
    // it.
    return line[at] == '#' && at > 0 && is_blank(line[at - 1]) && !before.empty() &&
           before[0].text != "press";
}

// A bare word runs to the next blank, and a quote inside it is an ordinary character; a quoted
// text ends at its closing quote, and characters straight after it start a new word.
std::vector<Word> split_words(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_blank(line[i])) {
            ++i;
            continue;
        }
        if (starts_comment(line, i, words)) break;
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i == line.size()) throw ScriptError{"a text ends with a lone backslash"};
                    const char next = line[i++];
                    if (next != '"' && next != '\\')
                        throw ScriptError{"a backslash in a text comes before \" or \\, not "
                                          "before " +
                                          quoted_text(std::string(1, next))};
                    word.text += next;
                } else {
                    word.text += c;
                }
            }
            if (!closed) throw ScriptError{"a text has no closing quote"};
        } else {
            while (i < line.size() && !is_blank(line[i])) word.text += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// std::from_chars must take the whole word, so "12ms", a leading plus sign or a value beyond 64
// bits is refused, as is any quoted word.
std::int64_t whole_number(const Word& word, const char* what) {
    std::int64_t value = 0;
    const char* end = word.text.data() + word.text.size();
    const auto [at, error] = std::from_chars(word.text.data(), end, value);
    if (word.quoted || error != std::errc() || at != end)
        throw ScriptError{std::string(what) + " must be a whole number, not " +
                          quoted_text(word.text)};
    return value;
}

double decimal_number(const Word& word, const char* what) {
    // The stream must reach the end of the word, so "1.5x" is refused while "1.5" and "2e3" are
    // read.
    std::istringstream in(word.text);
    double value = 0;
    if (word.quoted || !(in >> value) || !in.eof())
        throw ScriptError{std::string(what) + " must be a number, not " + quoted_text(word.text)};
    return value;
}

// A game number: the game keeps its numbers in single precision, so a value that does not
// round to a finite one there is refused. Those between the largest float and the halfway
// point to the next power of two round to the largest float.
game::GameNumber game_number(const Word& word, const std::string& name) {
    const double value = decimal_number(word, name.c_str());
    constexpr double largest = std::numeric_limits<game::GameNumber>::max();
    // The largest float is 2^128 - 2^104, and 2^128 - 2^103 lies halfway to 2^128; at or past it
    // the value is refused, and the negated test refuses NaN as well.
    const double rounds_to_infinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!(std::fabs(value) < rounds_to_infinity))
        throw ScriptError{name + " must be a finite single-precision number (at most " +
                          "3.4028235e38 either side of 0), not " + quoted_text(word.text)};
    return static_cast<game::GameNumber>(std::clamp(value, -largest, largest));
}

std::string number_value(game::GameNumber value) {
    // Every whole float prints as all its digits, also those too large for a 64-bit integer.
    if (value == 0) return "0";
    if (value == std::floor(value)) {
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(value));
        return digits;
    }
    // Fractions print with the stream's default six significant digits; expect var formats both
    // sides this way, so values agreeing to six digits compare equal.
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string variable_value(const game::GameVariable& v) {
    // A number variable prints through number_value and any other kind as its quoted text, the
    // forms that expect var compares and dump writes.
    if (const auto* number = std::get_if<game::GameNumber*>(&v.field))
        return number_value(**number);
    return quoted_text(game::text_of(v));
}

// A pending `set`, applied once the routine's state exists.
struct Assignment {
    std::string name;
    Word value;
    int line;
};

// Executes the lines of one scenario against one ScriptedGame, made on first need and rebuilt
// while settings still change.
class ScenarioRun {
  public:
    ScenarioRun(const std::string& name, std::ostream& output, std::ostream& errors,
                const ScenarioSettings& settings)
        : name_(name), output_(output), errors_(errors), settings_(settings) {}

    // current_line_ is set before each line so every message carries it. The first failed
    // expectation returns failed and the first ScriptError returns unreadable; no later line runs.
    ScenarioResult run(const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            current_line_ = line.number;
            try {
                if (!execute(line.words)) return ScenarioResult::failed;
            } catch (const ScriptError& e) {
                errors_ << name_ << ":" << line.number << ": " << e.message << "\n";
                return ScenarioResult::unreadable;
            }
        }
        return ScenarioResult::passed;
    }

  private:
    // Returns false when an expectation fails.
    bool execute(const std::vector<Word>& w) {
        // A line always has a first word here, since run_scenario drops blank lines and those
        // starting with #.
        const std::string& verb = w[0].text;
        if (verb == "time") {
            before_start(w, 2);
            const double seconds = decimal_number(w[1], "time");
            // The time of day counts from here; a start far outside the day would lose the
            // clock's milliseconds in it.
            if (!(seconds >= 0 && seconds < screen::seconds_per_day))
                throw ScriptError{"time is in seconds since midnight, 0 or more and less than "
                                  "86400, not " +
                                  quoted_text(w[1].text)};
            start_seconds_ = seconds;
            return true;
        }
        if (verb == "seed") {
            before_start(w, 2);
            const std::int64_t seed = whole_number(w[1], "seed");
            // The random state holds 24 bits.
            if (seed < 0 || seed > 0xFFFFFF) throw ScriptError{"seed must be 0 .. 16777215"};
            seed_ = static_cast<std::uint32_t>(seed);
            return true;
        }
        if (verb == "start") {
            before_start(w, 2);
            const std::int64_t n = whole_number(w[1], "start");
            if (!game::is_state_number(n)) throw ScriptError{"no state is numbered " + w[1].text};
            first_ = static_cast<game::State>(n);
            return true;
        }
        if (verb == "set") return set(w);
        if (verb == "press") return press(w);
        if (verb == "advance") {
            arity(w, 2);
            const std::int64_t ms = whole_number(w[1], "advance");
            if (ms < 0) throw ScriptError{"advance takes a number of milliseconds, 0 or more"};
            // An overflow_error raised while advancing becomes a refused line carrying its
            // message, instead of leaving run.
            try {
                before_run([ms](ScriptedGame& g) { g.advance(ms); });
            } catch (const std::overflow_error& e) {
                throw ScriptError{e.what()};
            }
            return true;
        }
        if (verb == "run") {
            arity(w, 1);
            return resume();
        }
        if (verb == "idle") {
            arity(w, 1);
            return idle();
        }
        if (verb == "expect") return expect(w);
        if (verb == "show") {
            arity(w, 1);
            show();
            return true;
        }
        if (verb == "dump") {
            arity(w, 1);
            dump();
            return true;
        }
        throw ScriptError{"unknown command " + quoted_text(verb)};
    }

    // n counts the command word, so arity(w, 2) means exactly one argument.
    static void arity(const std::vector<Word>& w, std::size_t n) {
        if (w.size() != n)
            throw ScriptError{"\"" + w[0].text + "\" takes " + std::to_string(n - 1) +
                              " argument(s)"};
    }

    // time, seed, start and set come before the first run. A runtime made earlier (for a
    // press, an advance or an expectation) is made again with them, and what was done to it
    // before is done again.
    void before_start(const std::vector<Word>& w, std::size_t n) {
        arity(w, n);
        // A game made for a press, an advance or an expectation may still be thrown away; once it
        // has run, its settings are fixed.
        if (game_ && game_->started())
            throw ScriptError{"\"" + w[0].text + "\" must come before the first run"};
        game_.reset();
    }

    // Made from the current time, seed and routine thread. The table is taken from this game's
    // state, so it is remade with every new game.
    ScriptedGame& game() {
        if (!game_) {
            game_ = std::make_unique<ScriptedGame>(start_seconds_, seed_, settings_.routine_thread);
            game_->set_step_limit(settings_.step_limit);
            table_ = game::game_variables(game_->game());
            // Assignments go in before the replayed presses and advances, whatever order the
            // scenario gave them.
            for (const Assignment& a : assignments_) assign(variable(a.name), a.value, a.name);
            for (const auto& action : actions_before_run_) action(*game_);
        }
        return *game_;
    }

    // Presses and advances before the first run, kept to be made again on a new runtime.
    void before_run(std::function<void(ScriptedGame&)> action) {
        ScriptedGame& g = game();
        action(g);
        // Kept only while the game has not run: after the first run nothing can rebuild it, so
        // later actions act on the running game alone.
        if (!g.started()) actions_before_run_.push_back(std::move(action));
    }

    const game::GameVariable& variable(const std::string& name) {
        // Ensures table_ exists and belongs to the current game.
        game();
        return named(table_, name);
    }

    static const game::GameVariable& named(const std::vector<game::GameVariable>& table,
                                           const std::string& name) {
        const game::GameVariable* v = game::find_variable(table, name);
        if (!v) throw ScriptError{"no game variable is named " + quoted_text(name)};
        return *v;
    }

    static void assign(const game::GameVariable& v, const Word& value, const std::string& name) {
        // A number goes through game_number; a text must be quoted, and a NotACardWord from
        // set_text becomes a refused line.
        if (auto* number = std::get_if<game::GameNumber*>(&v.field)) {
            **number = game_number(value, name);
        } else {
            if (!value.quoted) throw ScriptError{name + " is a text: give it in double quotes"};
            try {
                game::set_text(v, value.text);
            } catch (const game::NotACardWord& e) {
                throw ScriptError{e.what() + std::string(", not ") + quoted_text(value.text)};
            }
        }
    }

    bool set(const std::vector<Word>& w) {
        before_start(w, 3);
        // Checked now against a scratch state, applied when the runtime is made.
        if (scratch_table_.empty()) scratch_table_ = game::game_variables(scratch_);
        // Checking here reports an unknown name or bad value at the set's own line, not at
        // whatever later line first makes the game.
        assign(named(scratch_table_, w[1].text), w[2], w[1].text);
        assignments_.push_back({w[1].text, w[2], current_line_});
        return true;
    }

    // What a press line that looks like it holds a comment means instead.
    static constexpr const char* hash_key_note =
        "; on a press line # is the # key, not a comment: put the comment on a line of its own";

    // True when a bare # comes before index at: for "press a # note", if note is not a key, the
    // hint that # was pressed as a key is added.
    static bool follows_a_hash_key(const std::vector<Word>& w, std::size_t at) {
        return std::any_of(w.begin() + 1, w.begin() + static_cast<std::ptrdiff_t>(at),
                           [](const Word& word) { return !word.quoted && word.text == "#"; });
    }

    // Every key is parsed before any is pressed, so a bad key refuses the line with nothing
    // pressed; the keys then go down in order.
    bool press(const std::vector<Word>& w) {
        if (w.size() < 2) throw ScriptError{"press takes one key or more"};
        std::vector<screen::Key> keys;
        for (std::size_t i = 1; i < w.size(); ++i) {
            const auto key = w[i].quoted ? std::nullopt : parse_key(w[i].text);
            if (!key)
                throw ScriptError{quoted_text(w[i].text) +
                                  " is not a key (a character, space or ext:N)" +
                                  (follows_a_hash_key(w, i) ? hash_key_note : "")};
            keys.push_back(*key);
        }
        before_run([keys](ScriptedGame& g) {
            for (screen::Key key : keys) g.runtime().key_down(key);
        });
        return true;
    }

    // A run while the routine waits for a key-down, with none pressed since, is refused, as it
    // would never return. A false from run means the routine ended.
    bool resume() {
        ScriptedGame& g = game();
        if (g.started() && !g.ended() && g.stop() == screen::Stop::wait &&
            !g.runtime().key_went_down())
            throw ScriptError{
                "the routine waits for a key-down and none was pressed: it would wait for ever"};
        if (!g.run(first_)) return routine_ended();
        return true;
    }

    // Resumes at least once, then again while the routine stops at a pause, so it ends at a poll
    // or a wait; a refused resume throws here as in run.
    bool idle() {
        do {
            if (!resume()) return false;
        } while (game().stop() == screen::Stop::pause);
        return true;
    }

    bool routine_ended() {
        // An empty failure message is reported as the routine having been stopped.
        errors_ << name_ << ":" << current_line_ << ": the game routine ended: "
                << (game().failure().empty() ? "it was stopped" : escaped(game().failure()))
                << "\n";
        print_page(errors_);
        return false;
    }

    bool expect(const std::vector<Word>& w) {
        if (w.size() < 2) throw ScriptError{"expect what? row, cursor, state, stop or var"};
        const std::string& what = w[1].text;
        ScriptedGame& g = game();
        if (what == "row") {
            arity(w, 4);
            const std::int64_t row = whole_number(w[2], "row");
            if (row < 1 || row > screen::page_rows) throw ScriptError{"rows are 1 to 25"};
            if (!w[3].quoted) throw ScriptError{"the row's text must be in double quotes"};
            // Both sides are trimmed on the right and quoted, so trailing spaces never matter and
            // a mismatch shows the exact bytes.
            return check("row " + w[2].text, quoted_text(trimmed_right(w[3].text)),
                         quoted_text(trimmed_right(g.page().row_text(static_cast<int>(row)))));
        }
        if (what == "cursor") {
            arity(w, 4);
            // Rebuilt from the parsed numbers, so "05 3" compares as "5 3".
            const std::string expected = std::to_string(whole_number(w[2], "row")) + " " +
                                         std::to_string(whole_number(w[3], "column"));
            const screen::CursorPosition c = g.page().cursor();
            return check("cursor", expected,
                         std::to_string(c.row) + " " + std::to_string(c.column));
        }
        if (what == "state") {
            arity(w, 3);
            return check("state", std::to_string(whole_number(w[2], "state")),
                         std::to_string(g.last_state()));
        }
        if (what == "stop") {
            arity(w, 3);
            if (w[2].text != "poll" && w[2].text != "wait" && w[2].text != "pause")
                throw ScriptError{"a stop is poll, wait or pause"};
            // Before the first run the actual side is "not started", which no accepted stop word
            // equals, so the check fails.
            return check("stop", w[2].text, g.started() ? stop_name(g.stop()) : "not started");
        }
        if (what == "var") {
            arity(w, 4);
            const game::GameVariable& v = variable(w[2].text);
            std::string expected;
            if (std::holds_alternative<game::GameNumber*>(v.field)) {
                // Both sides go through number_value, the expected one after rounding to single
                // precision, so 0.1 matches a variable holding 0.1f.
                expected = number_value(game_number(w[3], w[2].text));
            } else {
                if (!w[3].quoted)
                    throw ScriptError{w[2].text + " is a text: give it in double quotes"};
                expected = quoted_text(w[3].text);
            }
            return check(w[2].text, expected, variable_value(v));
        }
        throw ScriptError{"expect what? row, cursor, state, stop or var, not " + quoted_text(what)};
    }

    // Compares the formatted texts exactly; a mismatch writes both and the whole page to errors
    // and returns false, which ends the scenario.
    bool check(const std::string& what, const std::string& expected, const std::string& actual) {
        if (expected == actual) return true;
        errors_ << name_ << ":" << current_line_ << ": expect " << what << " failed\n"
                << "  expected: " << expected << "\n"
                << "  actual:   " << actual << "\n";
        print_page(errors_);
        return false;
    }

    // Writes each row with a right-aligned label such as " 3|", trimmed and escaped, then the
    // cursor, state and stop. It calls game(), so it may make the game.
    void print_page(std::ostream& out) {
        ScriptedGame& g = game();
        out << "  page:\n";
        for (int row = 1; row <= screen::page_rows; ++row) {
            char label[8];
            std::snprintf(label, sizeof label, "%2d|", row);
            out << "  " << label << escaped(trimmed_right(g.page().row_text(row))) << "\n";
        }
        const screen::CursorPosition c = g.page().cursor();
        out << "  cursor " << c.row << " " << c.column << ", state " << g.last_state() << ", stop "
            << (g.started() ? stop_name(g.stop()) : "not started") << "\n";
    }

    void show() { print_page(output_); }

    void dump() {
        game();
        // One line per variable, in the table's order.
        for (const game::GameVariable& v : table_)
            output_ << v.name << " " << variable_value(v) << "\n";
    }

    std::string name_;
    std::ostream& output_;
    std::ostream& errors_;
    ScenarioSettings settings_;
    int current_line_ = 0;
    double start_seconds_ = 0;
    // Used for the game unless a seed line changes it.
    std::uint32_t seed_ = screen::RandomSource::start_state;
    // The state the routine starts from, changed by start.
    game::State first_ = game::State::title;
    // Null until a command needs the game, and again after each setting that must come before the
    // first run.
    std::unique_ptr<ScriptedGame> game_;
    std::vector<game::GameVariable> table_;
    // What `set` checks its values against, made at the first set.
    game::GameState scratch_;
    std::vector<game::GameVariable> scratch_table_;
    // In line order; applied to every new game before the replayed actions.
    std::vector<Assignment> assignments_;
    std::vector<std::function<void(ScriptedGame&)>> actions_before_run_;
};

} // namespace

ScenarioResult run_scenario(std::istream& input, const std::string& name, std::ostream& output,
                            std::ostream& errors, const ScenarioSettings& settings) {
    std::vector<Line> lines;
    std::string text;
    // Every line is split before any command runs, so a malformed line refuses the scenario even
    // after valid ones.
    for (int number = 1; std::getline(input, text); ++number) {
        try {
            // A comment line is passed over whole, whatever quotes it holds.
            const auto first = text.find_first_not_of(" \t\r");
            if (first == std::string::npos || text[first] == '#') continue;
            Line line{number, split_words(text)};
            lines.push_back(std::move(line));
        } catch (const ScriptError& e) {
            errors << name << ":" << number << ": " << e.message << "\n";
            return ScenarioResult::unreadable;
        }
    }
    // Only bad() marks a read error; reaching the end of the input sets eof and fail, the normal
    // way out of the loop.
    if (input.bad()) {
        errors << name << ": the scenario could not be read to its end\n";
        return ScenarioResult::unreadable;
    }
    // A scenario with nothing to do would pass without checking anything.
    if (lines.empty()) {
        errors << name << ": the scenario holds no command (it is empty or only comments)\n";
        return ScenarioResult::unreadable;
    }
    return ScenarioRun(name, output, errors, settings).run(lines);
}

ScenarioResult run_scenario_file(const std::string& path, std::ostream& output,
                                 std::ostream& errors) {
    // A path of "-" reads standard input under the name <stdin>, with the default settings as for
    // a file.
    if (path == "-") return run_scenario(std::cin, "<stdin>", output, errors);
    std::error_code error;
    // A directory opens as a file that reads as empty.
    if (std::filesystem::is_directory(path, error)) {
        errors << path << ": is a directory, not a scenario file\n";
        return ScenarioResult::unreadable;
    }
    std::ifstream file(path);
    if (!file) {
        errors << path << ": cannot open the file (" << std::strerror(errno) << ")\n";
        return ScenarioResult::unreadable;
    }
    return run_scenario(file, path, output, errors);
}

} // namespace scripted
