#pragma once
// Slot, line and card numbers live in game numbers, since the rules count and compare them
// as such. This is the one place where such a number becomes a whole number or an index: a value
// that is not a whole number in range can only come from a position no game reaches (a scenario's
// `set` or `start`), and it is refused with std::out_of_range, which the scenario runner reports as
// a failure and the windowed program as a runtime error, instead of reaching outside an array.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "game/card.h"
#include "game/game_number.h"

namespace game {

// The whole number `value` holds, when it is one of low..high; otherwise throws
// std::out_of_range naming the place, the variable and the value, e.g. "hand slot 0
// (cpu_slot_roll) is not one of 1..9". An empty `variable` leaves the brackets out.
int whole_number_in(GameNumber value, int low, int high, std::string_view place,
                    std::string_view variable);

// The same test for a number that is already whole, e.g. a slot of a loop or a key.
[[noreturn]] void refuse_number(int number, int low, int high, std::string_view place);
inline int checked_in(int number, int low, int high, std::string_view place) {
    if (number < low || number > high) refuse_number(number, low, high, place);
    return number;
}

// Slot s (1..9) of what is kept per hand slot (a hand, its mana flags), line k (1..4) of what
// is kept per battle line (a side's lines, the computer's mana needs); any other number is
// refused.
inline std::size_t index_of(int number, int count, std::string_view place) {
    return static_cast<std::size_t>(checked_in(number, 1, count, place) - 1);
}
template <typename T> T& slot(std::array<T, hand_slots>& per_slot, int s) {
    return per_slot[index_of(s, hand_slots, "hand slot")];
}
template <typename T> const T& slot(const std::array<T, hand_slots>& per_slot, int s) {
    return per_slot[index_of(s, hand_slots, "hand slot")];
}
template <typename T> T& line(std::array<T, battle_lines>& per_line, int k) {
    return per_line[index_of(k, battle_lines, "battle line")];
}
template <typename T> const T& line(const std::array<T, battle_lines>& per_line, int k) {
    return per_line[index_of(k, battle_lines, "battle line")];
}

// Hand slot 1..9 and battle line 1..4 held in a game variable.
int slot_number(GameNumber value, std::string_view variable);
int line_number(GameNumber value, std::string_view variable);

// A line the computer aims at: 1..4, or nothing while the variable holds 0.
std::optional<int> line_or_none(GameNumber value, std::string_view variable);

// The computer's type roll 0..7 held in cpu_type_roll.
int type_roll_number(GameNumber value);

} // namespace game
