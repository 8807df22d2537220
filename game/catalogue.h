#pragma once
// The 47 cards that can be dealt, selected by a card number 0..80, and the card vocabulary:
// the mana colours with their special-attack costs.

#include <optional>
#include <span>
#include <string_view>

#include "game/card.h"

namespace game {

struct CatalogueEntry {
    int first_number;
    int last_number;
    Card card;
};

// Every entry, in card-number order; the ranges cover 0..80 exactly.
std::span<const CatalogueEntry> catalogue_entries();

// The card that `card_number` (0..80) selects; nothing for any other number.
std::optional<Card> card_catalogue(int card_number);

// The special-attack cost of a mana colour ("brown" 1 ... "black" 4); nothing for a text
// that is no colour.
std::optional<int> mana_cost(std::string_view colour);

} // namespace game
