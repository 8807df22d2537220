/*
 * Looks up the word tables by enum value or by text and joins their words into quoted lists.
 * Compile-time checks tie each table to its enum's order and last value, so the lookup by index
 * finds the right entry.
 */
#include "game/card_words.h"

#include <cstddef>

namespace game {

namespace {

// word_of indexes the tables by value, so each must list its enum in order.
template <typename Value, std::size_t n>
constexpr bool in_enum_order(const std::array<CardWord<Value>, n>& words) {
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<std::size_t>(words[i].value) != i) return false;
    return true;
}
static_assert(in_enum_order(card_type_words));
static_assert(in_enum_order(card_kind_words));
// Together with the order check, these make each table run from the first value to the named last
// one with no gap.
static_assert(card_type_words.back().value == CardType::mana);
static_assert(card_kind_words.back().value == CardKind::int_dmg);

template <typename Value, std::size_t n>
std::string_view word_in(const std::array<CardWord<Value>, n>& words, Value value) {
    // at() throws std::out_of_range for a value past the end of the table instead of reading
    // outside it.
    return words.at(static_cast<std::size_t>(value)).word;
}

template <typename Value, std::size_t n>
std::optional<Value> value_named(const std::array<CardWord<Value>, n>& words,
                                 std::string_view word) {
    // An exact, case-sensitive match over a table of at most 17 entries.
    for (const CardWord<Value>& w : words)
        if (w.word == word) return w.value;
    return std::nullopt;
}

template <typename Value, std::size_t n>
std::string listed(const std::array<CardWord<Value>, n>& words) {
    std::string list;
    for (const CardWord<Value>& w : words) {
        // The separator goes before every word but the first, so two words give "char", "item"
        // with no trailing comma.
        if (!list.empty()) list += ", ";
        list += '"';
        list += w.word;
        list += '"';
    }
    return list;
}

} // namespace

std::string_view word_of(CardType type) {
    return word_in(card_type_words, type);
}
std::string_view word_of(CardKind kind) {
    return word_in(card_kind_words, kind);
}

std::optional<CardType> card_type_named(std::string_view word) {
    return value_named(card_type_words, word);
}
std::optional<CardKind> card_kind_named(std::string_view word) {
    return value_named(card_kind_words, word);
}

std::string listed_words_of_card_types() {
    return listed(card_type_words);
}
std::string listed_words_of_card_kinds() {
    return listed(card_kind_words);
}

} // namespace game
