#pragma once
// The table of the game-wide variables by their game-wide names (hand1_name, cpu_line3_shield,
// cpu_target, ...), in the order the game lists them. The new-game reset, the scenario
// runner's set, expect and dump, and debugging all read it.

#include <string>
#include <variant>
#include <vector>

#include "game/game_state.h"

namespace game {

struct GameVariable {
    std::string name;
    std::variant<GameNumber*, std::string*> field;
};

std::vector<GameVariable> game_variables(GameState& game);

// The variable of that name, or nullptr.
const GameVariable* find_variable(const std::vector<GameVariable>& table, std::string_view name);

// The new-game reset: every game number 0, every text empty.
void clear_game_state(GameState& game);

} // namespace game
