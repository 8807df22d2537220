// States 10040, 11000 and 20005: the battle screen, the player's choice of line and attack,
// the computer's answer roll and its normal attack on the same line.

#include <string>

#include "game/battle_rules.h"
#include "game/keys.h"
#include "game/states.h"

namespace game {

namespace {

void print_battle_screen(const GameState& game, Screen& screen) {
    screen.print_row({"=======================Battlefield=========================="});
    for (int k = 1; k <= battle_lines; ++k) {
        const std::string label = "||line " + std::to_string(k) + ":|plr:";
        screen.print_row({label, line(game.player().lines, k).name,
                          "|cpu:", line(game.cpu().lines, k).name, "||"});
    }
    screen.print_row({"============================================================"});
    for (int k = 1; k <= battle_lines; ++k) {
        const std::string row = std::to_string(k) + " - choose line " + std::to_string(k) + " | " +
                                std::to_string(k + 4) + " - use SP Atk";
        screen.print_row({row});
    }
    screen.print_row({"make selection (1-8)"});
}

// A normal attack of one side's line `battle_line` on the other side's line of that number:
// the attacker's AP after the colour multipliers, through the shield rule. The side's damage
// (player_damage or cpu_damage) holds it.
void normal_attack(GameState& game, Side side) {
    const int k = battle_line_number(game);
    BattleLine& attacker = line(game.side(side).lines, k);
    BattleLine& defender = line(game.side(opponent(side)).lines, k);
    GameNumber& damage = game.side(side).damage;
    damage = attacker.ap;
    damage = colour_damage(damage, attacker.kind, defender.kind);
    apply_hit(defender, damage);
}

State player_normal_attack(GameState& game, int k) {
    game.battle_line = static_cast<GameNumber>(k);
    normal_attack(game, Side::player);
    return State::cpu_answer;
}

// A special attack from the player's line k: free from a line with magic, paid otherwise.
State player_special_attack(GameState& game, int k) {
    game.battle_line = static_cast<GameNumber>(k);
    return line(game.player().lines, k).magic == 1 ? State::player_special_damage
                                                   : State::player_special_payment;
}

} // namespace

State battle(GameState& game, Screen& screen) {
    screen.clear_screen();
    print_battle_screen(game, screen);
    screen.poll_until(game.key, [](std::string_view key) { return digit_key(key, '1', '8'); });
    const int choice = *digit_key(game.key, '1', '8');
    const int k = choice <= battle_lines ? choice : choice - battle_lines;
    // Only a line where the computer has a char can be attacked; any other redraws the screen.
    if (!line(game.cpu().lines, k).holds_char()) return State::battle;
    return choice <= battle_lines ? player_normal_attack(game, k) : player_special_attack(game, k);
}

State cpu_answer(GameState& game, Screen& screen) {
    game.cpu_attack_roll = screen.roll(3);
    return game.cpu_attack_roll == 0 ? State::cpu_normal_attack : State::cpu_special_need;
}

State cpu_normal_attack(GameState& game, Screen&) {
    // No test comes first: a char the player has just brought to 0 HP still strikes back.
    normal_attack(game, Side::cpu);
    return State::battle_sweeps;
}

} // namespace game
