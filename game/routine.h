#pragma once
// The game's main routine: one flat loop over the states, each a function that returns the
// next state, so the routine runs for any number of moves and games in constant stack.

#include <functional>

#include "game/game_state.h"
#include "game/state.h"
#include "screen/screen.h"

namespace game {

// Runs the state `s` once and returns the state that follows.
State enter(State s, GameState& game, screen::Screen& screen);

// Called with every state the routine enters (the scenario runner records the last one).
using StateObserver = std::function<void(State)>;

// The routine: never returns; it ends only by the runtime's GameThreadStop, thrown on the
// game's thread when the program is to end. `game` is created (all 0 and empty) by the caller.
[[noreturn]] void run_game(GameState& game, screen::Screen& screen, State first = State::title,
                           const StateObserver& observer = {});

} // namespace game
