/*
 * Checks cutting a square of colour indices from the screen and scaling it to RGB pixels by area
 * averaging. The two steps are tested apart: cuts are compared with the screen they came from,
 * while scaling gets small hand-made squares whose averages can be worked out on paper. Both must
 * throw std::invalid_argument on sizes or positions that do not fit.
 */
#include "tools/icon_picture.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace morvik {
namespace {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;
// The scaling tests need standardPalette to map this index to `white` and index 0 to `black`.
constexpr std::uint8_t whiteIndex = 15;
constexpr std::uint8_t yellowIndex = 14;

Screen diagonalStripes() {
    Screen screen;
    // Neighbours differ by one index, so a cut shifted by one column or row fails to match.
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x) screen.set(x, y, static_cast<std::uint8_t>((x + y) % 16));
    return screen;
}

TEST(CutSquare, TakesTheSquareRowByRow) {
    const Screen screen = diagonalStripes();
    // The last square ends exactly at the far corner: 636 + 4 = 640 and 346 + 4 = 350.
    for (const auto& [xPx, yPx] : {std::pair{0, 0}, {10, 20}, {636, 346}}) {
        const auto square = cutSquare(screen, xPx, yPx, 4);
        ASSERT_EQ(square.size(), 16u);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(square[row * 4 + column], screen.at(xPx + column, yPx + row))
                    << "at " << xPx << ", " << yPx << ": row " << row << ", column " << column;
    }
}

TEST(CutSquare, RefusesASquareOffTheScreen) {
    const Screen screen;
    // Each case breaks one bound: 637 + 3 is column 640, one past the last, and a 351 square fits
    // the width but not the height.
    for (const auto& [xPx, yPx, sizePx] : {std::tuple{-1, 0, 4}, {0, -1, 4}, {637, 0, 4},
                                          {0, 347, 4}, {0, 0, 0}, {0, 0, 351}}) {
        EXPECT_THROW(cutSquare(screen, xPx, yPx, sizePx), std::invalid_argument)
            << xPx << ", " << yPx << ", size " << sizePx;
    }
}

TEST(ScaleSquare, AWholeFactorUpRepeatsEachPixel) {
    const std::vector<std::uint8_t> checker = {whiteIndex, 0, 0, yellowIndex};
    const auto scaled = scaleSquare(checker, 2, 6);
    ASSERT_EQ(scaled.size(), 36u);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(scaled[y * 6 + x], standardPalette[checker[(y / 3) * 2 + x / 3]])
                << "at " << x << ", " << y;
}

TEST(ScaleSquare, AWholeFactorDownAveragesBlocks) {
    // The top left 2 x 2 block white, the top right one half white, the rest black.
    const std::vector<std::uint8_t> square = {
        whiteIndex, whiteIndex, whiteIndex, 0,
        whiteIndex, whiteIndex, 0, whiteIndex,
        0, 0, 0, 0,
        0, 0, 0, 0,
    };
    // Two white pixels of four give 127.5, which rounds up to 128, or 0x80.
    EXPECT_EQ(scaleSquare(square, 4, 2),
              (std::vector<std::uint32_t>{white, 0x808080, black, black}));
}

TEST(ScaleSquare, ABetweenFactorUpBlendsOnlyAtTheEdge) {
    // The middle target column covers a third of the width, half of it from each source column,
    // hence 0x808080 between untouched ends.
    const auto scaled = scaleSquare({whiteIndex, 0, whiteIndex, 0}, 2, 3);
    EXPECT_EQ(scaled, (std::vector<std::uint32_t>{white, 0x808080, black, white, 0x808080, black,
                                                  white, 0x808080, black}));
}

// A lone dot keeps its light wherever it lies: nothing of it falls between
// two samples, as it would with nearest or two-tap scaling down.
TEST(ScaleSquare, NoDotVanishesOnTheWayDown) {
    constexpr int sourcePx = 8;
    constexpr int targetPx = 3;
    for (int dot = 0; dot < sourcePx * sourcePx; ++dot) {
        std::vector<std::uint8_t> square(sourcePx * sourcePx, 0);
        square[dot] = whiteIndex;
        long long light = 0;
        // White and black have equal channels, so the lowest byte stands for all three.
        for (const std::uint32_t pixel : scaleSquare(square, sourcePx, targetPx)) light += pixel & 0xFF;
        // The dot's 255 spread over target pixels each (8/3)^2 source pixels large.
        const double expected = 255.0 * targetPx * targetPx / (sourcePx * sourcePx);
        // Each of the nine target pixels may be rounded by up to a half, so the sum may stray 4.5
        // from about 35.9.
        EXPECT_NEAR(static_cast<double>(light), expected, targetPx * targetPx * 0.5) << "dot " << dot;
    }
}

TEST(ScaleSquare, RefusesColoursOfAnotherSize) {
    EXPECT_THROW(scaleSquare(std::vector<std::uint8_t>(5), 2, 4), std::invalid_argument);
    // Four colours do match a side of 2, so only the zero target can cause this throw.
    EXPECT_THROW(scaleSquare(std::vector<std::uint8_t>(4), 2, 0), std::invalid_argument);
}

}  // namespace
}  // namespace morvik
