#pragma once
// The states of the game's routine, numbered as the game numbers them (the list itself is in
// state_list.h).

#include <cstdint>

#include "game/state_list.h"

namespace game {

enum class State {
#define GAME_STATE_ENUMERATOR(name, number) name = number,
    GAME_STATES(GAME_STATE_ENUMERATOR)
#undef GAME_STATE_ENUMERATOR
};

constexpr bool has_number(State s) {
    return static_cast<int>(s) > 0;
}
constexpr int number_of(State s) {
    return static_cast<int>(s);
}

// Whether `n` is the number of a state, so that a routine may start there (the scenario
// runner's `start` asks before it enters). The two unnumbered points are not.
constexpr bool is_state_number(std::int64_t n) {
    constexpr State all[] = {
#define GAME_STATE_VALUE(name, number) State::name,
        GAME_STATES(GAME_STATE_VALUE)
#undef GAME_STATE_VALUE
    };
    for (State s : all)
        if (has_number(s) && number_of(s) == n) return true;
    return false;
}

} // namespace game
