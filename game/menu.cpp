// State 100: the menu and battlefield, the hub of the player's part of a round.

#include <string>

#include "game/keys.h"
#include "game/line_rules.h"
#include "game/states.h"

namespace game {

namespace {

// The face key hint of slot s is face_keys[s - 1], because slots count from 1 and the string from
// 0: slot 1 shows "q".
void print_menu(const GameState& game, Screen& screen) {
    screen.print_row({"select card"});
    for (int s = 1; s <= hand_slots; ++s) {
        const std::string label = std::to_string(s) + " - ";
        const std::string hint = std::string("| read card face - ") + face_keys[s - 1];
        screen.print_row({label, slot(game.player().hand, s).name, hint});
    }
    screen.print_row({"0 - battle"});
    screen.print_row({"==============battlefield========================================"});
    for (int k = 1; k <= battle_lines; ++k) {
        const std::string label = "line " + std::to_string(k) + ": ||player: ";
        screen.print_row({label, line(game.player().lines, k).name,
                          "||cpu: ", line(game.cpu().lines, k).name, "||"});
    }
    screen.print_row({"================================================================="});
}

// Only "0", a face key, or a digit from 1 to 9 ends the poll. The optionals count as true when
// they hold a value.
bool menu_accepts(std::string_view key) {
    return key == "0" || face_key_slot(key) || digit_key(key, '1', '9');
}

State battle_request(GameState& game, Screen& screen) {
    game.empty_lines = count_empty_lines(game.player().lines);
    if (game.empty_lines < battle_lines) return State::cpu_turn;
    screen.print_row({"no chars are in line up"});
    screen.pause_seconds(4);
    return State::menu;
}

} // namespace

State menu(GameState& game, Screen& screen) {
    game.deal_count = 0;
    screen.clear_screen();
    print_menu(game, screen);
    // The key is tested in this order: "0", then a face key, then a digit. The dereference of
    // digit_key cannot fail, because menu_accepts let only those keys through.
    screen.poll_until(game.key, menu_accepts);
    if (game.key == "0") return battle_request(game, screen);
    if (const auto s = face_key_slot(game.key)) {
        game.face_card = slot(game.player().hand, *s);
        return State::card_face;
    }
    Card& played = slot(game.player().hand, *digit_key(game.key, '1', '9'));
    // The card is copied out before its slot is emptied, so play_card sees the whole card.
    game.played_card = played;
    empty_slot(played);
    return State::play_card;
}

} // namespace game
