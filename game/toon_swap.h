#pragma once
// The "toon" effect of either side: a line's HP and AP trade values through the two swap
// variables, which are 0 before and after.

#include "game/game_state.h"

namespace game {

inline void swap_hp_and_ap(GameState& game, BattleLine& l) {
    game.swap_hp = l.hp;
    game.swap_ap = l.ap;
    l.hp = game.swap_ap;
    l.ap = game.swap_hp;
    game.swap_hp = 0;
    game.swap_ap = 0;
}

} // namespace game
