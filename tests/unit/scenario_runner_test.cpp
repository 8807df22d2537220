// The scenario runner's answer to scripts it must refuse. A script the runner takes wrongly
// either passes without checking anything or drives the game into values it cannot hold (an
// infinite HP, a clock that wraps to a negative time), so each case names the outcome and a
// part of the message that says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "scenario.h"

namespace {

using scripted::ScenarioResult;

// One row of the parameterized suite below: a label, the script fed to the runner as its whole
// input, the result the runner must return, and what its error stream must hold.
struct RunnerCase {
    // Only this label is printed for a case, through PrintTo below.
    const char* what;
    std::string script;
    ScenarioResult result;
    // A part of the message on the error stream; empty when nothing may be written there.
    std::string message;
};

// Googletest looks this function up beside the parameter's type when it prints a parameter;
// printing the label alone keeps scripts full of control bytes out of the report.
void PrintTo(const RunnerCase& c, std::ostream* out) {
    *out << c.what;
}

// What a run leaves to check: its result and all the text written to the error stream; the
// ordinary output is thrown away.
struct Outcome {
    ScenarioResult result;
    std::string errors;
};

// Runs a script held in memory and touches no file, so the cases about files go through
// ScenarioFile instead.
Outcome run(const std::string& script) {
    std::istringstream input(script);
    std::ostringstream output;
    std::ostringstream errors;
    // The script is named "case", which is why the expected messages start "case:" alone or
    // "case:N:" with the refused line's number, as in "case:2: \"expect\" takes".
    const ScenarioResult result = scripted::run_scenario(input, "case", output, errors);
    // The error text is copied out here, before the streams go out of scope at the return.
    return {result, errors.str()};
}

// A char for slot 1 and "0" at the menu with no char on a line: a message and its pause of
// 4000 ms, which sleeps on the virtual clock.
const std::string refused_battle = "start 100\n"
                                   "set hand1_name \"Genoi the panda\"\n"
                                   "set hand1_type \"char\"\n";
// After refused_battle, the first run stops at the menu that start 100 opens, and pressing 0 there
// stops the game at its pause; the caller's next run does the 4000 ms sleep. After advance
// 9223372036854700000 the clock has 9223372036854775807 − 9223372036854700000 = 75807 ms left,
// room for 4000. After advance 9223372036854775807 it has none, so the routine ends with the
// clock's message.
const std::string pause_after_the_refused_battle = "run\npress 0\nrun\nexpect stop pause\n";

// Each INSTANTIATE_TEST_SUITE_P below adds its group of RunnerCase values to this one test, under
// its own prefix.
class ScenarioRunner : public ::testing::TestWithParam<RunnerCase> {};

// The result is checked first, and the errors are streamed with a wrong result, so the failure
// shows why the runner answered as it did.
TEST_P(ScenarioRunner, AnswersWithItsOutcomeAndSaysWhy) {
    const RunnerCase& c = GetParam();
    const Outcome outcome = run(c.script);
    EXPECT_EQ(outcome.result, c.result) << outcome.errors;
    // An empty message is strict: the errors must be wholly empty, so every passing case also
    // shows that the runner wrote nothing there on success.
    if (c.message.empty())
        EXPECT_EQ(outcome.errors, "");
    else
        EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
}

// A script with no command would pass while checking nothing, so the runner answers unreadable; a
// single run is enough to count as a command.
INSTANTIATE_TEST_SUITE_P(
    NothingToRun, ScenarioRunner,
    ::testing::Values(RunnerCase{"an empty script", "", ScenarioResult::unreadable,
                                 "case: the scenario holds no command"},
                      RunnerCase{"only comments and blank lines", "# a comment\n\n   \n\t# more\n",
                                 ScenarioResult::unreadable, "holds no command"},
                      RunnerCase{"one command", "run\n", ScenarioResult::passed, ""}));

// A `#` after white space starts a comment to the end of the line, except inside a text and
// on a press line, where `#` is a key. The title's row 1 is "Tolverin card game".
INSTANTIATE_TEST_SUITE_P(
    Comments, ScenarioRunner,
    ::testing::Values(
        RunnerCase{"a comment after a command",
                   "time 43200   # noon\nrun # to the title\nexpect stop wait\t# it waits\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"a comment after a text",
                   "run\nexpect row 1 \"Tolverin card game\" # the title\n", ScenarioResult::passed,
                   ""},
        RunnerCase{"a # inside a text is text",
                   "set hand1_name \"Potion # 2\"\nexpect var hand1_name \"Potion # 2\"\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"a # inside a text is compared as text", "run\nexpect row 1 \"Tolverin #\"\n",
                   ScenarioResult::failed, "expected: \"Tolverin #\""},
        RunnerCase{"a # right after a text is a word",
                   "run\nexpect row 1 \"Tolverin card game\"#x\n", ScenarioResult::unreadable,
                   "case:2: \"expect\" takes"},
        RunnerCase{"a # inside a word is part of it", "seed 12#3\n", ScenarioResult::unreadable,
                   "seed must be a whole number, not \"12#3\""},
        RunnerCase{"a comment does not hide missing arguments", "time # noon\n",
                   ScenarioResult::unreadable, "case:1: \"time\" takes 1 argument(s)"},
        RunnerCase{"a press line presses the # key", "run\npress # x\nrun\nexpect state 100\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"a # on a press line is a key, and the runner says so", "press x # key-downs\n",
                   ScenarioResult::unreadable,
                   "\"key-downs\" is not a key (a character, space or ext:N); on a press line # "
                   "is the # key, not a comment"}));

// The game keeps its numbers in single precision.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScenarioRunner,
    ::testing::Values(
        RunnerCase{"set beyond the largest float", "set hand1_hp 1e39\n",
                   ScenarioResult::unreadable,
                   "case:1: hand1_hp must be a finite single-precision number"},
        RunnerCase{"set below the most negative float", "set cpu_line3_hp -1e39\n",
                   ScenarioResult::unreadable, "cpu_line3_hp must be a finite single-precision"},
        RunnerCase{"set at the point that rounds to infinity", "set hand1_hp 3.40282357e38\n",
                   ScenarioResult::unreadable, "finite single-precision"},
        RunnerCase{"set of a number too large for a double", "set hand1_hp 1e400\n",
                   ScenarioResult::unreadable, "hand1_hp must be a number, not \"1e400\""},
        RunnerCase{"set of inf", "set hand1_hp inf\n", ScenarioResult::unreadable,
                   "must be a number"},
        RunnerCase{"set of nan", "set hand1_hp nan\n", ScenarioResult::unreadable,
                   "must be a number"},
        RunnerCase{"expect var beyond the largest float", "expect var hand1_hp 1e39\n",
                   ScenarioResult::unreadable, "hand1_hp must be a finite single-precision"},
        // The largest float and a value that rounds to it are whole numbers too large for a
        // 64-bit integer: they must still print and compare as their digits.
        RunnerCase{"set and expect the largest float",
                   "set hand1_hp 3.4028235e38\nexpect var hand1_hp "
                   "340282346638528859811704183484516925440\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"set a value that rounds to the most negative float",
                   "set hand1_hp -3.40282356e38\nexpect var hand1_hp -3.4028234663852886e38\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"a large value that fails says so in digits",
                   "set hand1_hp 1e30\nexpect var hand1_hp 0\n", ScenarioResult::failed,
                   "actual:   1000000015047466219876688855040"}));

