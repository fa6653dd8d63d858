/*
 * Produces a repeatable sequence of numbers from one 24-bit state, which seeding changes only in
 * part, so earlier draws still matter.
 */
#include "state/random_generator.h"

#include <cstring>

namespace morvik {

void RandomGenerator::seedRandom(double seed) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    std::memcpy(&bits, &seed, sizeof bits);
    const auto w3 = std::uint32_t(bits >> 48) & 0xFFFF;
    const auto w2 = std::uint32_t(bits >> 32) & 0xFFFF;
    // The mixed 16 bits move up by 8, which keeps the state below 2^24.
    randomState = (randomState % 256) + 256 * (w2 ^ w3);
}

float RandomGenerator::nextRandom() {
    // The product can need 48 bits, hence the 64-bit step. The initial state 327680 becomes
    // 11837123, returned as about 0.7055.
    randomState = std::uint32_t((std::uint64_t(randomState) * 16598013u + 12820163u) % (1u << 24));
    return float(randomState) / float(1u << 24);
}

}  // namespace morvik
