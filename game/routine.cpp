#include "game/routine.h"

#include "game/states.h"

namespace game {

State enter(State s, GameState& game, screen::Screen& screen) {
    switch (s) {
#define GAME_STATE_CASE(name, number)                                                              \
    case State::name: return name(game, screen);
        GAME_STATES(GAME_STATE_CASE)
#undef GAME_STATE_CASE
    }
    // Reached only by a number cast to State that is no state; the scenario runner's `start`
    // refuses those.
    return State::title;
}

void run_game(GameState& game, screen::Screen& screen, State first, const StateObserver& observer) {
    for (State s = first;;) {
        if (observer) observer(s);
        s = enter(s, game, screen);
        screen.step();
    }
}

} // namespace game