// A card type or kind is one of the game's words; any other text is no card a game can hold.
INSTANTIATE_TEST_SUITE_P(
    CardWords, ScenarioRunner,
    ::testing::Values(
        RunnerCase{"set of a type outside the vocabulary", "set hand1_type \"chat\"\n",
                   ScenarioResult::unreadable,
                   "case:1: hand1_type must be a card type, one of \"\", \"char\", \"item\", "
                   "\"spell\", \"mana\", not \"chat\"\n"},
        RunnerCase{"set of a kind outside the vocabulary, after a good one",
                   "set line2_kind \"red\"\nset cpu_line2_kind \"Red\"\n",
                   ScenarioResult::unreadable,
                   "case:2: cpu_line2_kind must be a card kind, one of \"\", \"brown\""},
        RunnerCase{"a refused kind names its control byte", "set hand1_kind \"\x1B\"\n",
                   ScenarioResult::unreadable, ", not \"\\x1B\"\n"},
        RunnerCase{"set and expect the words",
                   "set cpu_want_type \"spell\"\n"
                   "set hand3_kind \"int dmg\"\nset hand3_type \"\"\n"
                   "expect var cpu_want_type \"spell\"\nexpect var hand3_kind \"int dmg\"\n"
                   "expect var hand3_type \"\"\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"expect of a word outside the vocabulary fails as any other text",
                   "expect var hand1_type \"chat\"\n", ScenarioResult::failed,
                   "expected: \"chat\""}));

