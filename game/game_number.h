#pragma once
// Every counter and card value of the game is a single-precision number holding a whole
// number; the one fractional step, the 1.5 damage multiplier, is rounded down at once.
namespace game {
using GameNumber = float;
}
