// Slot, line and card numbers that no game can reach, set up by a scenario: each is refused
// with an error that names the place, the variable and the value, and the scenario fails
// (status 1) instead of reaching outside a hand or the lines.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/checked_numbers.h"
#include "scenario.h"

namespace {

using scripted::ScenarioResult;

// One scenario script and a text that must appear somewhere in the error output.
struct Impossible {
    const char* script;
    const char* error;
};

// The states that read a slot or line variable at once, entered with every variable reset,
// and variables set far out of range.
const Impossible impossible_positions[] = {
    {"start 9010", "hand slot 0 (cpu_slot_roll) is not one of 1..9"},
    {"start 9200", "battle line 0 (cpu_place_line) is not one of 1..4"},
    {"start 9300", "hand slot 0 (cpu_place_slot) is not one of 1..9"},
    {"start 10000", "hand slot 0 (cpu_place_slot) is not one of 1..9"},
    {"start 10400", "battle line 0 (battle_line) is not one of 1..4"},
    {"start 10500", "battle line 0 (battle_line) is not one of 1..4"},
    {"start 11000", "battle line 0 (battle_line) is not one of 1..4"},
    {"start 20005", "battle line 0 (battle_line) is not one of 1..4"},
    {"start 20007", "battle line 0 (battle_line) is not one of 1..4"},
    {"start 20500", "battle line 0 (battle_line) is not one of 1..4"},
    {"start 22000", "battle line 0 (battle_line) is not one of 1..4"},
    {"set deal_count 50\nstart 10", "deal slot 51 (deal_count) is not one of 1..18"},
    {"set battle_line 1e9\nstart 10500", "battle line 1000000000 (battle_line) is not one of 1..4"},
    {"set cpu_place_slot 1e9\nstart 10000",
     "hand slot 1000000000 (cpu_place_slot) is not one of 1..9"},
    {"set cpu_slot_roll 1e30\nstart 9010", "hand slot 1e+30 (cpu_slot_roll) is not one of 1..9"},
    {"set cpu_place_line 2.5\nstart 9200", "battle line 2.5 (cpu_place_line) is not one of 1..4"},
    {"set cpu_target 5\nstart 9012", "battle line 5 (cpu_target) is not one of 0..4"},
};

// Values print as plainly as they can, as the expected texts above show: 2.5, 1000000000 for 1e9,
// and 1e+30.
TEST(ImpossiblePositions, FailTheScenarioWithAPlainError) {
    for (const Impossible& c : impossible_positions) {
        SCOPED_TRACE(c.script);
        // "run" is appended so that each script's set and start lines are followed by running the
        // game from that state.
        std::istringstream input(std::string(c.script) + "\nrun\n");
        std::ostringstream output;
        std::ostringstream errors;
        // The scenario must end failed, and the expected message need only appear somewhere in the
        // errors, not make up all of them.
        EXPECT_EQ(scripted::run_scenario(input, "case", output, errors), ScenarioResult::failed);
        EXPECT_NE(errors.str().find(c.error), std::string::npos) << errors.str();
    }
}

TEST(WholeNumberIn, TakesOnlyWholeNumbersInRange) {
    // slot_number takes 1..9 and line_number takes 1..4, returning the whole number. line_or_none
    // also takes 0 and returns nullopt for it, so 0 means no line.
    EXPECT_EQ(game::slot_number(1, "v"), 1);
    EXPECT_EQ(game::slot_number(9, "v"), 9);
    EXPECT_EQ(game::line_number(4, "v"), 4);
    EXPECT_EQ(game::line_or_none(0, "v"), std::nullopt);
    EXPECT_EQ(game::line_or_none(3, "v"), 3);
    // The refused values cover both ends of the range, fractions, huge values of either sign, both
    // an infinity and NaN. 8.999 is refused rather than taken as 8 or 9, so values are neither
    // rounded nor truncated.
    const float refused[] = {0,
                             10,
                             -1,
                             0.5f,
                             8.999f,
                             1e30f,
                             -1e30f,
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (float value : refused) {
        SCOPED_TRACE(value);
        EXPECT_THROW(game::slot_number(value, "v"), std::out_of_range);
    }
    EXPECT_THROW(game::line_number(5, "v"), std::out_of_range);
    EXPECT_THROW(game::line_or_none(-1, "v"), std::out_of_range);
}

// The named helpers add the variable in parentheses after the value. checked_in takes the place
// and bounds itself and prints no variable.
TEST(WholeNumberIn, ErrorNamesPlaceVariableAndValue) {
    try {
        game::slot_number(0, "cpu_slot_roll");
        FAIL() << "slot 0 was taken";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "hand slot 0 (cpu_slot_roll) is not one of 1..9");
    }
    try {
        game::checked_in(12, 1, 4, "battle line");
        FAIL() << "line 12 was taken";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "battle line 12 is not one of 1..4");
    }
}

} // namespace
