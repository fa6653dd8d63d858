/*
 * Pins where a 4:3 picture lies in a drawable and how large a new window opens, by tables of
 * worked sizes and by sweeps over a grid of sizes. The tables fix exact results, rounding
 * included, while the sweeps check relations between the numbers and so need no second copy of the
 * arithmetic. The calls get nothing but a width and a height and the tests share no state, so
 * cases can be added or reordered freely.
 */
#include "picture/picture_geometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace morvik {
namespace {

struct GeometryCase {
    const char* name;
    int drawableWidthPx;
    int drawableHeightPx;
    // Offset from the drawable's top left corner, then size. An odd spare pixel goes to the right
    // or the bottom: 1400 - 933 leaves 467, so x is 233 and the right bar is 234 wide.
    PixelRect picture;
    // The whole part of picture width / 640, and for Y of height / 350, but at least 1: a picture
    // of 1440 x 1080 gives 2 and 3.
    int nearestScaleX;
    int nearestScaleY;
};

TEST(PictureGeometry, PlacesTheFourToThreePictureInTheDrawable) {
    // Where the height decides, the width is rounded to the nearest pixel: 1049 lines make
    // 1398.67, so 1399. In 932 x 700 the full 700 lines would need 933 pixels, so the width
    // decides and leaves 699 lines.
    const GeometryCase cases[] = {
        {"default window, twice the lines", 933, 700, {0, 0, 933, 700}, 1, 2},
        {"default window on a HiDPI screen", 1866, 1400, {0, 0, 1866, 1400}, 2, 4},
        {"one pixel narrower than the default has 699 lines", 932, 700, {0, 0, 932, 699}, 1, 1},
        {"the PC's own 640 x 480", 640, 480, {0, 0, 640, 480}, 1, 1},
        {"800 x 600 is filled", 800, 600, {0, 0, 800, 600}, 1, 1},
        {"699 lines stay 699", 1000, 699, {34, 0, 932, 699}, 1, 1},
        {"1049 lines fill the height", 1500, 1049, {50, 0, 1399, 1049}, 2, 2},
        {"full HD: the whole height, bars left and right", 1920, 1080, {240, 0, 1440, 1080}, 2, 3},
        {"a maximised window under a panel fills its height", 1920, 1017, {282, 0, 1356, 1017}, 2, 2},
        {"5:4 desktop: the whole width", 1280, 1024, {0, 32, 1280, 960}, 2, 2},
        {"4K", 3840, 2160, {480, 0, 2880, 2160}, 4, 6},
        {"tall window: bars above and below", 933, 1000, {0, 150, 933, 700}, 1, 2},
        {"wide window: bars left and right", 1400, 700, {233, 0, 933, 700}, 1, 2},
        {"smaller than the screen: at least factor 1", 320, 200, {26, 0, 267, 200}, 1, 1},
        {"minimised", 0, 0, {0, 0, 0, 0}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureGeometry geometry = pictureGeometry(c.drawableWidthPx, c.drawableHeightPx);
        EXPECT_EQ(geometry.picture, c.picture);
        EXPECT_EQ(geometry.nearestScaleX, c.nearestScaleX);
        EXPECT_EQ(geometry.nearestScaleY, c.nearestScaleY);
    }
}

// The page's drawables: the picture takes the whole height or width there too.
TEST(PictureGeometry, FillsThePagesDrawable) {
    const GeometryCase cases[] = {
        {"a 1080p browser's page under its strip", 1920, 838, {401, 0, 1117, 838}, 1, 2},
        {"1049 lines stay 1049", 1500, 1049, {50, 0, 1399, 1049}, 2, 2},
        {"full HD", 1920, 1080, {240, 0, 1440, 1080}, 2, 3},
        {"tall: the width decides", 933, 1000, {0, 150, 933, 700}, 1, 2},
        {"below 700 lines", 800, 600, {0, 0, 800, 600}, 1, 1},
        {"minimised", 0, 0, {0, 0, 0, 0}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureGeometry geometry =
            pictureGeometry(c.drawableWidthPx, c.drawableHeightPx);
        EXPECT_EQ(geometry.picture, c.picture);
        EXPECT_EQ(geometry.nearestScaleX, c.nearestScaleX);
        EXPECT_EQ(geometry.nearestScaleY, c.nearestScaleY);
    }
    // Neither 13 nor 17 shares a factor with 3 or 4, so the sizes run through every remainder that
    // the 4:3 rounding can meet.
    for (int widthPx = 1; widthPx <= 2600; widthPx += 13) {
        for (int heightPx = 1; heightPx <= 2200; heightPx += 17) {
            const PixelRect p = pictureGeometry(widthPx, heightPx).picture;
            SCOPED_TRACE(testing::Message() << widthPx << " x " << heightPx);
            // When the width decides, whole lines may leave the picture one pixel short of it: 933
            // x 700 passes for a drawable 934 wide.
            ASSERT_TRUE(p.heightPx == heightPx || p.widthPx >= widthPx - 1);
            ASSERT_LE(p.xPx + p.widthPx, widthPx);
            ASSERT_LE(p.yPx + p.heightPx, heightPx);
            // Both sides are whole pixels, so the ratio can only hold to within a pixel. The 4.0
            // keeps the third that a whole-number division would drop.
            ASSERT_LE(std::abs(p.widthPx - p.heightPx * 4.0 / 3.0), 1.0);
        }
    }
}

// Over many window sizes: the picture stays inside, keeps the 4:3 shape,
// is centred, fills the height or the width, and the nearest step never goes
// past the picture.
TEST(PictureGeometry, HoldsItsRulesForEveryWindowSize) {
    for (int widthPx = 1; widthPx <= 2600; widthPx += 7) {
        for (int heightPx = 1; heightPx <= 2200; heightPx += 11) {
            const PictureGeometry g = pictureGeometry(widthPx, heightPx);
            const PixelRect& p = g.picture;
            SCOPED_TRACE(testing::Message() << widthPx << " x " << heightPx);
            // The sums below would not notice a negative offset, as it makes them smaller.
            ASSERT_GE(p.xPx, 0);
            ASSERT_GE(p.yPx, 0);
            ASSERT_LE(p.xPx + p.widthPx, widthPx);
            ASSERT_LE(p.yPx + p.heightPx, heightPx);
            ASSERT_LE(std::abs(p.widthPx - p.heightPx * 4.0 / 3.0), 1.0);
            // This is the left bar minus the right one, so the two may differ by one pixel at
            // most: 2 * 233 + 933 - 1400 is -1.
            ASSERT_LE(std::abs(2 * p.xPx + p.widthPx - widthPx), 1);
            ASSERT_LE(std::abs(2 * p.yPx + p.heightPx - heightPx), 1);
            ASSERT_TRUE(p.heightPx == heightPx || p.widthPx >= widthPx - 1)
                << "the picture neither fills the height nor the width";
            ASSERT_GE(g.nearestScaleX, 1);
            ASSERT_GE(g.nearestScaleY, 1);
            // Below 640 the factor stays at 1, which is already wider than the picture, so the
            // first bound would fail. From 640 on, the two bounds leave a single value: for 1440,
            // 2 * 640 fits and 3 * 640 does not.
            if (p.widthPx >= 640) {
                ASSERT_LE(g.nearestScaleX * 640, p.widthPx);
                ASSERT_GT((g.nearestScaleX + 1) * 640, p.widthPx);
            }
            if (p.heightPx >= 350) {
                ASSERT_LE(g.nearestScaleY * 350, p.heightPx);
                ASSERT_GT((g.nearestScaleY + 1) * 350, p.heightPx);
            }
        }
    }
}

// A new window: the largest 4:3 size within 90 % of the display's usable
// area, whichever side limits it.
TEST(PictureGeometry, OpensTheLargestFourToThreeWindowThatFitsTheDisplay) {
    struct Case {
        const char* name;
        int usableWidthPx;
        int usableHeightPx;
        WindowSize window;
    };
    const Case cases[] = {
        {"full HD without panels", 1920, 1080, {1296, 972}},
        {"full HD under a panel", 1920, 1053, {1263, 947}},
        {"5:4 desktop: the width limits", 1280, 1024, {1152, 864}},
        {"portrait display", 1080, 1920, {972, 729}},
        {"XGA: the width limits", 1024, 768, {920, 690}},
        {"no usable area", 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowSize window = openingWindowSize(c.usableWidthPx, c.usableHeightPx);
        EXPECT_EQ(window, c.window);
        // Compared with the unrounded limit, so a side rounded up past it fails: 90 % of 1053 is
        // 947.7, which allows 947 lines but not 948.
        EXPECT_LE(window.widthPx, 0.9 * c.usableWidthPx);
        EXPECT_LE(window.heightPx, 0.9 * c.usableHeightPx);
    }
}

}  // namespace
}  // namespace morvik
