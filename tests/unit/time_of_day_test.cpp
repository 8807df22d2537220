// The time of day the game reseeds from: start seconds plus the elapsed milliseconds, wrapped
// at midnight, rounded to the nearest step of 1/18.2 s, with a rounding up to 86400 folded
// back to 0. The expected values were worked out on the side in double precision and then
// narrowed to single precision.

#include <gtest/gtest.h>

#include <cstdint>

#include "fake_host.h"
#include "screen/time_of_day.h"

namespace {

struct TimeCase {
    const char* name;
    double start_seconds;
    std::int64_t elapsed_ms;
    float expected;
};

std::ostream& operator<<(std::ostream& out, const TimeCase& c) {
    return out << c.name;
}

class TimeOfDay : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeOfDay, IsTheNearestStepSinceMidnight) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(screen::time_of_day(c.start_seconds, c.elapsed_ms), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeOfDay,
    testing::Values(TimeCase{"start of the day", 0.0, 0, 0.0f},
                    TimeCase{"noon", 43200.0, 0, 43200.0f},
                    // 0.5 s past midnight is 9.1 steps: step 9.
                    TimeCase{"passing midnight", 86399.5, 1000, 0.494505495f},
                    TimeCase{"passing midnight further", 86399.0, 3500, 2.5274725f},
                    TimeCase{"more than a day elapsed", 0.0, 86'402'500, 2.5274725f},
                    // 27 ms is 0.4914 steps, 28 ms is 0.5096 steps.
                    TimeCase{"just below the first rounding point", 0.0, 27, 0.0f},
                    TimeCase{"just past the first rounding point", 0.0, 28, 0.0549450554f},
                    // 2.5 s is 45.5 steps exactly: it rounds up to step 46; 2.499 s is step 45.
                    TimeCase{"below a rounding point", 0.0, 2499, 2.4725275f},
                    TimeCase{"at a rounding point", 0.0, 2500, 2.5274725f},
                    TimeCase{"below a rounding point at noon", 43200.0, 2499, 43202.4727f},
                    TimeCase{"at a rounding point at noon", 43200.0, 2500, 43202.5273f},
                    // The last step of the day is 1572479; from 86399.9725 s on, rounding reaches
                    // step 1572480, which is 86400 s and so midnight.
                    TimeCase{"last step of the day", 86399.96, 0, 86399.9453f},
                    TimeCase{"rounded up to 86400", 86399.99, 0, 0.0f},
                    TimeCase{"rounded up to 86400 by the clock", 86399.0, 980, 0.0f},
                    TimeCase{"below the rounding up to 86400", 86399.0, 970, 86399.9453f}));

TEST(RuntimeTimeOfDay, CountsFromTheStartAndTheHostsClock) {
    unit::FakeRuntime r(86399.0);
    r.host.clock_ms = 3500;
    EXPECT_EQ(r.runtime.time_of_day(), 2.5274725f);
    r.host.clock_ms = 980;
    EXPECT_EQ(r.runtime.time_of_day(), 0.0f);
}

} // namespace
