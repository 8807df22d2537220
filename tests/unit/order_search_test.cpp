// The order search: the results the game's rules work out for it, case by case, in both
// modes, and the orders of four different values that it can and cannot place. The expected
// lines come from the rules' own worked results and from walking the eight chains by hand,
// never from running the search.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <vector>

#include "game/order_search.h"

namespace {

using game::GameNumber;
using game::LineValues;
using game::Match;
using game::order_search;
using game::Sense;

constexpr int nothing = 0;

enum class Senses { lowest, highest, either };

struct SearchCase {
    Senses senses;
    LineValues values;
    int last_match; // the line chosen in last-match mode, or nothing
    int first_match;
    const char* why;
};

std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
    out << (c.senses == Senses::lowest    ? "lowest"
            : c.senses == Senses::highest ? "highest"
                                          : "either")
        << " of " << c.values[0] << ", " << c.values[1] << ", " << c.values[2] << ", "
        << c.values[3];
    return out << " (" << c.why << ")";
}

const char* name_of(Sense sense) {
    return sense == Sense::lowest ? "lowest" : "highest";
}
const char* name_of(Match match) {
    return match == Match::last_match ? "last match" : "first match";
}

std::vector<Sense> senses_of(Senses s) {
    if (s == Senses::lowest) return {Sense::lowest};
    if (s == Senses::highest) return {Sense::highest};
    return {Sense::lowest, Sense::highest};
}

class OrderSearchCases : public testing::TestWithParam<SearchCase> {};

