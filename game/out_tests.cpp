#include "game/out_tests.h"

#include "game/line_rules.h"

namespace game {

bool side_is_out(GameState& game, Side side) {
    GameNumber& count = side == Side::player ? game.player_out_count : game.cpu_out_count;
    count = 0;
    for (const Card& card : game.hand(side))
        if (card.type != CardType::character) count += 1;
    count += count_empty_lines(game.lines(side));
    return count == hand_slots + battle_lines;
}

} // namespace game
