#pragma once
// The functions that own the states, one per state and named as it (the list is in
// state_list.h, grouped by the file that holds each function). Each runs its state once and
// returns the next state; none calls another. Only routine.cpp calls them, through enter().

#include "game/game_state.h"
#include "game/state.h"
#include "screen/screen.h"

namespace game {

using screen::Screen;

#define GAME_STATE_FUNCTION(name, number) State name(GameState& game, Screen& screen);
GAME_STATES(GAME_STATE_FUNCTION)
#undef GAME_STATE_FUNCTION

} // namespace game
