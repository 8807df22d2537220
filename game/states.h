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

} // namespace game
