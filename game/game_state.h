#pragma once
// The game-wide state: one record that the routine passes by reference to every state. Slot
// and line numbers in the game run from 1; the arrays are indexed from 0, so slot s is
// element s - 1 (use slot() and line() of checked_numbers.h).

#include <array>
#include <optional>
#include <string>

#include "game/card.h"
#include "game/checked_numbers.h"
#include "game/game_number.h"

namespace game {

using Hand = std::array<Card, hand_slots>;
using Lines = std::array<BattleLine, battle_lines>;
using SlotFlags = std::array<GameNumber, hand_slots>;

enum class Side { player, cpu };

inline Side opponent(Side side) {
    return side == Side::player ? Side::cpu : Side::player;
}

// What each side has of its own: its hand and lines, the mana count of its special attack,
// its out count and the damage of its last normal attack. The variable table keeps their
// game-wide names: hand1_name, line2_hp, mana_need, player_out_count, player_damage for the
// player, cpu_hand1_name, cpu_line2_hp, cpu_mana_need, ... for the computer.
struct SideState {
    Hand hand;
    Lines lines;
    SlotFlags hand_is_mana{};
    GameNumber mana_have = 0;
    GameNumber mana_need = 0;
    GameNumber out_count = 0;
    GameNumber damage = 0;
};

struct GameState {
    // The card draw of the deal.
    GameNumber roll_units = 0;
    GameNumber roll_tens = 0;
    GameNumber roll_tens_x10 = 0;
    GameNumber card_number = 0;
    Card drawn_card;
    GameNumber deal_count = 0;

    std::string key;
    GameNumber empty_lines = 0;

    Card face_card;
    GameNumber face_mana_need = 0;
    Card played_card;

    GameNumber swap_hp = 0;
    GameNumber swap_ap = 0;
    GameNumber multi_kill_armed = 0;

    // The computer's turn.
    GameNumber cpu_empty_lines = 0;
    GameNumber cpu_type_roll = 0;
    CardType cpu_want_type = CardType::empty;
    GameNumber cpu_slot_roll = 0;
    Card cpu_played_card;
    GameNumber cpu_target = 0;
    std::array<GameNumber, battle_lines> cpu_line_mana_need{};

    // The computer's placement.
    Card cpu_placed_card;
    GameNumber cpu_place_slot = 0;
    GameNumber cpu_place_line = 0;

    // The battle.
    GameNumber battle_line = 0;
    GameNumber cpu_attack_roll = 0;

    SideState& side(Side s) { return sides_[static_cast<std::size_t>(s)]; }
    const SideState& side(Side s) const { return sides_[static_cast<std::size_t>(s)]; }
    SideState& player() { return side(Side::player); }
    const SideState& player() const { return side(Side::player); }
    SideState& cpu() { return side(Side::cpu); }
    const SideState& cpu() const { return side(Side::cpu); }

  private:
    // By Side: the player's, then the computer's.
    std::array<SideState, 2> sides_;
};

// The slot and line numbers the game keeps in its variables, each read through the checks of
// checked_numbers.h under the variable's own name.
inline int battle_line_number(const GameState& game) {
    return line_number(game.battle_line, "battle_line");
}
inline int cpu_slot_roll_number(const GameState& game) {
    return slot_number(game.cpu_slot_roll, "cpu_slot_roll");
}
inline int cpu_place_slot_number(const GameState& game) {
    return slot_number(game.cpu_place_slot, "cpu_place_slot");
}
inline int cpu_place_line_number(const GameState& game) {
    return line_number(game.cpu_place_line, "cpu_place_line");
}
// The line cpu_target names, or nothing while it holds 0.
inline std::optional<int> cpu_target_line(const GameState& game) {
    return line_or_none(game.cpu_target, "cpu_target");
}

} // namespace game
