#pragma once
// The 24-bit linear congruential generator that decides every nail.

#include <cstdint>

namespace morvik {

class RandomGenerator {
public:
    // Seeds from the upper 32 bits of the double; the low 8 bits of the state stay.
    void seedRandom(double seed);
    // A value k / 2^24 in [0, 1), and the state advanced.
    float nextRandom();
    std::uint32_t randomState = 327680;
};

}  // namespace morvik