// The callers act on whatever the search leaves, so a search that finds nothing must leave the
// result exactly as it found it, whether that was a line from an earlier search or the 0 of a
// new game.
TEST_P(OrderSearchCases, ChoosesTheLineOrKeepsTheEarlierResult) {
    const SearchCase& c = GetParam();
    for (const Sense sense : senses_of(c.senses)) {
        for (const Match match : {Match::last_match, Match::first_match}) {
            const int expected = match == Match::last_match ? c.last_match : c.first_match;
            for (const GameNumber before : {GameNumber{3}, GameNumber{0}}) {
                GameNumber result = before;
                const bool found = order_search(c.values, sense, match, result);
                const GameNumber want = expected == nothing ? before : GameNumber(expected);
                EXPECT_EQ(result, want) << c << ", " << name_of(sense) << ", " << name_of(match)
                                        << ", result " << before << " before";
                EXPECT_EQ(found, expected != nothing)
                    << c << ", " << name_of(sense) << ", " << name_of(match);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedResults, OrderSearchCases,
    testing::Values(
        SearchCase{Senses::lowest, {5, 5, 7, 9}, 2, 1, "chains 1 and 2 hold"},
        SearchCase{Senses::lowest, {9, 3, 5, 7}, 2, 2, "chain 6"},
        SearchCase{Senses::lowest, {3, 9, 5, 7}, nothing, nothing, "order 1-3-4-2"},
        SearchCase{Senses::lowest, {5, 2, 5, 5}, 3, 2, "chains 2, 6 and 7 hold"},
        SearchCase{Senses::lowest, {4, 8, 0, 6}, nothing, nothing, "a 0 below the rest"},
        SearchCase{Senses::lowest, {4, 0, 0, 0}, nothing, nothing, "zeros below line 1"},
        SearchCase{Senses::lowest, {-4, 0, 0, 0}, 1, 1, "a negative line below the zeros"},
        SearchCase{Senses::highest, {9, 0, 0, 0}, 1, 1, "one positive line"},
        SearchCase{Senses::highest, {0, 0, 9, 5}, nothing, nothing, "3-4-1-2, 3-4-2-1"},
        SearchCase{Senses::highest, {0, 0, 5, 9}, nothing, nothing, "4-3-x-x"},
        SearchCase{Senses::highest, {6, 6, 0, 0}, 2, 1, "chains 1 and 2 hold"},
        SearchCase{Senses::highest, {0, 6, 6, 0}, 2, 3, "chains 3 and 6 hold"},
        SearchCase{Senses::highest, {5, 9, 5, 5}, 3, 2, "chains 2, 6 and 7 hold"},
        SearchCase{Senses::highest, {5, 0, 5, 5}, 3, 4, "chains 4 and 7 hold"},
        SearchCase{Senses::either, {7, 7, 7, 7}, 4, 1, "all eight hold"},
        SearchCase{Senses::either, {0, 0, 0, 0}, nothing, nothing, "every candidate 0"}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, OrderSearchCases,
    testing::Values(
        // The computer's lines 1-3 hold chars and line 4 is empty at HP 0: the empty line lies
        // below every char, so a heal or a shield finds no line.
        SearchCase{Senses::lowest, {5, 7, 9, 0}, nothing, nothing, "line 4 empty, rising"},
        SearchCase{Senses::lowest, {9, 7, 5, 0}, nothing, nothing, "line 4 empty, falling"},
        SearchCase{Senses::lowest, {3, 3, 3, 0}, nothing, nothing, "line 4 empty, all equal"},
        SearchCase{Senses::lowest, {4, 1, 4, 0}, nothing, nothing, "line 4 empty, 1 = 3"},
        // Player lines 1 and 2 at HP 0: no chain starts with lines 3 and 4.
        SearchCase{Senses::highest, {0, 0, 1, 2}, nothing, nothing, "lines 1, 2 at 0"},
        SearchCase{Senses::highest, {0, 0, 30, 4}, nothing, nothing, "lines 1, 2 at 0"},
        // A candidate at 0 fails its chain even where the comparisons would let it through;
        // the one chain left is chain 7, which never looks at line 2.
        SearchCase{Senses::lowest, {0, 5, 5, 5}, nothing, nothing, "line 1 at 0"},
        SearchCase{Senses::lowest, {5, 0, 5, 5}, 3, 3, "line 2 at 0: chain 7"},
        SearchCase{Senses::lowest, {5, 5, 0, 5}, nothing, nothing, "line 3 at 0"},
        SearchCase{Senses::lowest, {5, 5, 5, 0}, nothing, nothing, "line 4 at 0"},
        SearchCase{Senses::highest, {0, -3, -3, -3}, nothing, nothing, "line 1 at 0 on top"},
        SearchCase{Senses::highest, {-3, -3, -3, 0}, nothing, nothing, "line 4 at 0 on top"}));

// The seven orders of the rules, as the lines from the lowest value up (lowest sense) or from
// the highest value down (highest sense).
const std::set<std::array<int, 4>> placed_orders{
    {1, 2, 3, 4}, {2, 1, 3, 4}, {3, 2, 1, 4}, {4, 1, 3, 2},
    {1, 3, 2, 4}, {2, 3, 4, 1}, {4, 2, 3, 1},
};

// With four different values at most one chain holds, so both modes agree: one of the seven
// orders selects its first line, which is the lowest (highest) one, and the other 17 select
// nothing.
TEST(OrderSearchDistinctValues, OnlySevenOfTheTwentyFourOrdersSelectALine) {
    const std::array<GameNumber, 4> ascending{2, 5, 11, 40};
    std::array<int, 4> order{1, 2, 3, 4};
    do {
        for (const Sense sense : {Sense::lowest, Sense::highest}) {
            LineValues values{};
            for (std::size_t rank = 0; rank < 4; ++rank) {
                const std::size_t value = sense == Sense::lowest ? rank : 3 - rank;
                values[static_cast<std::size_t>(order[rank] - 1)] = ascending[value];
            }
            const bool placed = placed_orders.contains(order);
            for (const Match match : {Match::last_match, Match::first_match}) {
                GameNumber result = 0;
                const bool found = order_search(values, sense, match, result);
                EXPECT_EQ(found, placed) << "order " << order[0] << order[1] << order[2] << order[3]
                                         << ", " << name_of(sense) << ", " << name_of(match);
                EXPECT_EQ(result, placed ? GameNumber(order[0]) : GameNumber{0})
                    << "order " << order[0] << order[1] << order[2] << order[3] << ", "
                    << name_of(sense) << ", " << name_of(match);
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

} // namespace
