// The card catalogue: which card each card number 0..80 deals, the make-up of the 47 entries,
// and the special-attack cost of each mana colour.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "card_words_printing.h"
#include "game/catalogue.h"

namespace {

using game::Card;
using game::CardKind;
using game::CardType;
using enum game::CardKind;

// A card number with the name it must deal, or nullopt for a number the catalogue must refuse.
struct NameCase {
    int number;
    std::optional<std::string> name;
};

// Only the number is printed, so a failing case names its parameter in the test output.
std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.number;
}

class CardNumber : public testing::TestWithParam<NameCase> {};

TEST_P(CardNumber, SelectsItsEntry) {
    const std::optional<Card> card = game::card_catalogue(GetParam().number);
    // Asserting first stops a case whose presence is wrong before the name is read from an empty
    // optional.
    ASSERT_EQ(card.has_value(), GetParam().name.has_value()) << "card number " << GetParam().number;
    if (card) {
        EXPECT_EQ(card->name, *GetParam().name) << "card number " << GetParam().number;
    }
}

// Cases on both sides of each boundary. For example, 36 and 37 split Potion from Super potion, and
// 53 and 54 split Fairy chant from Mana. 81 is the first number past the end, and -1 lies below
// the start.
INSTANTIATE_TEST_SUITE_P(EdgesOfTheRanges, CardNumber,
                         testing::Values(NameCase{0, "Razur the cat"},
                                         NameCase{31, "Allen the Beast"}, NameCase{32, "Potion"},
                                         NameCase{36, "Potion"}, NameCase{37, "Super potion"},
                                         NameCase{38, "Super potion"}, NameCase{41, "Ki defender"},
                                         NameCase{42, "Ki defender"}, NameCase{46, "Lazer cannon"},
                                         NameCase{48, "Cannonball"}, NameCase{53, "Fairy chant"},
                                         NameCase{54, "Mana"}, NameCase{80, "Mana"},
                                         NameCase{81, std::nullopt}, NameCase{89, std::nullopt},
                                         NameCase{99, std::nullopt}, NameCase{-1, std::nullopt}));

struct EntryCase {
    int number;
    Card card;
};

std::ostream& operator<<(std::ostream& out, const EntryCase& c) {
    return out << c.number;
}

class CatalogueCard : public testing::TestWithParam<EntryCase> {};

