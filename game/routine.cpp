#include "game/routine.h"

#include "game/states.h"

namespace game {

State enter(State s, GameState& game, screen::Screen& screen) {
    switch (s) {
    case State::title: return title(game, screen);
    case State::deal: return deal_one_card(game, screen);
    case State::player_hand_test: return test_player_hand(game, screen);
    case State::cpu_hand_test: return test_cpu_hand(game, screen);
    case State::menu: return menu(game, screen);
    case State::play_card: return play_card(game, screen);
    case State::cpu_line_sweep: return sweep_cpu_lines(game, screen);
    case State::player_defeat_message: return announce_player_defeats(game, screen);
    case State::player_line_sweep: return sweep_player_lines(game, screen);
    case State::battle_sweeps: return sweep_after_battle(game, screen);
    case State::cpu_turn: return cpu_turn(game, screen);
    case State::cpu_type_roll: return cpu_type_roll(game, screen);
    case State::cpu_slot_roll: return cpu_slot_roll(game, screen);
    case State::cpu_take_card: return cpu_take_card(game, screen);
    case State::cpu_placement_passes: return cpu_placement_passes(game, screen);
    case State::cpu_placement_random_slot: return cpu_placement_random_slot(game, screen);
    case State::cpu_placement_random_line: return cpu_placement_random_line(game, screen);
    case State::cpu_placement_line_check: return cpu_placement_line_check(game, screen);
    case State::cpu_placement_last_free_line: return cpu_placement_last_free_line(game, screen);
    case State::cpu_placement_move: return cpu_placement_move(game, screen);
    case State::battle: return battle(game, screen);
    case State::cpu_answer: return cpu_answer(game, screen);
    case State::cpu_normal_attack: return cpu_normal_attack(game, screen);
    case State::player_special_payment: return player_special_payment(game, screen);
    case State::player_special_damage: return player_special_damage(game, screen);
    case State::cpu_special_need: return cpu_special_need(game, screen);
    case State::cpu_special_payment: return cpu_special_payment(game, screen);
    case State::cpu_special_damage: return cpu_special_damage(game, screen);
    case State::card_face: return card_face(game, screen);
    case State::player_effect: return player_effect(game, screen);
    case State::instant_death_pick: return instant_death_pick(game, screen);
    case State::cpu_effect: return cpu_effect(game, screen);
    case State::cpu_toon_random_line: return cpu_toon_random_line(game, screen);
    case State::cpu_toon_swap: return cpu_toon_swap(game, screen);
    case State::won: return won(game, screen);
    case State::lost: return lost(game, screen);
    }
    // Every state is listed above; the compiler warns when one is missing.
    return State::title;
}

void run_game(GameState& game, screen::Screen& screen, State first, const StateObserver& observer) {
    for (State s = first;;) {
        if (observer) observer(s);
        s = enter(s, game, screen);
        screen.step();
    }
}

} // namespace game
