#pragma once
// The two records the game is built from: a card in a hand, and a battle line.

#include <string>

#include "game/card_words.h"
#include "game/game_number.h"

namespace game {

// A card: a char (ap, hp, special ap, mana colour as kind), an item or spell (amount as ap,
// effect as kind) or mana. The empty card marks an empty hand slot.
struct Card {
    std::string name;
    CardType type = CardType::empty;
    GameNumber ap = 0;
    GameNumber hp = 0;
    GameNumber sp_ap = 0;
    CardKind kind = CardKind::empty;

    bool operator==(const Card&) const = default;
};

// One battle line of one side. A line holds a char exactly when its name is not empty; magic,
// defended and shield belong to the line and serve whatever char stands there.
struct BattleLine {
    std::string name;
    CardKind kind = CardKind::empty;
    GameNumber ap = 0;
    GameNumber hp = 0;
    GameNumber sp_ap = 0;
    GameNumber magic = 0;
    GameNumber defended = 0;
    GameNumber shield = 0;

    bool holds_char() const { return !name.empty(); }
    bool operator==(const BattleLine&) const = default;
};

inline constexpr int hand_slots = 9;
inline constexpr int battle_lines = 4;

} // namespace game
