#pragma once
// The game's one source of chance: a 24-bit linear congruential generator that the game
// reseeds from the time of day before every draw. Reseeding replaces bits 8..23 only, so two
// draws within one step of the time of day still differ through bits 0..7.

#include <cstdint>

namespace screen {

class RandomSource {
  public:
    static constexpr std::uint32_t start_state = 327680;

    explicit RandomSource(std::uint32_t state = start_state) : state_(state & mask) {}

    // Puts 16 bits taken from `value`'s double form into bits 8..23, keeping bits 0..7.
    void reseed(double value);
    // Steps the generator and returns the new state as a fraction in [0, 1).
    double draw();

    std::uint32_t state() const { return state_; }

  private:
    static constexpr std::uint32_t mask = 0xFFFFFF;
    std::uint32_t state_;
};

} // namespace screen
