// Counting and paying the mana cards of a special attack, for either side: which slots pay,
// which keep their cards, where the need ends, and that one side's payment never touches the
// other side's hand, flags or need.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/game_state.h"
#include "game/special_attacks.h"

namespace {

using game::Card;
using game::count_mana_cards;
using game::GameNumber;
using game::GameState;
using game::Hand;
using game::pay_mana_cards;
using game::Side;
using game::SideState;
using game::SlotFlags;

Side other(Side side) {
    return side == Side::player ? Side::cpu : Side::player;
}

const Card mana{"Mana", game::CardType::mana, 0, 0, 0, game::CardKind::empty};

// The slots without mana hold a char, an item or a spell, so that a slot emptied by mistake
// shows; slot 8, when it holds no mana, is empty, which must not count as mana either.
Hand hand_with_mana_in(const std::vector<int>& mana_slots) {
    const Card others[] = {
        {"Vima the witch", game::CardType::character, 8, 8, 31, game::CardKind::black},
        {"Potion", game::CardType::item, 4, 0, 0, game::CardKind::heal},
        {"Ki defender", game::CardType::spell, 38, 0, 0, game::CardKind::def},
    };
    Hand hand;
    for (int s = 1; s <= game::hand_slots; ++s) {
        const bool is_mana = std::ranges::find(mana_slots, s) != mana_slots.end();
        slot(hand, s) = is_mana ? mana : s == 8 ? Card{} : others[(s - 1) % 3];
    }
    return hand;
}

// The hand as text, slot by slot, so that a failure shows which slot went wrong.
std::string describe(const Hand& hand) {
    std::ostringstream out;
    for (int s = 1; s <= game::hand_slots; ++s) {
        const Card& c = slot(hand, s);
        out << s << ": '" << c.name << "' '" << word_of(c.type) << "' " << c.ap << " " << c.hp
            << " " << c.sp_ap << " '" << word_of(c.kind) << "'\n";
    }
    return out.str();
}

struct PaymentCase {
    const char* what;
    std::vector<int> mana_slots;
    GameNumber need;
    bool paid;
    GameNumber need_after;
    std::vector<int> emptied;
};

std::ostream& operator<<(std::ostream& out, const PaymentCase& c) {
    return out << c.what;
}

const char* name_of(Side side) {
    return side == Side::player ? "player" : "cpu";
}

class ManaPayment : public testing::TestWithParam<std::tuple<PaymentCase, Side>> {};

TEST_P(ManaPayment, CountsThenPaysFromTheLowestSlots) {
    const auto& [c, side] = GetParam();
    GameState g;
    SideState& mine = g.side(side);
    SideState& theirs = g.side(other(side));
    mine.hand = hand_with_mana_in(c.mana_slots);
    theirs.hand = mine.hand;
    mine.mana_need = c.need;
    theirs.mana_need = 2;
    // Flags and a count left over from an earlier attack with another hand: the count starts
    // afresh.
    mine.hand_is_mana.fill(1);
    mine.mana_have = 9;
    GameState before = g;

    count_mana_cards(g, side);
    SlotFlags flags{};
    for (int s : c.mana_slots) flags[static_cast<std::size_t>(s - 1)] = 1;
    EXPECT_EQ(mine.hand_is_mana, flags) << c << ", " << name_of(side);
    EXPECT_EQ(mine.mana_have, static_cast<GameNumber>(c.mana_slots.size()))
        << c << ", " << name_of(side);

    EXPECT_EQ(pay_mana_cards(g, side), c.paid) << c << ", " << name_of(side);
    EXPECT_EQ(mine.mana_need, c.need_after) << c << ", " << name_of(side);
    Hand hand = before.side(side).hand;
    for (int s : c.emptied) slot(hand, s) = Card{};
    EXPECT_EQ(describe(mine.hand), describe(hand)) << c << ", " << name_of(side);

    const SideState& untouched = before.side(other(side));
    EXPECT_EQ(describe(theirs.hand), describe(untouched.hand)) << c << ", " << name_of(side);
    EXPECT_EQ(theirs.hand_is_mana, untouched.hand_is_mana) << c << ", " << name_of(side);
    EXPECT_EQ(theirs.mana_have, untouched.mana_have) << c << ", " << name_of(side);
    EXPECT_EQ(theirs.mana_need, untouched.mana_need) << c << ", " << name_of(side);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManaPayment,
    testing::Combine(
        testing::Values(
            PaymentCase{"a black char's need of 4 from slots 2, 3, 5, 7 and 9",
                        {2, 3, 5, 7, 9},
                        4,
                        true,
                        0,
                        {2, 3, 5, 7}},
            PaymentCase{"as many cards as the need", {4, 8}, 2, true, 0, {4, 8}},
            PaymentCase{"a need of 1 met by slot 9 alone", {9}, 1, true, 0, {9}},
            PaymentCase{"the need from a hand of nine mana cards",
                        {1, 2, 3, 4, 5, 6, 7, 8, 9},
                        3,
                        true,
                        0,
                        {1, 2, 3}},
            PaymentCase{"one card short: nothing is taken", {1, 6}, 3, false, 3, {}},
            PaymentCase{"no mana at all", {}, 1, false, 1, {}},
            PaymentCase{
                "need 0, no mana in slot 1: paid with nothing spent", {2, 5}, 0, true, 0, {}},
            PaymentCase{"need 0 and no mana card", {}, 0, true, 0, {}},
            PaymentCase{"need 0 with mana in slot 1: every mana card goes",
                        {1, 4, 9},
                        0,
                        false,
                        -3,
                        {1, 4, 9}},
            PaymentCase{"need below 0: every mana card goes", {3, 6}, -1, false, -3, {3, 6}},
            PaymentCase{"need below 0 and no mana card", {}, -1, false, -1, {}}),
        testing::Values(Side::player, Side::cpu)),
    [](const testing::TestParamInfo<ManaPayment::ParamType>& info) {
        return std::string(name_of(std::get<1>(info.param))) + "_" + std::to_string(info.index);
    });

} // namespace
