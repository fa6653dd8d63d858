// The icon at every size: its nails stay dots of their own, the bins hold a
// bell of balls, and a ball is on its way above them.
#include "picture/drawn_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace morvik {
namespace {

constexpr std::uint8_t red = 12;
constexpr std::uint8_t yellow = 14;

struct Picture {
    int size;
    std::vector<std::uint8_t> colours;
    std::uint8_t at(int x, int y) const { return colours[y * size + x]; }
};

// Bins, and nails in the rows above them: fewer at the smaller sizes, so that
// each nail stays a dot of its own.
int binsAt(int sizePx) { return sizePx <= 16 ? 4 : sizePx <= 32 ? 5 : 7; }

// The first row from the top that crosses every wall of the bins: the nails
// lie above it.
int wallsTopRow(const Picture& p) {
    for (int y = 0; y < p.size; ++y) {
        int walls = 0;
        for (int x = 1; x < p.size; ++x) walls += p.at(x, y) == yellow && p.at(x - 1, y) != yellow;
        if (walls >= binsAt(p.size) + 1) return y;
    }
    return p.size;
}

// Groups of touching pixels of one colour above the given row.
int blobsAbove(const Picture& p, std::uint8_t colour, int rowEnd) {
    std::vector<bool> seen(p.colours.size());
    int blobs = 0;
    for (int start = 0; start < rowEnd * p.size; ++start) {
        if (seen[start] || p.colours[start] != colour) continue;
        ++blobs;
        std::vector<int> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % p.size, y = i / p.size;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= p.size || ny >= rowEnd) continue;
                const int j = ny * p.size + nx;
                if (!seen[j] && p.colours[j] == colour) seen[j] = true, stack.push_back(j);
            }
        }
    }
    return blobs;
}

class EverySize : public ::testing::TestWithParam<int> {};

TEST_P(EverySize, ShowsNailsABallOnItsWayAndABellInTheBins) {
    const Picture p{GetParam(), drawIcon(GetParam())};
    ASSERT_EQ(p.colours.size(), std::size_t(p.size * p.size));
    const std::set<std::uint8_t> colours(p.colours.begin(), p.colours.end());
    // The ball's white rim only where it is more than a speck.
    const std::set<std::uint8_t> expected =
        p.size >= 48 ? std::set<std::uint8_t>{0, red, yellow, 15} : std::set<std::uint8_t>{0, red, yellow};
    EXPECT_EQ(colours, expected) << p.size;

    // Nails: one dot each, a triangle of rows one fewer than the bins.
    const int wallsTop = wallsTopRow(p);
    ASSERT_LT(wallsTop, p.size * 3 / 4);
    const int nailRows = binsAt(p.size) - 1;
    EXPECT_EQ(blobsAbove(p, yellow, wallsTop), nailRows * (nailRows + 1) / 2) << p.size;
    // The ball: red above the bins, in the upper third.
    int ballRows = 0;
    for (int y = 0; y < p.size / 3; ++y)
        ballRows += std::count(p.colours.begin() + y * p.size, p.colours.begin() + (y + 1) * p.size, red) > 0;
    EXPECT_GE(ballRows, 1) << p.size;
    EXPECT_EQ(blobsAbove(p, red, wallsTop), 1) << p.size;

    // The bell: red columns in the bins, highest in the middle and falling
    // off to both sides.
    std::vector<int> heights(p.size);
    for (int x = 0; x < p.size; ++x)
        for (int y = wallsTop; y < p.size; ++y) heights[x] += p.at(x, y) == red;
    const int middle = *std::max_element(heights.begin() + p.size * 3 / 8, heights.begin() + p.size * 5 / 8 + 1);
    EXPECT_EQ(middle, *std::max_element(heights.begin(), heights.end())) << p.size;
    EXPECT_LT(2 * heights[p.size / 8 + 1], middle) << p.size;
    EXPECT_LT(2 * heights[p.size - p.size / 8 - 2], middle) << p.size;
    // The floor of the bins along the bottom.
    int floorYellow = 0;
    for (int x = 0; x < p.size; ++x) floorYellow += p.at(x, p.size - 1 - p.size / 24) == yellow;
    EXPECT_GT(floorYellow, p.size * 3 / 4) << p.size;
}

INSTANTIATE_TEST_SUITE_P(Icon, EverySize, ::testing::ValuesIn(iconSizesPx));

TEST(DrawnIcon, RefusesSizesTooSmallToShowIt) {
    EXPECT_THROW(drawIcon(15), std::invalid_argument);
    EXPECT_THROW(drawIcon(0), std::invalid_argument);
    EXPECT_EQ(iconRgb({0, 12, 14, 15}), (std::vector<std::uint32_t>{0x000000, 0xFF5555, 0xFFFF55, 0xFFFFFF}));
}

}  // namespace
}  // namespace morvik
