// State 3000: the card just taken out of the hand. A char goes to a line, a spell first
// spends the hand's first mana card, and every other card goes on to its effect.

#include <string>

#include "game/keys.h"
#include "game/line_rules.h"
#include "game/states.h"

namespace game {

namespace {

State place_on_line_up(GameState& game, Screen& screen) {
    screen.print_row({"place char card line up"});
    for (int k = 1; k <= battle_lines; ++k)
        screen.print_row({std::to_string(k) + " -", line(game.player().lines, k).name});
    screen.poll_until(game.key, [](std::string_view key) { return digit_key(key, '1', '4'); });
    place_char(line(game.player().lines, *digit_key(game.key, '1', '4')), game.played_card);
    empty_slot(game.played_card);
    return State::menu;
}

State pay_for_spell(GameState& game, Screen& screen) {
    if (spend_first_mana_card(game.player().hand)) return State::player_effect;
    // The spell has left the hand already: without a mana card it is lost.
    screen.print_row({"you have no mana cards to activate this spell"});
    screen.pause_seconds(4);
    return State::menu;
}

} // namespace

State play_card(GameState& game, Screen& screen) {
    if (game.played_card.type == CardType::character) return place_on_line_up(game, screen);
    if (game.played_card.type == CardType::spell) return pay_for_spell(game, screen);
    return State::player_effect;
}

} // namespace game
