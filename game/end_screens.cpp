// States 50000 and 60000: the won and lost screens, left only by the space bar.

#include "game/states.h"

namespace game {

namespace {

State end_screen(GameState& game, Screen& screen, const char* verdict, const char* banner) {
    screen.clear_screen();
    screen.print_row({verdict});
    screen.print_row({banner});
    screen.print_row({"press space for a new game"});
    screen.poll_until(game.key, [](std::string_view key) { return key == " "; });
    return State::title;
}

} // namespace

State won(GameState& game, Screen& screen) {
    return end_screen(game, screen, "CPU has been defeated!! :)", "CONGRATS!!");
}

State lost(GameState& game, Screen& screen) {
    return end_screen(game, screen, "You have lost!! :(", "GAME OVER!!");
}

} // namespace game
