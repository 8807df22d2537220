#pragma once
// The keys of the game's screens, and what they name.

#include <optional>
#include <string_view>

namespace game {

// The face keys "q".."o" read hand slots 1..9.
inline constexpr std::string_view face_keys = "qwertyuio";

// The digit of a one-character key text from `low` to `high`, or nothing.
inline std::optional<int> digit_key(std::string_view key, char low, char high) {
    if (key.size() != 1 || key[0] < low || key[0] > high) return std::nullopt;
    return key[0] - '0';
}

// The hand slot 1..9 that a face key names, or nothing.
inline std::optional<int> face_key_slot(std::string_view key) {
    if (key.size() != 1) return std::nullopt;
    const auto at = face_keys.find(key[0]);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at) + 1;
}

} // namespace game
