#include "game/routine.h"

#include "game/states.h"

namespace game {

State enter(State s, GameState& game, screen::Screen& screen) {
    switch (s) {
    case State::title:
        return title(game, screen);
    case State::deal:
        return deal_one_card(game, screen);
    case State::player_hand_test:
        return test_player_hand(game, screen);
    case State::cpu_hand_test:
        return test_cpu_hand(game, screen);
    case State::menu:
        return menu(game, screen);
    case State::play_card:
        return play_card(game, screen);
    case State::won:
        return won(game, screen);
    case State::lost:
        return lost(game, screen);
    default:
        // Not built yet: the card face, the effects, the computer's turn and the battle
        // lead back to the menu for now.
        return State::menu;
    }
}

void run_game(GameState& game, screen::Screen& screen, State first, const StateObserver& observer) {
    for (State s = first;;) {
        if (observer) observer(s);
        s = enter(s, game, screen);
        screen.step();
    }
}

} // namespace game
