#pragma once
// What every Part does alike to a battle line or a hand slot, for either side.

#include "game/card.h"

namespace game {

// Placing a char writes its name, kind, ap, hp and sp_ap; magic, defended and shield stay
// with the line and serve the new char.
inline void place_char(BattleLine& line, const Card& card) {
    line.name = card.name;
    line.kind = card.kind;
    line.ap = card.ap;
    line.hp = card.hp;
    line.sp_ap = card.sp_ap;
}

// A defeated or removed char leaves a cleared line: no name, no kind, every number 0.
inline void clear_line(BattleLine& line) {
    line = BattleLine{};
}

// A card leaves its slot whole.
inline void empty_slot(Card& card) {
    card = Card{};
}

// A spell costs the first mana card of its side's hand; false when the hand holds none.
template <typename Slots> bool spend_first_mana_card(Slots& hand) {
    for (Card& card : hand) {
        if (card.type == "mana") {
            empty_slot(card);
            return true;
        }
    }
    return false;
}

} // namespace game
