#pragma once
// The two rules every hit in a battle goes through, for either side.

#include "game/card.h"

namespace game {

// The damage of a normal attack after the colour multipliers: green x1.5 (rounded down)
// against brown, red, blue, white and black; red x2 against blue, blue against red, yellow
// against brown, white against black, black against white; everything else x1.
GameNumber colour_damage(GameNumber damage, CardKind attacker_colour, CardKind defender_colour);

// The shield rule: a shield at or below 0 is switched off first (defended and shield 0); then
// a defended line takes the whole hit on its shield, any other line on its HP.
void apply_hit(BattleLine& line, GameNumber damage);

} // namespace game
