// Whether a side has lost: a side is out when none of its nine hand slots holds a char and
// none of its four lines has a name. A line's hp never counts, since the defeat sweep before
// every out test has already cleared the lines whose chars fell.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "game/game_state.h"
#include "game/out_tests.h"

namespace {

using game::BattleLine;
using game::Card;
using game::GameNumber;
using game::GameState;
using game::Side;
using game::side_is_out;

using game::CardKind;
using game::CardType;

const Card potion{"Potion", CardType::item, 4, 0, 0, CardKind::heal};
const Card chant{"Fairy chant", CardType::spell, 4, 0, 0, CardKind::heal_all};
const Card mana{"Mana", CardType::mana, 0, 0, 0, CardKind::empty};
const Card witch{"Vima the witch", CardType::character, 8, 8, 31, CardKind::black};

// Items, spells, mana and empty slots: nothing that keeps a side in the game.
game::Hand hand_without_chars() {
    return {potion, chant, mana, Card{}, potion, mana, chant, Card{}, mana};
}

BattleLine char_line(GameNumber hp) {
    BattleLine l;
    l.name = "Vima the witch";
    l.kind = CardKind::black;
    l.ap = 8;
    l.hp = hp;
    l.sp_ap = 31;
    return l;
}

// A line whose char has gone, but whose numbers were changed after it went (an attack on an
// empty line takes its hp below 0, a heal above it; an effect can set its magic or shield).
BattleLine empty_line_with_numbers(GameNumber hp) {
    BattleLine l;
    l.hp = hp;
    l.ap = 3;
    l.magic = 1;
    l.defended = 1;
    l.shield = 38;
    return l;
}

struct OutCase {
    const char* what;
    void (*arrange)(game::Hand&, game::Lines&);
    bool out;
    GameNumber count;
};

std::ostream& operator<<(std::ostream& out, const OutCase& c) {
    return out << c.what;
}

const OutCase cases[] = {
    {"no char in hand, four empty lines", [](game::Hand&, game::Lines&) {}, true, 13},
    {"one char in the hand", [](game::Hand& h, game::Lines&) { slot(h, 5) = witch; }, false, 12},
    {"a char in slot 9 only", [](game::Hand& h, game::Lines&) { slot(h, 9) = witch; }, false, 12},
    {"one char on a line", [](game::Hand&, game::Lines& l) { line(l, 3) = char_line(8); }, false,
     12},
    {"a line with hp above 0 but no name counts as empty",
     [](game::Hand&, game::Lines& l) { line(l, 2) = empty_line_with_numbers(7); }, true, 13},
    {"a line with hp below 0 but no name counts as empty",
     [](game::Hand&, game::Lines& l) { line(l, 4) = empty_line_with_numbers(-9); }, true, 13},
    {"a char on a line at hp 0 still keeps the side in",
     [](game::Hand&, game::Lines& l) { line(l, 4) = char_line(0); }, false, 12},
    {"a char on a line below hp 0 still keeps the side in",
     [](game::Hand&, game::Lines& l) { line(l, 1) = char_line(-5); }, false, 12},
    {"chars in the hand and on the lines",
     [](game::Hand& h, game::Lines& l) {
         slot(h, 1) = witch;
         slot(h, 9) = witch;
         line(l, 1) = char_line(8);
         line(l, 4) = char_line(8);
     },
     false, 9},
};

class SideIsOut : public testing::TestWithParam<std::tuple<OutCase, Side>> {};

// The other side is given chars everywhere, so a test of the wrong side's hand or lines, or
// a count written to the wrong side's counter, shows.
TEST_P(SideIsOut, CountsSlotsWithoutCharsAndLinesWithoutNames) {
    const auto& [c, side] = GetParam();
    const Side other = game::opponent(side);
    GameState g;
    g.side(side).hand = hand_without_chars();
    c.arrange(g.side(side).hand, g.side(side).lines);
    g.side(other).hand.fill(witch);
    g.side(other).lines.fill(char_line(8));
    // Left from an earlier test: the count starts again from 0.
    g.side(side).out_count = 5;
    g.side(other).out_count = 5;

    const char* name = side == Side::player ? "player" : "cpu";
    EXPECT_EQ(side_is_out(g, side), c.out) << c << ", " << name;
    const GameNumber count = g.side(side).out_count;
    const GameNumber other_count = g.side(other).out_count;
    EXPECT_EQ(count, c.count) << c << ", " << name;
    EXPECT_EQ(other_count, 5) << c << ", " << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SideIsOut,
                         testing::Combine(testing::ValuesIn(cases),
                                          testing::Values(Side::player, Side::cpu)),
                         [](const testing::TestParamInfo<SideIsOut::ParamType>& info) {
                             return std::string(std::get<1>(info.param) == Side::player ? "player_"
                                                                                        : "cpu_") +
                                    std::to_string(info.index);
                         });

} // namespace
