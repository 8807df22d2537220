#pragma once
// Defeated chars leave their lines: a row and a pause for each, in line order.

#include "game/game_state.h"
#include "screen/screen.h"

namespace game {

// One pass over lines 1..4 of one side: every line whose HP is at or below 0 and that holds a
// char is named in a row, cleared and followed by a 4-second pause. Empty lines are passed
// over whatever their HP.
void defeat_sweep(GameState& game, screen::Screen& screen, Side side);

} // namespace game
