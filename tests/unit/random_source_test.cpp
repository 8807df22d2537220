// The random source bit for bit: its start state, its steps, its reseed from the time of day,
// and roll(n) over it. The expected states were worked out by hand from the generator's rule
// (next = (state x 16598013 + 12820163) AND 0xFFFFFF, draw = state / 2^24), not by this code.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_host.h"
#include "screen/random_source.h"

namespace {

using screen::RandomSource;

TEST(RandomSource, StartsAt327680) {
    EXPECT_EQ(RandomSource().state(), 327680u);
    unit::FakeRuntime r;
    EXPECT_EQ(r.runtime.random().state(), 327680u);
}

TEST(RandomSource, FirstDrawsFromTheStartState) {
    struct Draw {
        std::uint32_t state;
        double fraction;
    };
    const Draw expected[] = {
        {11837123, 0.7055475115776062}, {8949370, 0.5334240198135376},
        {9722709, 0.5795186161994934},  {4858052, 0.289562463760376},
        {5065847, 0.30194801092147827}, {12997982, 0.7747400999069214},
    };
    RandomSource random;
    for (const Draw& d : expected) {
        EXPECT_EQ(random.draw(), d.fraction);
        EXPECT_EQ(random.state(), d.state);
    }
}

TEST(RandomSource, KeepsTwentyFourBits) {
    RandomSource random(0xFFFFFFFFu);
    EXPECT_EQ(random.state(), 0xFFFFFFu);
    // 0xFFFFFF x 16598013 + 12820163, cut to 24 bits.
    random.draw();
    EXPECT_EQ(random.state(), 0xC65AC6u);
}

struct ReseedCase {
    std::uint32_t before;
    double value;
    std::uint32_t after;
};

std::ostream& operator<<(std::ostream& out, const ReseedCase& c) {
    return out << std::hex << "0x" << c.before << " from " << c.value;
}

class Reseed : public testing::TestWithParam<ReseedCase> {};

TEST_P(Reseed, ReplacesBits8To23AndKeepsBits0To7) {
    RandomSource random(GetParam().before);
    random.reseed(GetParam().value);
    EXPECT_EQ(random.state(), GetParam().after) << GetParam();
}

// High 32 bits m of the double; m ^= m >> 16; the low 16 bits of m go to bits 8..23.
INSTANTIATE_TEST_SUITE_P(
    Values, Reseed,
    testing::Values(ReseedCase{327680, 0.0, 0x000000},       // m = 0: bits 8..23 cleared
                    ReseedCase{0xFFFFFF, 0.0, 0x0000FF},     // bits 0..7 kept
                    ReseedCase{0x1234AB, 43200.0, 0x58E5AB}, // m = 0x40E51800
                    ReseedCase{0xABCDEF, 1.0, 0x3FF0EF},     // m = 0x3FF00000
                    ReseedCase{0x000042, 12345.5, 0x5C0842}, // m = 0x40C81CC0: both halves mix
                    ReseedCase{0x00FF80, -2.0, 0xC00080}));  // m = 0xC0000000: the sign bit

TEST(Roll, RollsWithinOneStepDifferThroughTheKeptBits) {
    // The deal makes its draws at one time of day; only bits 0..7, kept across every reseed,
    // and the draw make its digits differ. 43200 s reseeds bits 8..23 to 0x58E5.
    unit::FakeRuntime r(43200.0);
    const std::uint32_t states[] = {0x8CEFC3, 0x77B97A, 0x3F5655, 0xA482C4};
    const float digits[] = {5, 4, 2, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.screen.roll(10), digits[i]) << "roll " << i + 1;
        EXPECT_EQ(r.runtime.random().state(), states[i]) << "roll " << i + 1;
    }
}

TEST(Roll, TheLargestDrawGivesNMinusOne) {
    // At 40808 steps of the time of day (2242.198 s) the reseed puts 0xC4C4 into bits 8..23;
    // with 0xEC in bits 0..7 that is 0xC4C4EC, whose successor is 0xFFFFFF, the largest draw.
    for (const int n : {3, 5, 8, 10}) {
        unit::FakeRuntime r(0.0, 0x0500EC);
        r.host.clock_ms = 2242198;
        EXPECT_EQ(r.screen.roll(n), static_cast<float>(n - 1)) << "roll(" << n << ")";
        EXPECT_EQ(r.runtime.random().state(), 0xFFFFFFu);
    }
}

TEST(Roll, StaysBelowNAtEveryStepOfAnHour) {
    for (const int n : {3, 5, 8, 10}) {
        unit::FakeRuntime r(36000.0);
        std::vector<int> seen(static_cast<std::size_t>(n), 0);
        for (int step = 0; step < 18 * 3600; ++step) {
            r.host.clock_ms = step * 55;
            const float result = r.screen.roll(n);
            ASSERT_GE(result, 0.0f);
            ASSERT_LT(result, static_cast<float>(n))
                << "roll(" << n << ") at " << step * 55 << " ms";
            ASSERT_EQ(result, static_cast<float>(static_cast<int>(result)));
            ++seen[static_cast<std::size_t>(result)];
        }
        for (int v = 0; v < n; ++v)
            EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v << " of " << n;
    }
}

} // namespace
