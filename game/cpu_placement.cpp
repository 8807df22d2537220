// States 9110 to 10000: the computer places a char. It looks for a free line facing a player
// line it beats, first by ap against hp, then by hp against hp; failing that it takes a random
// char and faces the player's strongest line, or a random player line with hp.

#include "game/line_rules.h"
#include "game/order_search.h"
#include "game/states.h"

namespace game {

namespace {

bool holds_char(const Card& card) {
    return card.type == CardType::character;
}

// The first (slot, line) pair, slots before lines, where the computer's line is free, the
// player's line has hp other than 0 and `beats(card, player hp)` holds.
template <typename Beats> bool first_qualifying_pair(GameState& game, Beats beats) {
    for (int s = 1; s <= hand_slots; ++s) {
        const Card& card = slot(game.cpu().hand, s);
        if (!holds_char(card)) continue;
        for (int k = 1; k <= battle_lines; ++k) {
            const GameNumber player_hp = line(game.player().lines, k).hp;
            if (line(game.cpu().lines, k).holds_char() || player_hp == 0 || !beats(card, player_hp))
                continue;
            game.cpu_place_slot = static_cast<GameNumber>(s);
            game.cpu_place_line = static_cast<GameNumber>(k);
            return true;
        }
    }
    return false;
}

} // namespace

State cpu_placement_passes(GameState& game, Screen&) {
    // Sent here with no char in hand, the computer places nothing: as if it passed.
    if (!hand_holds_char(game.cpu().hand)) return State::battle;
    if (first_qualifying_pair(game, [](const Card& c, GameNumber hp) { return c.ap > hp; }))
        return State::cpu_placement_line_check;
    if (first_qualifying_pair(game, [](const Card& c, GameNumber hp) { return c.hp > hp; }))
        return State::cpu_placement_line_check;
    return State::cpu_placement_random_slot;
}

State cpu_placement_random_slot(GameState& game, Screen& screen) {
    game.cpu_place_slot = screen.roll(10);
    if (game.cpu_place_slot == 0 || !holds_char(slot(game.cpu().hand, cpu_place_slot_number(game))))
        return State::cpu_placement_random_slot;
    if (order_search(hp_of(game.player().lines), Sense::highest, Match::first_match,
                     game.cpu_place_line))
        return State::cpu_placement_line_check;
    // With no player line at hp other than 0, no random line could be accepted: line 1 is
    // taken, and the check that follows moves off it when it is occupied.
    if (!any_line_has_hp(game.player().lines)) {
        game.cpu_place_line = 1;
        return State::cpu_placement_line_check;
    }
    return State::cpu_placement_random_line;
}

State cpu_placement_random_line(GameState& game, Screen& screen) {
    game.cpu_place_line = screen.roll(5);
    if (game.cpu_place_line == 0 || line(game.player().lines, cpu_place_line_number(game)).hp == 0)
        return State::cpu_placement_random_line;
    return State::cpu_placement_line_check;
}

State cpu_placement_line_check(GameState& game, Screen&) {
    return line(game.cpu().lines, cpu_place_line_number(game)).holds_char()
               ? State::cpu_placement_last_free_line
               : State::cpu_placement_move;
}

State cpu_placement_last_free_line(GameState& game, Screen&) {
    // The highest-numbered free line wins; with none free the chosen line is kept.
    for (int k = 1; k <= battle_lines; ++k)
        if (!line(game.cpu().lines, k).holds_char())
            game.cpu_place_line = static_cast<GameNumber>(k);
    return State::cpu_placement_move;
}

State cpu_placement_move(GameState& game, Screen&) {
    Card& placed = slot(game.cpu().hand, cpu_place_slot_number(game));
    game.cpu_placed_card = placed;
    empty_slot(placed);
    BattleLine& target = line(game.cpu().lines, cpu_place_line_number(game));
    place_char(target, game.cpu_placed_card);
    return State::battle;
}

} // namespace game
