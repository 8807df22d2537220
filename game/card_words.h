#pragma once
// The card vocabulary: what type a card is and what kind it has, and the game's word for
// each. Inside the game only the values are compared; the words cross over where the game
// prints a card face and where the variable table reads and writes a type or kind.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The empty type is the empty card's, the one in an empty hand slot.
enum class CardType { empty, character, item, spell, mana };

// A char's kind is its mana colour, an item's or spell's its effect; the empty kind is that of
// a mana card, the empty card and an empty line.
enum class CardKind {
    empty,
    brown,
    green,
    red,
    blue,
    yellow,
    white,
    black,
    heal,
    heal_all,
    mgc_heal,
    def,
    toon,
    dmg,
    all_dmg,
    tde_dmg,
    int_dmg,
};

template <typename Value> struct CardWord {
    Value value;
    std::string_view word;
};

// Every value with its word, in the order of the enum.
inline constexpr std::array<CardWord<CardType>, 5> card_type_words{{
    {CardType::empty, ""},
    {CardType::character, "char"},
    {CardType::item, "item"},
    {CardType::spell, "spell"},
    {CardType::mana, "mana"},
}};

inline constexpr std::array<CardWord<CardKind>, 17> card_kind_words{{
    {CardKind::empty, ""},
    {CardKind::brown, "brown"},
    {CardKind::green, "green"},
    {CardKind::red, "red"},
    {CardKind::blue, "blue"},
    {CardKind::yellow, "yellow"},
    {CardKind::white, "white"},
    {CardKind::black, "black"},
    {CardKind::heal, "heal"},
    {CardKind::heal_all, "heal all"},
    {CardKind::mgc_heal, "mgc heal"},
    {CardKind::def, "def"},
    {CardKind::toon, "toon"},
    {CardKind::dmg, "dmg"},
    {CardKind::all_dmg, "all dmg"},
    {CardKind::tde_dmg, "tde dmg"},
    {CardKind::int_dmg, "int dmg"},
}};

// The game's word: "char", "heal all", ...; the empty text for the empty type and kind.
std::string_view word_of(CardType type);
std::string_view word_of(CardKind kind);

// The value whose word is exactly `word`; nothing for any other text.
std::optional<CardType> card_type_named(std::string_view word);
std::optional<CardKind> card_kind_named(std::string_view word);

// Every word in double quotes, comma-separated, for the message that refuses another text.
std::string listed_words_of_card_types();
std::string listed_words_of_card_kinds();

} // namespace game
