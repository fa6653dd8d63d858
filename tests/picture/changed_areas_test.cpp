/*
 * Checks how ChangedAreas gathers changed rectangles into a few areas on the 640 by 350 screen. A
 * table gives exact results for joining, clipping and keeping apart; a random test then uses a map
 * of pixels to show that nothing added is lost, however the areas were joined.
 */
#include "picture/changed_areas.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "pc/screen.h"

namespace morvik {
namespace {

// Starts with an empty collector on each call and copies the areas out, since the collector is
// gone on return.
std::vector<PixelRect> added(const std::vector<PixelRect>& rects) {
    ChangedAreas changed;
    for (const PixelRect& rect : rects) changed.add(rect);
    return {changed.areas().begin(), changed.areas().end()};
}

TEST(ChangedAreas, JoinWhatLiesCloseAndKeepWhatLiesApart) {
    struct Case {
        const char* name;
        std::vector<PixelRect> rects;
        std::vector<PixelRect> expected;
    };
    // The rectangle at 630, 340 reaches to 650, 360 and is cut to 10 by 10. One box around both
    // places of the ball would be 49 by 35, or 1715 pixels, against 630 for the two apart. The
    // bridge comes last, so joining it to one neighbour must lead on to the other.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"off the screen", {{640, 0, 5, 5}, {-5, -5, 5, 5}, {10, 10, 0, 3}}, {}},
        {"cut to the screen", {{630, 340, 20, 20}}, {{630, 340, 10, 10}}},
        {"the same twice", {{301, 97, 21, 15}, {301, 97, 21, 15}}, {{301, 97, 21, 15}}},
        {"one inside another", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
        {"text cells side by side", {{0, 0, 8, 14}, {8, 0, 8, 14}, {16, 0, 8, 14}}, {{0, 0, 24, 14}}},
        // A ball's old and new place a step apart stay two small areas.
        {"a ball's step", {{310, 28, 21, 15}, {338, 48, 21, 15}},
         {{310, 28, 21, 15}, {338, 48, 21, 15}}},
        {"a ball and a count far below", {{310, 28, 21, 15}, {496, 322, 48, 14}},
         {{310, 28, 21, 15}, {496, 322, 48, 14}}},
        // An area that grows to reach a third takes it in too.
        {"a bridge between two", {{0, 0, 10, 10}, {30, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 40, 10}}},
        {"the whole screen takes all", {{5, 5, 3, 3}, {0, 0, 640, 350}}, {{0, 0, 640, 350}}},
    };
    for (const auto& [name, rects, expected] : cases) {
        // Vectors are compared element by element, so the order of the areas counts too.
        EXPECT_EQ(added(rects), expected) << name;
    }
}

// However many rectangles come, the areas stay few and hold every pixel of
// every rectangle on the screen.
TEST(ChangedAreas, StayFewAndHoldEveryPixelAdded) {
    std::mt19937 random(21);
    for (int round = 0; round < 200; ++round) {
        ChangedAreas changed;
        std::vector<bool> wanted(screenWidthPx * screenHeightPx, false);
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            // Corners run from -30 to 669 and -25 to 374, and sizes may be zero, so some
            // rectangles are cut by an edge, some miss the screen and some are empty. Braces
            // evaluate from left to right, which keeps the draws the same for the fixed seed.
            const PixelRect rect{static_cast<int>(random() % 700) - 30,
                                 static_cast<int>(random() % 400) - 25,
                                 static_cast<int>(random() % 60), static_cast<int>(random() % 40)};
            changed.add(rect);
            for (int y = std::max(rect.yPx, 0); y < std::min(rect.yPx + rect.heightPx, screenHeightPx); ++y)
                for (int x = std::max(rect.xPx, 0); x < std::min(rect.xPx + rect.widthPx, screenWidthPx); ++x)
                    wanted[y * screenWidthPx + x] = true;
        }
        ASSERT_LE(changed.areas().size(), static_cast<std::size_t>(ChangedAreas::mostAreas));
        for (const PixelRect& area : changed.areas()) {
            // This must hold before the loop below, which uses the area's pixels as indexes into
            // the map.
            ASSERT_TRUE(area.xPx >= 0 && area.yPx >= 0 && area.widthPx > 0 && area.heightPx > 0 &&
                        area.xPx + area.widthPx <= screenWidthPx &&
                        area.yPx + area.heightPx <= screenHeightPx);
            for (int y = area.yPx; y < area.yPx + area.heightPx; ++y)
                for (int x = area.xPx; x < area.xPx + area.widthPx; ++x)
                    wanted[y * screenWidthPx + x] = false;
        }
        // Areas may cover more than was added, but a pixel still marked was added and is in none
        // of them.
        ASSERT_EQ(std::count(wanted.begin(), wanted.end(), true), 0) << "round " << round;
    }
}

}  // namespace
}  // namespace morvik
