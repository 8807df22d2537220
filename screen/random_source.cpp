/*
 * reseed folds the top 32 bits of the double's pattern into 16 and writes them over bits 8..23;
 * draw divides the stepped state by 2^24.
 */
#include "screen/random_source.h"

#include <bit>

namespace screen {

void RandomSource::reseed(double value) {
    auto m = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value) >> 32);
    m ^= m >> 16;
    state_ = (state_ & 0xFFu) | ((m & 0xFFFFu) << 8);
}

double RandomSource::draw() {
    state_ = (state_ * 16598013u + 12820163u) & mask;
    return static_cast<double>(state_) / 16777216.0;
}

} // namespace screen
