#pragma once
// Whether a side has lost: no char in its hand and none on its lines.

#include "game/game_state.h"

namespace game {

// Counts into the side's out counter every hand slot that holds no char and every line
// with no name; the side is out at 13 (9 slots and 4 lines). A line's hp plays no part.
bool side_is_out(GameState& game, Side side);

} // namespace game
