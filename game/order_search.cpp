#include "game/order_search.h"

#include "game/checked_numbers.h"

namespace game {

namespace {

// Lines (a, b, c, d) of each chain; the candidate is a. Chain 7 names line 3 twice and never
// looks at line 2.
constexpr std::array<std::array<int, 4>, 8> chains{{
    {1, 2, 3, 4},
    {2, 1, 3, 4},
    {3, 2, 1, 4},
    {4, 1, 3, 2},
    {1, 3, 2, 4},
    {2, 3, 4, 1},
    {3, 1, 4, 3},
    {4, 2, 3, 1},
}};

bool in_order(GameNumber first, GameNumber second, Sense sense) {
    return sense == Sense::lowest ? first <= second : first >= second;
}

bool chain_holds(const std::array<int, 4>& chain, const LineValues& values, Sense sense) {
    auto x = [&](std::size_t i) { return line(values, chain[i]); };
    if (x(0) == 0) return false;
    return in_order(x(0), x(1), sense) && in_order(x(1), x(2), sense) &&
           in_order(x(2), x(3), sense);
}

} // namespace

bool order_search(const LineValues& values, Sense sense, Match match, GameNumber& result) {
    bool found = false;
    for (const auto& chain : chains) {
        if (!chain_holds(chain, values, sense)) continue;
        result = static_cast<GameNumber>(chain[0]);
        found = true;
        if (match == Match::first_match) break;
    }
    return found;
}

} // namespace game
