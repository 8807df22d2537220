#pragma once
// The table of the game-wide variables by their game-wide names (hand1_name, cpu_line3_shield,
// cpu_target, ...), in the order the game lists them. The new-game reset, the scenario
// runner's set, expect and dump, and debugging all read it.

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/game_state.h"

namespace game {

// A number, or one of three kinds of text: a name or key held as it is, and a card type or
// kind held as the value of one of the game's words.
struct GameVariable {
    std::string name;
    std::variant<GameNumber*, std::string*, CardType*, CardKind*> field;
};

// A text for a card type or kind that is none of the game's words; what() names the variable
// and lists the words it takes.
class NotACardWord : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

std::vector<GameVariable> game_variables(GameState& game);

// The variable of that name, or nullptr.
const GameVariable* find_variable(const std::vector<GameVariable>& table, std::string_view name);

// The text of a variable that is no number: a name or key as it is, a type or kind as its word.
// The scenario runner's expect and dump call it.
std::string text_of(const GameVariable& variable);

// Writes the text of a variable that is no number. A type or kind takes only one of the
// game's words, the empty word for none; any other text throws NotACardWord and leaves the
// variable as it was. The scenario runner's set calls it.
void set_text(const GameVariable& variable, std::string_view text);

// The new-game reset: every game number 0, every text empty.
void clear_game_state(GameState& game);

} // namespace game
