// No loop of the game may roll for ever. Every roll the game draws again is made with the time
// of day standing still between draws (nothing sleeps in those loops), so every reseed in such
// a run puts the same 16 bits into bits 8..23 of the random state and only bits 0..7, which the
// reseed keeps, carry the run forward. Those low bits step on their own, (low x 16598013 +
// 12820163) AND 0xFF, through all 256 values before they repeat. So for one reseed value the
// draws of a run go round one cycle of 256 states, and a loop ends for every place it can start
// in the cycle exactly when the cycle holds a draw that ends it.
//
// The tests go through every reseed value (bits 8..23) and every low byte. Instead of finding
// a time of day whose double form reseeds to a wanted value, each roll builds the state that a
// reseed to that value leaves, (value << 8) | the low byte of the state before, and steps the
// game's random source from it. RollLoops.TheModelFollowsTheGamesRoll shows that this is what
// the game's roll does within one step of the time of day.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "fake_host.h"
#include "screen/random_source.h"

namespace {

using screen::RandomSource;

constexpr int cycle = 256;
constexpr std::uint32_t reseed_values = 1u << 16;

// The draw after a reseed to `value`, from a state whose low byte is `low`; `low` becomes the
// low byte of the state the draw leaves.
double draw_at(std::uint32_t value, std::uint32_t& low) {
    RandomSource random((value << 8) | low);
    const double draw = random.draw();
    low = random.state() & 0xFFu;
    return draw;
}

int roll_of(double draw, int n) {
    return static_cast<int>(std::floor(draw * n));
}

TEST(RollLoops, TheModelFollowsTheGamesRoll) {
    for (const double start : {0.0, 43200.0, 86399.5}) {
        unit::FakeRuntime r(start, 0x3A5C71);
        RandomSource reseeded;
        reseeded.reseed(static_cast<double>(r.runtime.time_of_day()));
        const std::uint32_t value = reseeded.state() >> 8;
        std::uint32_t low = r.runtime.random().state() & 0xFFu;
        for (int i = 0; i < 2 * cycle; ++i) {
            const int n = i % 3 == 0 ? 10 : i % 3 == 1 ? 5 : 3;
            ASSERT_EQ(r.screen.roll(n), static_cast<float>(roll_of(draw_at(value, low), n)))
                << "roll " << i + 1 << " at " << start << " s";
        }
    }
}

// The whole argument rests on this: the low byte runs through every value, whatever the bits
// above it hold, and comes back only after 256 draws.
TEST(RollLoops, TheKeptBitsGoRoundAllTheirValues) {
    std::array<std::uint32_t, cycle> lows{};
    std::uint32_t low = 0;
    for (int i = 0; i < cycle; ++i) {
        lows[static_cast<std::size_t>(i)] = low;
        draw_at(0, low);
        if (i < cycle - 1) {
            ASSERT_NE(low, 0u) << "back at 0 after " << i + 1 << " draws";
        }
    }
    ASSERT_EQ(low, 0u);
    for (std::uint32_t value = 1; value < reseed_values; value += 257) {
        low = 0;
        for (int i = 0; i < cycle; ++i) {
            ASSERT_EQ(low, lows[static_cast<std::size_t>(i)]) << "reseed value " << value;
            draw_at(value, low);
        }
    }
}

// The longest run of draws, over every start in the cycle, up to and including the first draw
// that ends the loop: the largest distance from one ending draw to the next, round the cycle.
// A cycle without an ending draw gives `never`.
struct LongestWait {
    static constexpr int never = 1 << 20;
    int first = -1;
    int last = -1;
    int longest = 0;

    void hit(int position) {
        if (first < 0)
            first = position;
        else if (position - last > longest)
            longest = position - last;
        last = position;
    }
    int over(int length) const {
        if (first < 0) return never;
        return std::max(longest, first + length - last);
    }
};

TEST(RollLoops, EveryRollDrawnAgainEndsWithinOneCycle) {
    int longest_slot = 0;   // roll(10) until a given slot 1..9 (states 9005 and 9120)
    int longest_line = 0;   // roll(5) until a given line 1..4 (states 9207 and 9011)
    int longest_answer = 0; // roll(3) until 0, the computer's normal attack (state 11000)
    int longest_deal = 0;   // pairs of roll(10), units then tens, until a number 0..80
    std::uint32_t worst_answer = 0;

    for (std::uint32_t value = 0; value < reseed_values; ++value) {
        std::array<LongestWait, 10> slot{};
        std::array<LongestWait, 5> line{};
        LongestWait answer;
        std::array<LongestWait, 2> deal{}; // by the parity of the draw a pair starts on
        std::array<int, cycle> digits{};

        std::uint32_t low = 0;
        for (int i = 0; i < cycle; ++i) {
            const double draw = draw_at(value, low);
            digits[static_cast<std::size_t>(i)] = roll_of(draw, 10);
            slot[static_cast<std::size_t>(roll_of(draw, 10))].hit(i);
            line[static_cast<std::size_t>(roll_of(draw, 5))].hit(i);
            if (roll_of(draw, 3) == 0) answer.hit(i);
        }
        for (int i = 0; i < cycle; ++i) {
            const int units = digits[static_cast<std::size_t>(i)];
            const int tens = digits[static_cast<std::size_t>((i + 1) % cycle)];
            if (tens * 10 + units <= 80) deal[static_cast<std::size_t>(i % 2)].hit(i / 2);
        }

        for (int s = 1; s <= 9; ++s) {
            const int wait = slot[static_cast<std::size_t>(s)].over(cycle);
            ASSERT_LE(wait, cycle) << "slot " << s << " never comes, reseed value " << value;
            longest_slot = std::max(longest_slot, wait);
        }
        for (int k = 1; k <= 4; ++k) {
            const int wait = line[static_cast<std::size_t>(k)].over(cycle);
            ASSERT_LE(wait, cycle) << "line " << k << " never comes, reseed value " << value;
            longest_line = std::max(longest_line, wait);
        }
        const int answer_wait = answer.over(cycle);
        ASSERT_LE(answer_wait, cycle) << "roll(3) never gives 0, reseed value " << value;
        if (answer_wait > longest_answer) {
            longest_answer = answer_wait;
            worst_answer = value;
        }
        for (const LongestWait& pairs : deal) {
            const int wait = pairs.over(cycle / 2);
            ASSERT_LE(wait, cycle / 2) << "no card number 0..80, reseed value " << value;
            longest_deal = std::max(longest_deal, wait);
        }
    }

    // The game's rules promise the normal attack within 23 rolls of one step of the time of day.
    EXPECT_LE(longest_answer, 23) << "reseed value " << worst_answer;
    RecordProperty("longest_slot_wait", longest_slot);
    RecordProperty("longest_line_wait", longest_line);
    RecordProperty("longest_answer_wait", longest_answer);
    RecordProperty("longest_deal_wait_in_pairs", longest_deal);
}

} // namespace
