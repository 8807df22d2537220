#pragma once
// The time of day as the game sees it: seconds since midnight in steps of 1/18.2 s, as a
// single-precision number, counted from the local time taken at start-up plus the elapsed
// millisecond clock, wrapping at 24 hours.

#include <cstdint>

namespace screen {

inline constexpr double seconds_per_day = 86400.0;

float time_of_day(double start_seconds, std::int64_t elapsed_ms);

} // namespace screen