// The fields are compared one by one, so a failure shows which field differs rather than a whole
// card.
TEST_P(CatalogueCard, HasEveryFieldOfTheCard) {
    const std::optional<Card> card = game::card_catalogue(GetParam().number);
    ASSERT_TRUE(card) << "card number " << GetParam().number;
    const Card& want = GetParam().card;
    EXPECT_EQ(card->name, want.name);
    EXPECT_EQ(card->type, want.type);
    EXPECT_EQ(card->ap, want.ap);
    EXPECT_EQ(card->hp, want.hp);
    EXPECT_EQ(card->sp_ap, want.sp_ap);
    EXPECT_EQ(card->kind, want.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CatalogueCard,
    testing::Values(EntryCase{0, {"Razur the cat", CardType::character, 9, 7, 18, brown}},
                    EntryCase{6, {"John the priest", CardType::character, 5, 5, 27, white}},
                    EntryCase{18,
                              {"Farge the metal chicken", CardType::character, 5, 18, 16, brown}},
                    EntryCase{26, {"Jupiter the God", CardType::character, 15, 7, 38, black}},
                    EntryCase{31, {"Allen the Beast", CardType::character, 7, 14, 32, black}},
                    EntryCase{34, {"Potion", CardType::item, 4, 0, 0, heal}},
                    EntryCase{40, {"Magic potion", CardType::item, 0, 0, 0, mgc_heal}},
                    EntryCase{42, {"Ki defender", CardType::spell, 38, 0, 0, def}},
                    EntryCase{44, {"Dark sprits", CardType::spell, 10, 0, 0, all_dmg}},
                    EntryCase{50, {"Hypnosis", CardType::spell, 9, 0, 0, tde_dmg}},
                    EntryCase{51, {"Toon hole", CardType::item, 1, 0, 0, int_dmg}},
                    EntryCase{52, {"Dead zone", CardType::spell, 2, 0, 0, int_dmg}},
                    EntryCase{53, {"Fairy chant", CardType::spell, 4, 0, 0, heal_all}},
                    EntryCase{67, {"Mana", CardType::mana, 0, 0, 0, empty}}));

// Walks the entries in order, with next as the number the following entry must begin at. For
// example, an entry 32..36 sets next to 37. Ending at 81 means the ranges cover 0..80 exactly.
TEST(Catalogue, RangesCover0To80WithoutGapOrOverlap) {
    const auto entries = game::catalogue_entries();
    // Without this, an empty catalogue would fail only on the last check, as next 0.
    ASSERT_FALSE(entries.empty());
    int next = 0;
    for (const game::CatalogueEntry& e : entries) {
        EXPECT_EQ(e.first_number, next) << e.card.name;
        // Rules out a reversed range, whose start would still match next.
        EXPECT_LE(e.first_number, e.last_number) << e.card.name;
        next = e.last_number + 1;
    }
    EXPECT_EQ(next, 81);
}

// The optional result is compared directly, so a number inside a range that deals nothing also
// fails.
TEST(Catalogue, EveryNumberDealsTheCardOfTheEntryThatHoldsIt) {
    for (const game::CatalogueEntry& e : game::catalogue_entries())
        for (int n = e.first_number; n <= e.last_number; ++n)
            EXPECT_EQ(game::card_catalogue(n), e.card) << "card number " << n;
}

// Each type is counted twice: once per entry and once per card number it covers. Mana's one entry
// spans the 27 numbers 54..80. The number counts 32+15+7+27 add up to 81, and the entry counts
// 32+8+6+1 add up to 47.
TEST(Catalogue, HasFortySevenEntriesOfFourTypes) {
    std::map<CardType, int> entries_of_type;
    std::map<CardType, int> numbers_of_type;
    for (const game::CatalogueEntry& e : game::catalogue_entries()) {
        ++entries_of_type[e.card.type];
        numbers_of_type[e.card.type] += e.last_number - e.first_number + 1;
    }
    EXPECT_EQ(game::catalogue_entries().size(), 47u);
    using enum CardType;
    EXPECT_EQ(entries_of_type,
              (std::map<CardType, int>{{character, 32}, {item, 8}, {spell, 6}, {mana, 1}}));
    EXPECT_EQ(numbers_of_type,
              (std::map<CardType, int>{{character, 32}, {item, 15}, {spell, 7}, {mana, 27}}));
}

TEST(Catalogue, CharsComeInTheSevenColours) {
    std::map<CardKind, int> chars_of_colour;
    for (const game::CatalogueEntry& e : game::catalogue_entries())
        if (e.card.type == CardType::character) {
            // One number per char makes the colour counts counts of cards. 7+4+3+3+4+2+9 is 32,
            // every char.
            EXPECT_EQ(e.first_number, e.last_number) << e.card.name << " has one number";
            ++chars_of_colour[e.card.kind];
        }
    EXPECT_EQ(
        chars_of_colour,
        (std::map<CardKind, int>{
            {brown, 7}, {green, 4}, {red, 3}, {blue, 3}, {yellow, 4}, {white, 2}, {black, 9}}));
}

TEST(Catalogue, CharValuesAddUpAsInTheGamesTable) {
    // Sums over the 32 chars of the game's own table: a wrong value in any char shows here.
    float ap = 0, hp = 0, sp_ap = 0;
    std::set<std::string> names;
    for (const game::CatalogueEntry& e : game::catalogue_entries())
        if (e.card.type == CardType::character) {
            ap += e.card.ap;
            hp += e.card.hp;
            sp_ap += e.card.sp_ap;
            // insert returns false for a name already seen, so two chars sharing a name fail here.
            EXPECT_TRUE(names.insert(e.card.name).second) << e.card.name << " twice";
        }
    // The sums are small whole numbers, which a float holds exactly, so exact equality is right.
    EXPECT_EQ(ap, 288);
    EXPECT_EQ(hp, 285);
    EXPECT_EQ(sp_ap, 684);
}

// The set holds the nine effect kinds. An item or spell carrying a colour or the empty kind fails
// the first check.
TEST(Catalogue, ItemsAndSpellsCarryOnlyAnAmountAndAKnownEffect) {
    const std::set<CardKind> effects{heal, heal_all, mgc_heal, def,    toon,
                                     dmg,  all_dmg,  tde_dmg,  int_dmg};
    float amounts = 0;
    for (const game::CatalogueEntry& e : game::catalogue_entries()) {
        if (e.card.type != CardType::item && e.card.type != CardType::spell) continue;
        EXPECT_TRUE(effects.contains(e.card.kind))
            << e.card.name << ": " << testing::PrintToString(e.card.kind);
        // Items and spells keep their amount in ap alone, so hp and sp_ap must be 0.
        EXPECT_EQ(e.card.hp, 0) << e.card.name;
        EXPECT_EQ(e.card.sp_ap, 0) << e.card.name;
        amounts += e.card.ap;
    }
    // The 14 entries are the 8 item and 6 spell entries counted above. A single wrong amount
    // changes this total.
    EXPECT_EQ(amounts, 115) << "the amounts of the 14 item and spell entries";
}

// cost is nullopt where mana_cost must give no cost for the kind.
struct CostCase {
    CardKind colour;
    std::optional<game::GameNumber> cost;
};

std::ostream& operator<<(std::ostream& out, const CostCase& c) {
    return out << testing::PrintToString(c.colour);
}

class ManaCost : public testing::TestWithParam<CostCase> {};

// The cost rises with the colour from 1 for brown to 4 for black. It is compared as an optional,
// so a cost given for an effect or the empty kind fails.
TEST_P(ManaCost, IsSetByTheColour) {
    EXPECT_EQ(game::mana_cost(GetParam().colour), GetParam().cost) << GetParam();
}

// Every kind that is no colour costs nothing: the cost the game had before stays.
INSTANTIATE_TEST_SUITE_P(
    Colours, ManaCost,
    testing::Values(CostCase{brown, 1}, CostCase{green, 2}, CostCase{red, 2}, CostCase{blue, 2},
                    CostCase{yellow, 3}, CostCase{white, 3}, CostCase{black, 4},
                    CostCase{empty, std::nullopt}, CostCase{heal, std::nullopt},
                    CostCase{heal_all, std::nullopt}, CostCase{mgc_heal, std::nullopt},
                    CostCase{def, std::nullopt}, CostCase{toon, std::nullopt},
                    CostCase{dmg, std::nullopt}, CostCase{all_dmg, std::nullopt},
                    CostCase{tde_dmg, std::nullopt}, CostCase{int_dmg, std::nullopt}));

} // namespace
