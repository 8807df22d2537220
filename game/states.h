#pragma once
// The functions that own the states, one per state, grouped by the file that holds them.
// Each runs its state once and returns the next state; none calls another.

#include "game/game_state.h"
#include "game/state.h"
#include "screen/screen.h"

namespace game {

using screen::Screen;

// title.cpp, end_screens.cpp
State title(GameState& game, Screen& screen);
State won(GameState& game, Screen& screen);
State lost(GameState& game, Screen& screen);

// deal.cpp
State deal_one_card(GameState& game, Screen& screen);
State test_player_hand(GameState& game, Screen& screen);
State test_cpu_hand(GameState& game, Screen& screen);

// menu.cpp
State menu(GameState& game, Screen& screen);

// play_card.cpp
State play_card(GameState& game, Screen& screen);

// defeat_sweeps.cpp
State sweep_cpu_lines(GameState& game, Screen& screen);
State announce_player_defeats(GameState& game, Screen& screen);
State sweep_player_lines(GameState& game, Screen& screen);
State sweep_after_battle(GameState& game, Screen& screen);

// cpu_turn.cpp
State cpu_turn(GameState& game, Screen& screen);
State cpu_type_roll(GameState& game, Screen& screen);
State cpu_slot_roll(GameState& game, Screen& screen);
State cpu_take_card(GameState& game, Screen& screen);

// cpu_placement.cpp
State cpu_placement_passes(GameState& game, Screen& screen);
State cpu_placement_random_slot(GameState& game, Screen& screen);
State cpu_placement_random_line(GameState& game, Screen& screen);
State cpu_placement_line_check(GameState& game, Screen& screen);
State cpu_placement_last_free_line(GameState& game, Screen& screen);
State cpu_placement_move(GameState& game, Screen& screen);

// battle.cpp
State battle(GameState& game, Screen& screen);
State cpu_answer(GameState& game, Screen& screen);
State cpu_normal_attack(GameState& game, Screen& screen);

// special_attacks.cpp
State player_special_payment(GameState& game, Screen& screen);
State player_special_damage(GameState& game, Screen& screen);
State cpu_special_need(GameState& game, Screen& screen);
State cpu_special_payment(GameState& game, Screen& screen);
State cpu_special_damage(GameState& game, Screen& screen);

// card_face.cpp
State card_face(GameState& game, Screen& screen);

// player_effects.cpp
State player_effect(GameState& game, Screen& screen);
State instant_death_pick(GameState& game, Screen& screen);

// cpu_effects.cpp
State cpu_effect(GameState& game, Screen& screen);
State cpu_toon_random_line(GameState& game, Screen& screen);
State cpu_toon_swap(GameState& game, Screen& screen);

} // namespace game
