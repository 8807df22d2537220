/*
 * Counts into a side's out counter every hand slot without a char plus every unnamed line; the
 * side is out when all thirteen count.
 */
#include "game/out_tests.h"

#include "game/line_rules.h"

namespace game {

bool side_is_out(GameState& game, Side side) {
    SideState& mine = game.side(side);
    GameNumber& count = mine.out_count;
    count = 0;
    for (const Card& card : mine.hand)
        if (card.type != CardType::character) count += 1;
    count += count_empty_lines(mine.lines);
    return count == hand_slots + battle_lines;
}

} // namespace game
