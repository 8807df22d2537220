#pragma once
// Card types and kinds in test failures as the game's words, not as numbers.

#include <ostream>

#include "game/card_words.h"

namespace game {

inline void PrintTo(CardType type, std::ostream* out) {
    *out << '"' << word_of(type) << '"';
}
inline void PrintTo(CardKind kind, std::ostream* out) {
    *out << '"' << word_of(kind) << '"';
}

} // namespace game
