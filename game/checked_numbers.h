#pragma once
// Slot, line and card numbers live in game numbers, since the rules count and compare them
// as such. This is the one place where such a number becomes an index: a value that is not a
// whole number in range can only come from a position no game reaches (a scenario's `set` or
// `start`), and it is refused with std::out_of_range, which the scenario runner reports as a
// failure and the windowed program as a runtime error, instead of reaching outside an array.

#include <optional>
#include <string_view>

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

// Hand slot 1..9 and battle line 1..4 held in a game variable.
int slot_number(GameNumber value, std::string_view variable);
int line_number(GameNumber value, std::string_view variable);

// A line the computer aims at: 1..4, or nothing while the variable holds 0.
std::optional<int> line_or_none(GameNumber value, std::string_view variable);

} // namespace game
