/*
 * Pins the generator to exact states and draws, from its start state and from chosen seeds, then
 * bounds both over a long run.
 */
#include "state/random_generator.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvik {
namespace {

// Draws are multiples of 1/2^24, so scaling by this gives whole doubles that compare exactly.
constexpr double twoTo24 = 16777216.0;

// Advances the caller's generator, so a seeded randomState has to be checked before this call.
std::vector<double> draws(RandomGenerator& random, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(random.nextRandom() * twoTo24);
    return values;
}

TEST(RandomGenerator, StartStateGivesTheKnownSequence) {
    RandomGenerator random;
    EXPECT_EQ(random.randomState, 327680u);
    EXPECT_EQ(draws(random, 3), (std::vector<double>{11837123, 8949370, 9722709}));
}

TEST(RandomGenerator, NoonSeedsFromTheUpperBitsOfTheDouble) {
    RandomGenerator random;
    random.seedRandom(43200.0);
    // The upper word of 43200.0 is 0x40E51800; 0x40E5 ^ 0x1800 = 0x58E5, and times 256 that is
    // 5825792.
    EXPECT_EQ(random.randomState, 5825792u);
    EXPECT_EQ(draws(random, 3), (std::vector<double>{9236419, 8625018, 1520725}));
}

TEST(RandomGenerator, ZeroSeedGivesStateZero) {
    RandomGenerator random;
    random.seedRandom(0.0);
    EXPECT_EQ(random.randomState, 0u);
    EXPECT_EQ(draws(random, 1), (std::vector<double>{12820163}));
}

TEST(RandomGenerator, SeedsDifferingOnlyInTheLowWordGiveTheSameState) {
    RandomGenerator a;
    RandomGenerator b;
    a.seedRandom(43200.0);
    // At 43200 one step of the upper word is 1/32.
    b.seedRandom(43200.000001);  // differs below the upper 32 bits
    EXPECT_EQ(a.randomState, b.randomState);
}

TEST(RandomGenerator, ValuesStayInTheUnitIntervalAndTheStateIn24Bits) {
    RandomGenerator random;
    random.seedRandom(86399.99);
    for (int i = 0; i < 100000; ++i) {
        const float r = random.nextRandom();
        ASSERT_GE(r, 0.0f);
        // A float holds 24 significant bits, so even (2^24 - 1) / 2^24 does not round up to 1.
        ASSERT_LT(r, 1.0f);
        ASSERT_LT(random.randomState, 1u << 24);
    }
}

}  // namespace
}  // namespace morvik
