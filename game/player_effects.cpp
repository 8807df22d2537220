// States 4500 and 777: the player's item or spell takes its effect, on a line picked at a
// target prompt or on all four lines of a side. Every path ends at the computer's sweep.

#include <string>

#include "game/keys.h"
#include "game/line_rules.h"
#include "game/states.h"
#include "game/toon_swap.h"

namespace game {

namespace {

// Prints the four rows "1 -" .. "4 -" with the side's line names and polls for "1".."4".
int pick_line(GameState& game, Screen& screen, const Lines& lines) {
    for (int k = 1; k <= battle_lines; ++k)
        screen.print_row({std::to_string(k) + " -", line(lines, k).name});
    screen.poll_until(game.key, [](std::string_view key) { return digit_key(key, '1', '4'); });
    return *digit_key(game.key, '1', '4');
}

// The target prompt of the single-target kinds: heading, line rows, key; then the effect.
template <typename Effect>
State target_prompt(GameState& game, Screen& screen, const char* heading, Lines& lines,
                    Effect effect) {
    screen.print_row({heading});
    effect(line(lines, pick_line(game, screen, lines)));
    empty_slot(game.played_card);
    return State::cpu_line_sweep;
}

} // namespace

State player_effect(GameState& game, Screen& screen) {
    const GameNumber amount = game.played_card.ap;
    switch (game.played_card.kind) {
    case CardKind::heal:
        return target_prompt(game, screen, "choose one to heal", game.player().lines,
                             [&](BattleLine& l) { l.hp = l.hp + amount; });
    case CardKind::heal_all:
        for (BattleLine& l : game.player().lines) l.hp = l.hp + amount;
        empty_slot(game.played_card);
        screen.print_row({"all chars have been healed"});
        screen.pause_seconds(4);
        return State::cpu_line_sweep;
    case CardKind::mgc_heal:
        return target_prompt(game, screen, "choose one to use magic potion", game.player().lines,
                             [](BattleLine& l) { l.magic = 1; });
    case CardKind::def:
        return target_prompt(game, screen, "choose one to defend", game.player().lines,
                             [&](BattleLine& l) {
                                 l.defended = 1;
                                 l.shield = amount;
                             });
    case CardKind::toon:
        return target_prompt(game, screen, "choose one to apply effect", game.player().lines,
                             [&](BattleLine& l) { swap_hp_and_ap(game, l); });
    case CardKind::dmg:
        return target_prompt(game, screen, "choose one cpu char", game.cpu().lines,
                             [&](BattleLine& l) { l.hp = l.hp - amount; });
    case CardKind::int_dmg: return State::instant_death_pick;
    case CardKind::all_dmg:
        for (BattleLine& l : game.cpu().lines) l.hp = l.hp - amount;
        empty_slot(game.played_card);
        screen.print_row({"all cpu chars have been attacked"});
        return State::cpu_line_sweep;
    // "tde dmg", a mana card and an empty slot have no effect; the card is spent all the same.
    case CardKind::tde_dmg:
    case CardKind::empty:
    case CardKind::brown:
    case CardKind::green:
    case CardKind::red:
    case CardKind::blue:
    case CardKind::yellow:
    case CardKind::white:
    case CardKind::black: return State::cpu_line_sweep;
    }
    return State::cpu_line_sweep;
}

State instant_death_pick(GameState& game, Screen& screen) {
    screen.clear_screen();
    screen.print_row({"choose ", game.played_card.ap, " cpu char(s)"});
    clear_line(line(game.cpu().lines, pick_line(game, screen, game.cpu().lines)));
    // One pick for an amount of 1, two for any other amount.
    if (game.played_card.ap == 1) game.multi_kill_armed = 1;
    if (game.multi_kill_armed != 1) {
        game.multi_kill_armed = 1;
        return State::instant_death_pick;
    }
    empty_slot(game.played_card);
    game.multi_kill_armed = 0;
    return State::cpu_line_sweep;
}

} // namespace game
