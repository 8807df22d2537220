#pragma once
// Special attacks: a char hits the other side's line of the same number with its special AP,
// paid with as many mana cards of its side's hand as its colour costs, or free from a line
// whose magic flag is set.

#include "game/game_state.h"

namespace game {

// Sets the side's nine mana flags from its hand (1 for each slot that holds a mana card) and
// its mana count to their sum.
void count_mana_cards(GameState& game, Side side);

// Pays the side's mana need from its lowest-numbered mana slots; false (nothing paid) when
// the count is below the need. Run after count_mana_cards.
bool pay_mana_cards(GameState& game, Side side);

} // namespace game