// The virtual clock is a signed 64-bit count of milliseconds; the time of day starts within
// one day.
INSTANTIATE_TEST_SUITE_P(
    Clock, ScenarioRunner,
    ::testing::Values(
        RunnerCase{"advance to the clock's last millisecond", "advance 9223372036854775807\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"advance past the clock's last millisecond",
                   "advance 9223372036854775807\nadvance 9223372036854775807\n",
                   ScenarioResult::unreadable,
                   "case:2: the virtual clock cannot move on 9223372036854775807 ms"},
        RunnerCase{"advance by one past the last millisecond after a run",
                   "run\nadvance 9223372036854775000\nadvance 807\nadvance 1\n",
                   ScenarioResult::unreadable, "case:4: the virtual clock cannot move on 1 ms"},
        RunnerCase{"a pause that would sleep past the last millisecond",
                   refused_battle + "advance 9223372036854775807\n" +
                       pause_after_the_refused_battle + "run\n",
                   ScenarioResult::failed,
                   "the game routine ended: the virtual clock cannot move on"},
        RunnerCase{"the same pause with room on the clock",
                   refused_battle + "advance 9223372036854700000\n" +
                       pause_after_the_refused_battle + "run\nexpect state 100\nexpect stop poll\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"time at the last moment of the day", "time 86399.999\nrun\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"time at midnight of the next day", "time 86400\n", ScenarioResult::unreadable,
                   "case:1: time is in seconds since midnight"},
        RunnerCase{"time before midnight", "time -0.5\n", ScenarioResult::unreadable,
                   "time is in seconds since midnight"},
        RunnerCase{"time far beyond a day", "time 1e300\n", ScenarioResult::unreadable,
                   "time is in seconds since midnight"}));

// `start` takes the number of a state only: the two unnumbered points of the flow are never
// reported, so they cannot be started from, and a number must not match a state by wrapping to
// 32 bits (4294967301 is 2^32 + 5, the title's number).
INSTANTIATE_TEST_SUITE_P(
    Start, ScenarioRunner,
    ::testing::Values(
        RunnerCase{"start at the deal, which runs on to the menu",
                   "start 10\nrun\nexpect state 100\n", ScenarioResult::passed, ""},
        RunnerCase{"start at the last state of the list",
                   "start 60000\nrun\nexpect state 60000\nexpect row 1 \"You have lost!! :(\"\n",
                   ScenarioResult::passed, ""},
        RunnerCase{"start at the computer's effect, which has no number", "start -1\n",
                   ScenarioResult::unreadable, "case:1: no state is numbered -1"},
        RunnerCase{"start at the sweep of the player's lines, which has no number", "start -2\n",
                   ScenarioResult::unreadable, "no state is numbered -2"},
        RunnerCase{"start at 0", "start 0\n", ScenarioResult::unreadable, "no state is numbered 0"},
        RunnerCase{"start at a number between two states", "start 6\n", ScenarioResult::unreadable,
                   "no state is numbered 6"},
        RunnerCase{"start at a number that wraps to the title's", "start 4294967301\n",
                   ScenarioResult::unreadable, "no state is numbered 4294967301"}));

// Bytes outside printable ASCII are shown as \xNN, so the message is one readable line.
INSTANTIATE_TEST_SUITE_P(
    EscapedInMessages, ScenarioRunner,
    ::testing::Values(
        RunnerCase{"an unknown command with control and UTF-8 bytes", "frob\x01\xC3\xA9\n",
                   ScenarioResult::unreadable, "unknown command \"frob\\x01\\xC3\\xA9\""},
        RunnerCase{"a key that is a control byte", "press \x1B\n", ScenarioResult::unreadable,
                   "\"\\x1B\" is not a key"},
        RunnerCase{"a variable name with a bell", "set hand1_\x07name \"x\"\n",
                   ScenarioResult::unreadable, "no game variable is named \"hand1_\\x07name\""},
        RunnerCase{"a number with a delete byte", "seed 12\x7F\n", ScenarioResult::unreadable,
                   "seed must be a whole number, not \"12\\x7F\""},
        RunnerCase{"an unknown escape of a control byte", "set hand1_name \"a\\\x02\"\n",
                   ScenarioResult::unreadable, "not before \"\\x02\""},
        RunnerCase{"expect of an unknown thing", "expect \xFF\n", ScenarioResult::unreadable,
                   "not \"\\xFF\""},
        RunnerCase{"a page with a control byte in a failure report",
                   refused_battle + "set hand1_name \"Gen\x01oi\"\nrun\nexpect row 1 \"x\"\n",
                   ScenarioResult::failed, "Gen\\x01oi"}));

