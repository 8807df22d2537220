// States 9009, 9105, 9005 and 9010: the computer's turn. It places a char when none of its
// lines holds one; otherwise chance decides between an item, a spell, a char and a pass.

#include "game/line_rules.h"
#include "game/states.h"

namespace game {

State cpu_turn(GameState& game, Screen&) {
    game.cpu_empty_lines = count_empty_lines(game.cpu().lines);
    return game.cpu_empty_lines == battle_lines ? State::cpu_placement_passes
                                                : State::cpu_type_roll;
}

State cpu_type_roll(GameState& game, Screen& screen) {
    game.cpu_type_roll = screen.roll(8);
    const int roll = type_roll_number(game.cpu_type_roll);
    if (roll <= 1) {
        game.cpu_want_type = CardType::spell;
        return State::cpu_slot_roll;
    }
    if (roll == 2) {
        game.cpu_want_type = CardType::item;
        return State::cpu_slot_roll;
    }
    if (roll <= 4) {
        game.cpu_want_type = CardType::character;
        return State::cpu_placement_passes;
    }
    return State::battle; // a pass
}

State cpu_slot_roll(GameState& game, Screen& screen) {
    game.cpu_slot_roll = screen.roll(10);
    if (game.cpu_slot_roll == 0) return State::cpu_slot_roll;
    // A slot of another type costs another type roll, not another slot roll.
    if (slot(game.cpu().hand, cpu_slot_roll_number(game)).type != game.cpu_want_type)
        return State::cpu_type_roll;
    if (game.cpu_want_type == CardType::spell && !spend_first_mana_card(game.cpu().hand))
        return State::cpu_type_roll;
    return State::cpu_take_card;
}

State cpu_take_card(GameState& game, Screen&) {
    Card& played = slot(game.cpu().hand, cpu_slot_roll_number(game));
    game.cpu_played_card = played;
    empty_slot(played);
    return State::cpu_effect;
}

} // namespace game
