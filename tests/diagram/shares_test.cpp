/*
 * Checks the numbers behind a diagram of shares over a = 0 to 10, where a counts left passes in
 * ten rows. Theoretical shares come from p, simulated ones from bin counts and a ball total, and
 * both fill a ShareTable. barHeight then turns one share into a height, or into none for NaN.
 */
#include "diagram/shares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvik {
namespace {

constexpr float rows = 10;
constexpr float inf = std::numeric_limits<float>::infinity();

TEST(TheoreticalShares, HalfGivesTheBinomialCoefficientsOver1024Exactly) {
    const ShareTable shares = theoreticalShares(rows, 0.5f);
    const int coefficients[] = {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1};
    // Exact comparison works because dividing so small an integer by 1024, a power of two, loses
    // nothing in a float: 252 / 1024 is exactly 0.24609375.
    for (int a = 0; a <= 10; ++a) EXPECT_EQ(shares[a], coefficients[a] / 1024.0f) << "a = " << a;
}

TEST(TheoreticalShares, ThirtyPercentGivesTheBinomialProbabilities) {
    // C(10, a) 0.3^a 0.7^(10 - a)
    const double expected[] = {0.0282475249, 0.1210608210, 0.2334744405, 0.2668279320,
                               0.2001209490, 0.1029193452, 0.0367569090, 0.0090016920,
                               0.0014467005, 0.0001377810, 0.0000059049};
    const ShareTable shares = theoreticalShares(rows, 30.0f / 100.0f);
    // The tolerance is relative, so the tiny share at a = 10 is held as tightly as the peak at a =
    // 3.
    for (int a = 0; a <= 10; ++a)
        EXPECT_NEAR(shares[a], expected[a], expected[a] * 1e-5) << "a = " << a;
}

// At 1 and just below, (1 - p)^10 is stored as 0: the shares come from the
// definition and the bar of a = 10 stands where the balls land.
TEST(TheoreticalShares, PowerStoredAsZeroTakesTheDefinition) {
    const ShareTable certain = theoreticalShares(rows, 1.0f);
    for (int a = 0; a < 10; ++a) EXPECT_EQ(certain[a], 0.0f) << "a = " << a;
    EXPECT_EQ(certain[10], 1.0f);

    const float nearlyCertain = 99.999f / 100.0f;
    const ShareTable shares = theoreticalShares(rows, nearlyCertain);
    // q comes from the float that was passed, so the rounding of p is part of the expected value.
    // With q near 1e-5, q^10 is about 1e-50 and too small for a float, while 45 q^2, about 4.5e-9,
    // must survive at a = 8.
    const double q = 1.0 - double(nearlyCertain);
    EXPECT_NEAR(shares[10], 0.9999, 1e-6);
    EXPECT_NEAR(shares[9], 10 * q, 1e-7);
    EXPECT_GT(shares[8], 0.0f);
    double sum = 0;
    for (float share : shares) sum += share;
    EXPECT_NEAR(sum, 1.0, 1e-6);
}

TEST(TheoreticalShares, OutsideZeroToOneAlternateInSign) {
    const ShareTable shares = theoreticalShares(rows, 2.0f);
    // C(10, a) 2^a (-1)^(10 - a)
    EXPECT_EQ(shares[0], 1.0f);
    EXPECT_EQ(shares[1], -20.0f);
    EXPECT_EQ(shares[2], 180.0f);
    EXPECT_EQ(shares[10], 1024.0f);
}

TEST(SimulatedShares, LeftPassesAreCountedInTheBinFromTheRight) {
    ShareTable binCounts{};
    binCounts[0] = 40;  // ten left passes
    binCounts[5] = 25;
    binCounts[7] = 35;  // three left passes
    const ShareTable shares = simulatedShares(rows, binCounts, 100);
    // Bin b becomes a = 10 - b, so the 35 balls in bin 7 give shares[3]; the zero at 7 shows that
    // nothing stays at the bin's own index.
    EXPECT_EQ(shares[10], 0.4f);
    EXPECT_EQ(shares[5], 0.25f);
    EXPECT_EQ(shares[3], 0.35f);
    EXPECT_EQ(shares[7], 0.0f);
    EXPECT_EQ(shares[0], 0.0f);
}

TEST(SimulatedShares, AllBallsLeftGiveAWholeShare) {
    ShareTable binCounts{};
    binCounts[0] = 12345;
    EXPECT_EQ(simulatedShares(rows, binCounts, 12345)[10], 1.0f);
}

TEST(SimulatedShares, NoBallYetIsNotANumber) {
    const ShareTable shares = simulatedShares(rows, ShareTable{}, 0);
    for (float share : shares) EXPECT_TRUE(std::isnan(share));
}

TEST(BarHeight, IsAHundredTimesTheShareAndCutBeyondTheDiagram) {
    struct Case {
        float share;
        float height;
    };
    const Case cases[] = {{0.25f, 25.0f}, {0.0f, 0.0f}, {1.0f, 100.0f}, {-0.2f, -20.0f}};
    for (const Case& c : cases) EXPECT_EQ(barHeight(c.share), c.height) << "share " << c.share;

    // Far past the window, infinite and past the 16-bit pixel range alike:
    // held at a height that still lies past the screen edge.
    for (float share : {180.0f, 1e30f, inf, std::numeric_limits<float>::max()}) {
        // A hundred times the largest float overflows to infinity, so the cut has to hold there
        // too. The limits below allow heights from 120 to about 14063, as 14063 * 2.33 is just
        // under 32767.
        const auto height = barHeight(share);
        ASSERT_TRUE(height) << "share " << share;
        EXPECT_GT(*height, 120.0f);
        EXPECT_LT(*height * 2.33f, 32767.0f);
        const auto depth = barHeight(-share);
        ASSERT_TRUE(depth);
        EXPECT_LT(*depth, -30.0f);
        EXPECT_GT(*depth * 2.33f, -32768.0f);
    }
    EXPECT_FALSE(barHeight(std::numeric_limits<float>::quiet_NaN()));
}

}  // namespace
}  // namespace morvik
