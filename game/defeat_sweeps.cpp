// States 9100, 555 and 21000, and the player-line sweep of state 555: the defeat sweeps and the
// out tests that follow them.

#include "game/defeat_sweeps.h"

#include <string>

#include "game/line_rules.h"
#include "game/out_tests.h"
#include "game/states.h"

namespace game {

void defeat_sweep(GameState& game, Screen& screen, Side side) {
    for (BattleLine& l : game.side(side).lines) {
        if (l.hp > 0 || l.name.empty()) continue;
        const std::string name = l.name;
        if (side == Side::cpu)
            screen.print_row({"cpu ", name, " has been defeated"});
        else
            screen.print_row({name, " has been defeated"});
        clear_line(l);
        screen.pause_seconds(4);
    }
}

State cpu_line_sweep(GameState& game, Screen& screen) {
    defeat_sweep(game, screen, Side::cpu);
    return side_is_out(game, Side::cpu) ? State::won : State::cpu_turn;
}

State player_defeat_message(GameState&, Screen& screen) {
    screen.print_row({"some player chars have been defeated"});
    screen.pause_seconds(4);
    return State::player_line_sweep;
}

State player_line_sweep(GameState& game, Screen& screen) {
    defeat_sweep(game, screen, Side::player);
    return side_is_out(game, Side::player) ? State::lost : State::battle;
}

State battle_sweeps(GameState& game, Screen& screen) {
    defeat_sweep(game, screen, Side::cpu);
    defeat_sweep(game, screen, Side::player);
    // The computer is tested first: when both sides are out at once, the player wins.
    if (side_is_out(game, Side::cpu)) return State::won;
    if (side_is_out(game, Side::player)) return State::lost;
    return State::menu;
}

} // namespace game
