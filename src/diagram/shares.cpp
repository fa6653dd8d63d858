/*
 * Works out the two share tables and turns a share into a bar height. Both tables are indexed by
 * the number of left passes and filled up to index 10 at most. While no ball has been dropped,
 * simulatedShares fills its table with NaN, which barHeight turns into no height.
 */
#include "diagram/shares.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvik {

namespace {

constexpr int lastIndex = 10;

// The heights reach from y = -30 to y = 120 on the screen; anything beyond
// these bounds maps past the screen edge and is clipped there.
constexpr float lowestBarHeight = -1000;
constexpr float highestBarHeight = 1000;

int indexOf(float counter) { return static_cast<int>(std::nearbyint(counter)); }

// Multiplying before dividing keeps the steps whole: C(10, 3) goes 8, 36, 120.
double binomialCoefficient(double n, double k) {
    double coefficient = 1;
    for (double i = 1; i <= k; ++i) coefficient = coefficient * (n - k + i) / i;
    return coefficient;
}

ShareTable sharesByDefinition(float rows, float pLeft) {
    ShareTable shares{};
    const double p = pLeft;
    // For p = 1, pow(0, 0) = 1 puts the whole share at a = rows.
    for (float a = 0; a <= rows && a <= lastIndex; ++a)
        shares[indexOf(a)] = static_cast<float>(binomialCoefficient(rows, a) * std::pow(p, a) *
                                                std::pow(1 - p, double(rows) - a));
    return shares;
}

}  // namespace

ShareTable theoreticalShares(float rows, float pLeft) {
    ShareTable shares{};
    const double p = pLeft;
    shares[0] = static_cast<float>(std::pow(1 - p, double(rows)));
    if (shares[0] == 0) return sharesByDefinition(rows, pLeft);
    // The division by 1 - p is never by 0 here: with p = 1 and rows above 0, the first share is 0
    // and the function has already returned.
    for (float a = 1; a <= rows && a <= lastIndex; ++a) {
        const int i = indexOf(a);
        shares[i] = static_cast<float>(
            ((double(shares[i - 1]) * ((double(rows) - a) + 1)) / ((1 - p) * a)) * p);
    }
    return shares;
}

ShareTable simulatedShares(float rows, const ShareTable& binCounts, float ballsDropped) {
    ShareTable shares{};
    if (ballsDropped == 0) {
        shares.fill(std::numeric_limits<float>::quiet_NaN());
        return shares;
    }
    for (float a = 0; a <= rows && a <= lastIndex; ++a) {
        const int bin = indexOf(rows - a);
        // With 12 rows, a = 0 asks for bin 12, past the last one, so that share stays 0.
        if (bin < 0 || bin > lastIndex) continue;
        shares[indexOf(a)] = static_cast<float>(double(binCounts[bin]) / double(ballsDropped));
    }
    return shares;
}

std::optional<float> barHeight(float share) {
    // Tested first because std::clamp would hand a NaN through unchanged.
    if (std::isnan(share)) return std::nullopt;
    const auto height = static_cast<float>(100.0 * double(share));
    return std::clamp(height, lowestBarHeight, highestBarHeight);
}

}  // namespace morvik
