// The card vocabulary: each type and kind has its own word, and a word names its value only
// when spelled exactly as the game spells it.

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "card_words_printing.h"
#include "game/card_words.h"

namespace {

using game::CardKind;
using game::CardType;

// Each pair of card_type_words and card_kind_words is checked both ways, the word from the value
// and the value from the word. A set also catches a word used twice: insert returns false as its
// second member when the word is already there.
TEST(CardWords, EveryWordNamesItsOwnValueAndNoOther) {
    std::set<std::string_view> type_words;
    for (const auto& [type, word] : game::card_type_words) {
        EXPECT_EQ(game::word_of(type), word);
        EXPECT_EQ(game::card_type_named(word), type) << word;
        EXPECT_TRUE(type_words.insert(word).second) << word << " names two types";
    }
    std::set<std::string_view> kind_words;
    for (const auto& [kind, word] : game::card_kind_words) {
        EXPECT_EQ(game::word_of(kind), word);
        EXPECT_EQ(game::card_kind_named(word), kind) << word;
        EXPECT_TRUE(kind_words.insert(word).second) << word << " names two kinds";
    }
}

// The empty string is itself a word in both tables, so looking it up gives the empty type and
// kind, not nullopt.
TEST(CardWords, TheEmptyWordIsTheEmptyCardsTypeAndKind) {
    EXPECT_EQ(game::card_type_named(""), CardType::empty);
    EXPECT_EQ(game::card_kind_named(""), CardKind::empty);
}

// Each text is one change away from a real word: case, a space before or after, a plural, a cut,
// or a word of the other table.
TEST(CardWords, AWordSpelledOtherwiseNamesNothing) {
    for (std::string_view text : {"Char", "char ", " char", "chars", "cha", "CHAR", "brown"})
        EXPECT_EQ(game::card_type_named(text), std::nullopt) << "'" << text << "'";
    using namespace std::string_view_literals;
    // The sv literals keep the embedded \0 of "red\0" as a fourth character, which a plain char
    // pointer would cut off, so the lookup must compare the whole length.
    for (std::string_view text : {"Brown"sv, "black "sv, "heal  all"sv, "heal_all"sv, "healall"sv,
                                  "mgc"sv, "int"sv, "char"sv, "red\0"sv})
        EXPECT_EQ(game::card_kind_named(text), std::nullopt) << "'" << text << "'";
}

} // namespace
