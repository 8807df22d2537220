#pragma once
// The 47 cards that can be dealt, selected by a card number 0..80, and the special-attack
// cost of each mana colour.

#include <optional>
#include <span>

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

// The special-attack cost of a mana colour, in mana cards (brown 1 ... black 4); nothing for
// a kind that is no colour.
std::optional<GameNumber> mana_cost(CardKind colour);

} // namespace game
