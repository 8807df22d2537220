#pragma once
// How the computer picks a line by value: eight fixed chains of comparisons over the values
// of lines 1..4, each naming one candidate line. It does not sort; ties and the orders the
// chains do not cover are settled by the chains alone.

#include <array>

#include "game/game_number.h"

namespace game {

using LineValues = std::array<GameNumber, 4>;

enum class Sense { lowest, highest };
// last_match: every chain that holds writes its candidate (the computer's effects);
// first_match: the first chain that holds writes it and the search ends (its placement).
enum class Match { last_match, first_match };

// Writes the chosen line (1..4) into `result` and returns true when a chain holds; when none
// holds, `result` keeps its value and the search returns false.
bool order_search(const LineValues& values, Sense sense, Match match, GameNumber& result);

} // namespace game
