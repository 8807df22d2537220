// The computer's item or spell effect, straight after state 9010, with states 9011 and 9012
// of "toon". The computer picks its lines itself, by the order search into cpu_target, which
// keeps its value from effect to effect and turn to turn.

#include "game/catalogue.h"
#include "game/line_rules.h"
#include "game/order_search.h"
#include "game/states.h"
#include "game/toon_swap.h"

namespace game {

namespace {

// Chooses cpu_target by the order search; a search that finds nothing leaves it as it was.
void choose_target(GameState& game, const LineValues& values, Sense sense) {
    order_search(values, sense, Match::last_match, game.cpu_target);
}

// The line cpu_target names on that side, or nothing while it is 0.
BattleLine* target_line(GameState& game, Lines& lines) {
    const auto t = cpu_target_line(game);
    return t ? &line(lines, *t) : nullptr;
}

// Each line of a colour needs that colour's cost; a line of no colour keeps its need.
void update_cpu_mana_needs(GameState& game) {
    for (int k = 1; k <= battle_lines; ++k)
        if (const auto cost = mana_cost(line(game.cpu().lines, k).kind))
            line(game.cpu_line_mana_need, k) = *cost;
}

// The first computer line whose AP is above its HP and whose HP is not 0.
bool choose_toon_line(GameState& game) {
    for (int k = 1; k <= battle_lines; ++k) {
        const BattleLine& l = line(game.cpu().lines, k);
        if (l.ap > l.hp && l.hp != 0) {
            game.cpu_target = static_cast<GameNumber>(k);
            return true;
        }
    }
    return false;
}

void instant_death(GameState& game) {
    choose_target(game, hp_of(game.player().lines), Sense::highest);
    if (BattleLine* t = target_line(game, game.player().lines)) clear_line(*t);
}

State row_and_pause(Screen& screen, const char* row) {
    screen.print_row({row});
    screen.pause_seconds(4);
    return State::player_line_sweep;
}

} // namespace

State cpu_effect(GameState& game, Screen& screen) {
    const GameNumber amount = game.cpu_played_card.ap;
    switch (game.cpu_played_card.kind) {
    case CardKind::heal:
        choose_target(game, hp_of(game.cpu().lines), Sense::lowest);
        if (BattleLine* t = target_line(game, game.cpu().lines)) t->hp = t->hp + amount;
        return row_and_pause(screen, "a cpu char was healed");
    case CardKind::heal_all:
        for (BattleLine& l : game.cpu().lines) l.hp = l.hp + amount;
        return row_and_pause(screen, "all cpu chars were healed");
    case CardKind::mgc_heal:
        update_cpu_mana_needs(game);
        choose_target(game, game.cpu_line_mana_need, Sense::highest);
        if (BattleLine* t = target_line(game, game.cpu().lines)) t->magic = 1;
        return row_and_pause(screen, "magic potion was used on one char card");
    case CardKind::def:
        choose_target(game, hp_of(game.cpu().lines), Sense::lowest);
        if (BattleLine* t = target_line(game, game.cpu().lines)) {
            t->defended = 1;
            t->shield = amount;
        }
        return State::player_line_sweep;
    case CardKind::toon:
        if (choose_toon_line(game)) return State::cpu_toon_swap;
        // The random line needs a computer line whose HP is not 0; without one it could never
        // end, and every line stays as it is.
        return any_line_has_hp(game.cpu().lines) ? State::cpu_toon_random_line
                                                 : State::player_line_sweep;
    case CardKind::dmg:
        choose_target(game, hp_of(game.player().lines), Sense::highest);
        if (BattleLine* t = target_line(game, game.player().lines)) t->hp = t->hp - amount;
        return State::player_line_sweep;
    case CardKind::all_dmg:
        for (BattleLine& l : game.player().lines) l.hp = l.hp - amount;
        return row_and_pause(screen, "all player chars have been attacked");
    case CardKind::int_dmg:
        instant_death(game);
        if (amount == 2) instant_death(game);
        return State::player_defeat_message;
    // "tde dmg" changes nothing; the card and its mana card are spent all the same. The
    // computer plays only items and spells, but a scenario can hand it any card.
    case CardKind::tde_dmg:
    case CardKind::empty:
    case CardKind::brown:
    case CardKind::green:
    case CardKind::red:
    case CardKind::blue:
    case CardKind::yellow:
    case CardKind::white:
    case CardKind::black: return State::player_line_sweep;
    }
    return State::player_line_sweep;
}

State cpu_toon_random_line(GameState& game, Screen& screen) {
    game.cpu_target = screen.roll(5);
    const auto t = cpu_target_line(game);
    if (!t || line(game.cpu().lines, *t).hp == 0) return State::cpu_toon_random_line;
    return State::cpu_toon_swap;
}

State cpu_toon_swap(GameState& game, Screen&) {
    if (BattleLine* t = target_line(game, game.cpu().lines)) swap_hp_and_ap(game, *t);
    return State::player_line_sweep;
}

} // namespace game
