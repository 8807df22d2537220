/*
 * Turns game numbers into whole numbers within a range and throws std::out_of_range with a
 * readable message for anything else; the slot, line and type-roll helpers fix the range and the
 * place name.
 */
#include "game/checked_numbers.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/card.h"

namespace game {

namespace {

std::string value_text(GameNumber value) {
    std::ostringstream text;
    // Whole values print without a decimal part, e.g. 3.0 as 3; the 1e15 bound keeps the cast to
    // long long in range, and NaN, infinities and fractions go to the stream as they are.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15f)
        text << static_cast<long long>(value);
    else
        text << value;
    return text.str();
}

[[noreturn]] void refuse(const std::string& value, int low, int high, std::string_view place,
                         std::string_view variable) {
    std::string message = std::string(place) + " " + value;
    if (!variable.empty()) message += " (" + std::string(variable) + ")";
    message += " is not one of " + std::to_string(low) + ".." + std::to_string(high);
    throw std::out_of_range(message);
}

} // namespace

int whole_number_in(GameNumber value, int low, int high, std::string_view place,
                    std::string_view variable) {
    // NaN fails both comparisons, so it is refused with the rest.
    const bool in_range = value >= static_cast<GameNumber>(low) &&
                          value <= static_cast<GameNumber>(high) && value == std::floor(value);
    if (!in_range) refuse(value_text(value), low, high, place, variable);
    // The value is whole and lies within low..high here, so the cast drops nothing.
    return static_cast<int>(value);
}

void refuse_number(int number, int low, int high, std::string_view place) {
    refuse(std::to_string(number), low, high, place, {});
}

int slot_number(GameNumber value, std::string_view variable) {
    return whole_number_in(value, 1, hand_slots, "hand slot", variable);
}

int line_number(GameNumber value, std::string_view variable) {
    return whole_number_in(value, 1, battle_lines, "battle line", variable);
}

int type_roll_number(GameNumber value) {
    return whole_number_in(value, 0, 7, "type roll", "cpu_type_roll");
}

std::optional<int> line_or_none(GameNumber value, std::string_view variable) {
    const int k = whole_number_in(value, 0, battle_lines, "battle line", variable);
    // 0 means no line is aimed at; 1..4 pass through, and any other value has already thrown.
    if (k == 0) return std::nullopt;
    return k;
}

} // namespace game
