/*
 * Turns a start time plus elapsed milliseconds into seconds since midnight, wrapped to one day and
 * rounded to the nearest 1/18.2 s step.
 */
#include "screen/time_of_day.h"

#include <cmath>

namespace screen {

float time_of_day(double start_seconds, std::int64_t elapsed_ms) {
    double s = std::fmod(start_seconds + static_cast<double>(elapsed_ms) / 1000.0, seconds_per_day);
    // fmod keeps the dividend's sign, so a negative sum lands between -86400 and 0 and is lifted
    // into the day.
    if (s < 0) s += seconds_per_day;
    // Rounds to the nearest step: for example, s = 1.0 gives floor(18.2 + 0.5) = 18, so t = 18 /
    // 18.2 ≈ 0.989.
    double t = std::floor(s * 18.2 + 0.5) / 18.2;
    // Rounding just before midnight can reach 86400 exactly (s = 86399.99 rounds to step 1572480),
    // which must read as 0.
    if (t >= seconds_per_day) t -= seconds_per_day;
    return static_cast<float>(t);
}

} // namespace screen
