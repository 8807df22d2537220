// States 10, 20 and 50: the deal of 18 cards, dealt again until each hand holds a char.

#include "game/catalogue.h"
#include "game/line_rules.h"
#include "game/states.h"

namespace game {

namespace {

constexpr GameNumber cards_per_deal = 2 * hand_slots;

// Deal slots 1..9 are the player's hand, 10..18 the computer's.
Card& deal_slot(GameState& game, int n) {
    return n <= hand_slots ? slot(game.player().hand, n) : slot(game.cpu().hand, n - hand_slots);
}

} // namespace

State deal(GameState& game, Screen& screen) {
    game.roll_units = screen.roll(10);
    game.roll_tens = screen.roll(10);
    game.roll_tens_x10 = game.roll_tens * 10;
    game.card_number = game.roll_tens_x10 + game.roll_units;
    // 81..99 select no card: both digits are drawn again.
    if (game.card_number > 80) return State::deal;
    game.drawn_card =
        *card_catalogue(whole_number_in(game.card_number, 0, 80, "card number", "card_number"));
    game.deal_count += 1;
    deal_slot(game, whole_number_in(game.deal_count, 1, 2 * hand_slots, "deal slot",
                                    "deal_count")) = game.drawn_card;
    return game.deal_count < cards_per_deal ? State::deal : State::player_hand_test;
}

State player_hand_test(GameState& game, Screen&) {
    if (hand_holds_char(game.player().hand)) return State::cpu_hand_test;
    game.deal_count = 0;
    return State::deal;
}

State cpu_hand_test(GameState& game, Screen&) {
    if (hand_holds_char(game.cpu().hand)) return State::menu;
    game.deal_count = 0;
    return State::deal;
}

} // namespace game
