// State 5: the title, and the reset that starts every game.

#include "game/game_variables.h"
#include "game/states.h"

namespace game {

State title(GameState& game, Screen& screen) {
    screen.clear_screen();
    screen.print_row({"Tolverin card game"});
    screen.print_row({"press any key to start game"});
    clear_game_state(game);
    // Keys already waiting do not end this wait, and the key that ends it stays queued for
    // the menu of the new game.
    screen.wait_key();
    screen.clear_screen();
    return State::deal;
}

} // namespace game