// Walks every byte of the error text for three scripts with control or non-ASCII bytes: one in a
// command word, one on a press line, and one in a card name that reaches the failure report
// through the page row.
TEST(ScenarioRunner, WritesNoRawControlOrNonAsciiByteInItsMessages) {
    for (const std::string& script :
         {std::string("frob\x01\xC3\xA9\n"), std::string("press \x1B\x7F\n"),
          refused_battle + "set hand1_name \"\x1B[2J\"\nrun\nexpect row 1 \"x\"\n"}) {
        const Outcome outcome = run(script);
        for (char c : outcome.errors) {
            // The cast to unsigned char makes bytes from 0x80 up compare as 128..255 rather than
            // negative where char is signed, so a byte such as 0xC3 fails the 32..126 test;
            // newline is the only byte allowed outside that range.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(c == '\n' || (byte >= 32 && byte <= 126))
                << "byte " << int(byte) << " in: " << outcome.errors;
        }
    }
}

// Files that read as no scenario at all.
class ScenarioFile : public ::testing::Test {
  protected:
    // Each test gets a folder named with the process id, so test processes running at once do not
    // share files.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("scenario_file_test_" + std::to_string(::getpid()));
        // Creates the folder and any missing parents; a folder that already exists is not an
        // error.
        std::filesystem::create_directories(folder_);
    }
    // Removes the folder together with every file that file_with wrote into it.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes the text to a file of the given name in this test's folder and returns its path.
    std::string file_with(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // whole before the runner opens it.
        std::ofstream(path) << text;
        return path.string();
    }

    // Works like run, but through the file entry point, whose messages begin with the path rather
    // than "case".
    Outcome run_file(const std::string& path) {
        std::ostringstream output;
        std::ostringstream errors;
        const ScenarioResult result = scripted::run_scenario_file(path, output, errors);
        return {result, errors.str()};
    }

    // Set afresh in SetUp for each test.
    std::filesystem::path folder_;
};

TEST_F(ScenarioFile, ADirectoryIsRefused) {
    // The folder exists, since SetUp made it, so the runner refuses it as a directory and not as a
    // missing file.
    const Outcome outcome = run_file(folder_.string());
    EXPECT_EQ(outcome.result, ScenarioResult::unreadable);
    // The whole error text is compared, so the path, the wording and the closing newline must all
    // match.
    EXPECT_EQ(outcome.errors, folder_.string() + ": is a directory, not a scenario file\n");
}

TEST_F(ScenarioFile, AnEmptyFileIsRefused) {
    const std::string path = file_with("empty.scn", "");
    const Outcome outcome = run_file(path);
    EXPECT_EQ(outcome.result, ScenarioResult::unreadable);
    // For a file, the runner adds to the empty-script message a note on why the file holds no
    // command.
    EXPECT_EQ(outcome.errors,
              path + ": the scenario holds no command (it is empty or only comments)\n");
}

TEST_F(ScenarioFile, AMissingFileIsRefusedWithTheReason) {
    // Nothing was written under this name, so opening fails, and the message ends with the
    // system's reason in parentheses.
    const std::string path = (folder_ / "missing.scn").string();
    const Outcome outcome = run_file(path);
    EXPECT_EQ(outcome.result, ScenarioResult::unreadable);
    EXPECT_EQ(outcome.errors, path + ": cannot open the file (No such file or directory)\n");
}

TEST_F(ScenarioFile, AFileWithACommandRuns) {
    // The title stops at its wait for a key, so both of the file's commands pass.
    const Outcome outcome = run_file(file_with("title.scn", "run\nexpect stop wait\n"));
    EXPECT_EQ(outcome.result, ScenarioResult::passed) << outcome.errors;
}

} // namespace
