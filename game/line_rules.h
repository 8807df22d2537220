#pragma once
// What every Part does alike to a battle line or a hand slot, for either side.

#include "game/card.h"
#include "game/game_state.h"
#include "game/order_search.h"

namespace game {

// Whether a hand holds a char card.
inline bool hand_holds_char(const Hand& hand) {
    for (const Card& card : hand)
        if (card.type == CardType::character) return true;
    return false;
}

// The number of a side's lines that hold no char; only the names count.
inline GameNumber count_empty_lines(const Lines& lines) {
    GameNumber count = 0;
    for (const BattleLine& l : lines)
        if (l.name.empty()) count += 1;
    return count;
}

// Whether any of a side's lines has HP other than 0, char or no char.
inline bool any_line_has_hp(const Lines& lines) {
    for (const BattleLine& l : lines)
        if (l.hp != 0) return true;
    return false;
}

// The HP of lines 1..4, for the order search.
inline LineValues hp_of(const Lines& lines) {
    LineValues hp{};
    for (std::size_t i = 0; i < hp.size(); ++i) hp[i] = lines[i].hp;
    return hp;
}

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
        if (card.type == CardType::mana) {
            empty_slot(card);
            return true;
        }
    }
    return false;
}

} // namespace game
