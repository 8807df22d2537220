// States 10400, 10500, 20007, 22000 and 20500: the special attacks of both sides. The
// player's keys "5".."8" reach them from the battle screen; the computer's answer rolls them.

#include "game/special_attacks.h"

#include "game/battle_rules.h"
#include "game/catalogue.h"
#include "game/line_rules.h"
#include "game/states.h"

namespace game {

namespace {

BattleLine& attacking_line(GameState& game, Side side) {
    return line(game.side(side).lines, battle_line_number(game));
}

// Counts the side's mana and sets its need from the attacking char's colour; a line of no
// colour leaves the need as it was.
void prepare_payment(GameState& game, Side side) {
    count_mana_cards(game, side);
    if (const auto cost = mana_cost(attacking_line(game, side).kind))
        game.side(side).mana_need = *cost;
}

// The special AP of the side's line `battle_line` hits the other side's line of that number;
// no colour multiplier applies.
void special_hit(GameState& game, Side side) {
    apply_hit(line(game.side(opponent(side)).lines, battle_line_number(game)),
              attacking_line(game, side).sp_ap);
}

} // namespace

void count_mana_cards(GameState& game, Side side) {
    SideState& mine = game.side(side);
    mine.hand_is_mana.fill(0);
    for (int s = 1; s <= hand_slots; ++s)
        if (slot(mine.hand, s).type == CardType::mana) slot(mine.hand_is_mana, s) = 1;
    mine.mana_have = 0;
    for (GameNumber flag : mine.hand_is_mana) mine.mana_have += flag;
}

bool pay_mana_cards(GameState& game, Side side) {
    SideState& mine = game.side(side);
    if (mine.mana_have < mine.mana_need) return false;
    for (int s = 1; s <= hand_slots; ++s) {
        if (slot(mine.hand_is_mana, s) == 1) {
            empty_slot(slot(mine.hand, s));
            mine.mana_need -= 1;
        }
        if (mine.mana_need == 0) return true;
    }
    return false;
}

State player_special_payment(GameState& game, Screen& screen) {
    prepare_payment(game, Side::player);
    if (pay_mana_cards(game, Side::player)) return State::player_special_damage;
    screen.print_row({"can't use SP Atk not enough mana"});
    screen.pause_seconds(4);
    return State::battle;
}

State player_special_damage(GameState& game, Screen&) {
    special_hit(game, Side::player);
    return State::cpu_answer;
}

State cpu_special_need(GameState& game, Screen&) {
    if (attacking_line(game, Side::cpu).magic == 1) return State::cpu_special_damage;
    prepare_payment(game, Side::cpu);
    return State::cpu_special_payment;
}

State cpu_special_payment(GameState& game, Screen&) {
    // Short of mana the computer rolls its answer again, until it answers normally.
    return pay_mana_cards(game, Side::cpu) ? State::cpu_special_damage : State::cpu_answer;
}

State cpu_special_damage(GameState& game, Screen&) {
    special_hit(game, Side::cpu);
    return State::battle_sweeps;
}

} // namespace game
