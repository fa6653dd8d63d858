// Drawing of the console: circles and arcs, paint, lines and boxes with
// clipping, blocks, and the world window of the diagram.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "console/fake_platform.h"
#include "console/console.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::Extent;
using testing::extentOf;
using testing::FakePlatform;
using testing::rectIs;

// Slightly less than pi: at radius 28 the start lies about 0.04 pixels above the centre row, which
// rounds to that row. From there the arc runs counterclockwise through the lowest point to 0 at
// the right.
constexpr float lowerHalfStart = 3.14f;

// Gives each test a console in graphics mode with a black screen of 640 x 350 pixels, on a
// platform that only records.
class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() { service.setGraphicsMode(); }

    // Each row of the extent of `colour` holds one unbroken run of it.
    ::testing::AssertionResult rowsAreSolid(int colour) const {
        // A run is counted where a pixel has the colour and its left neighbour has not. The first
        // column of the extent counts without a look to its left, so x - 1 stays on the screen
        // when the extent begins at column 0. A row with no pixel of the colour fails too, with 0
        // runs.
        const Extent e = extentOf(service.screen(), colour);
        for (int y = e.y0; y <= e.y1; ++y) {
            int runs = 0;
            for (int x = e.x0; x <= e.x1; ++x)
                if (service.screen().at(x, y) == colour && (x == e.x0 || service.screen().at(x - 1, y) != colour))
                    ++runs;
            if (runs != 1) return ::testing::AssertionFailure() << "row " << y << " has " << runs << " runs";
        }
        return ::testing::AssertionSuccess();
    }

    // Declared before the console, which is built with it and so must also be destroyed before it.
    FakePlatform platform;
    Console service{platform};
};

// ---- Circles ----

struct CircleCase {
    // The reach to the left and right in pixels; the reach up and down follows from it.
    float radius;
    Extent extent;  // about the centre (320, 175)
};

// Lets the test library name the case in a failure message.
std::ostream& operator<<(std::ostream& out, const CircleCase& c) { return out << "radius " << c.radius; }

class CircleExtentTest : public DrawingTest, public ::testing::WithParamInterface<CircleCase> {};

// The radius holds across, and the height is scaled by 187/256 and rounded. Radius 10 gives 7.3,
// so rows 175 - 7 = 168 to 175 + 7 = 182; radius 28 gives 20.45, so rows 155 to 195.
TEST_P(CircleExtentTest, HeightIsTheWidthTimes187Over256) {
    service.drawCircle({320, 175}, GetParam().radius, 14);
    EXPECT_EQ(extentOf(service.screen(), 14), GetParam().extent);
}

INSTANTIATE_TEST_SUITE_P(Radii, CircleExtentTest,
                         ::testing::Values(CircleCase{3, {317, 173, 323, 177}},     // nail: 7 x 5
                                           CircleCase{10, {310, 168, 330, 182}},    // ball: 21 x 15
                                           CircleCase{28, {292, 155, 348, 195}},    // bin: 57 x 41
                                           CircleCase{15, {305, 164, 335, 186}},    // 10.96 rounds up
                                           CircleCase{128, {192, 81, 448, 269}}));  // 93.5: a half, up

TEST_F(DrawingTest, ArcFrom314To0IsTheLowerHalf) {
    service.drawCircle({40, 258}, 28, 14, lowerHalfStart, 0.0f);
    // The top row is the centre row 258, so nothing of the upper half is drawn; the bottom row is
    // 258 + 20.
    EXPECT_EQ(extentOf(service.screen(), 14), (Extent{12, 258, 68, 278}));
    EXPECT_EQ(service.screen().at(12, 258), 14) << "leftmost point";
    EXPECT_EQ(service.screen().at(68, 258), 14) << "rightmost point";
    EXPECT_EQ(service.screen().at(40, 278), 14) << "lowest point";
}

TEST_F(DrawingTest, ArcIsClosedBetweenItsEnds) {
    service.drawCircle({40, 258}, 28, 14, lowerHalfStart, 0.0f);
    // The line closes the half circle at the top. Any gap in the arc or where it meets the line
    // would let the paint run out over the screen, and its extent would then go past the outline.
    service.drawLine({12, 258}, {68, 258}, 14, LineKind::Line);
    service.paint({40, 270}, 12, 14);
    const Extent water = extentOf(service.screen(), 12);
    EXPECT_GE(water.x0, 13);
    EXPECT_LE(water.x1, 67);
    EXPECT_GE(water.y0, 259);
    EXPECT_LE(water.y1, 277);
    EXPECT_EQ(service.screen().at(40, 270), 12);
}

TEST_F(DrawingTest, ArcsRunCounterclockwiseAndMayWrap) {
    // Angles are in radians from the right-hand point, and rise towards the top of the screen
    // although y grows downwards.
    const float quarter = float(std::numbers::pi / 2);
    service.drawCircle({320, 175}, 28, 14, 0.0f, quarter);  // upper right
    EXPECT_EQ(extentOf(service.screen(), 14), (Extent{320, 155, 348, 175}));
    service.clearScreen();
    // The start, 270 degrees, is greater than the end, 90 degrees, so the arc goes on through 0
    // instead of being empty or turned round.
    service.drawCircle({320, 175}, 28, 14, 3 * quarter, quarter);  // right half, through 0
    EXPECT_EQ(extentOf(service.screen(), 14), (Extent{320, 155, 348, 195}));
}

TEST_F(DrawingTest, ElevenBinsMeetBelowTheLastNails) {
    // The centres are 56 apart, twice the radius, so the right end of bin k and the left end of
    // bin k + 1 fall on the same pixel, 68 + 56k. The row of bins runs from 40 - 28 = 12 to 600 +
    // 28 = 628.
    for (int k = 0; k <= 10; ++k) service.drawCircle({40.0f + 56 * k, 258}, 28, 14, lowerHalfStart, 0.0f);
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(service.screen().at(68 + 56 * k, 258), 14) << "k = " << k;
    EXPECT_EQ(extentOf(service.screen(), 14), (Extent{12, 258, 628, 278}));
}

TEST_F(DrawingTest, CircleWithoutColourUsesTheCurrentOne) {
    // A colour other than that of the other drawings, so that the extent shows the circle took the
    // colour set here.
    service.setColour(5);
    service.drawCircle({100, 100}, 10, std::nullopt);
    EXPECT_EQ(extentOf(service.screen(), 5), (Extent{90, 93, 110, 107}));
    EXPECT_EQ(service.colour(), 5);
    service.drawCircle({300, 100}, 10, 9);
    EXPECT_EQ(service.colour(), 5) << "a call's own colour holds for that call only";
}

// ---- Paint ----

TEST_F(DrawingTest, NailIsFilledToItsOutlineAndNoFurther) {
    service.drawCircle({320, 50}, 3, 14);
    // Fill and border are the same colour here, so the outline has to stop the paint and cannot be
    // told from it afterwards. The checks therefore look for holes and for colour outside the
    // outline.
    service.paint({320, 50}, 14, 14);
    EXPECT_EQ(extentOf(service.screen(), 14), (Extent{317, 48, 323, 52}));
    EXPECT_TRUE(rectIs(service.screen(), 317, 50, 323, 50, 14)) << "middle row";
    EXPECT_TRUE(rectIs(service.screen(), 320, 48, 320, 52, 14)) << "middle column";
    EXPECT_TRUE(rowsAreSolid(14));
    EXPECT_EQ(service.screen().at(317, 48), 0) << "corners of the box stay black";
}

TEST_F(DrawingTest, BallKeepsItsRimAndFillsInside) {
    // Drawn without a colour, so it relies on 15 being the current colour after setGraphicsMode.
    // The paint below stops at 15; a rim in another colour would not hold it.
    service.drawCircle({320, 35}, 10, std::nullopt);
    service.paint({320, 35}, 12, 15);
    const Screen& s = service.screen();
    EXPECT_EQ(extentOf(s, 15), (Extent{310, 28, 330, 42}));
    EXPECT_EQ(extentOf(s, 12), (Extent{311, 29, 329, 41}));
    EXPECT_TRUE(rectIs(s, 311, 35, 329, 35, 12));
    // Each row: black outside the rim, nothing but rim and fill within.
    for (int y = 28; y <= 42; ++y) {
        // Only row y is searched, so the extent gives the leftmost and rightmost rim pixel of that
        // row. In row 35 these are 310 and 330: columns 300 to 309 and 331 to 340 must be black.
        const Extent rim = extentOf(s, 15, 310, y, 330, y);
        for (int x = 300; x <= 340; ++x) {
            // Here -1 stands for a pixel within the rim, where either of two colours is right.
            const int expected = x < rim.x0 || x > rim.x1 ? 0 : -1;
            if (expected == 0)
                ASSERT_EQ(s.at(x, y), 0) << "(" << x << ", " << y << ")";
            else
                ASSERT_TRUE(s.at(x, y) == 12 || s.at(x, y) == 15) << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(DrawingTest, PaintGoesOverEveryColourButTheBorder) {
    // The fill colour cuts the inside in two from rim to rim, drawn before the
    // circle so that no gap is left beside the rim and after the other colour
    // so that it crosses it: a paint that also stopped at the fill colour
    // would keep to the upper half.
    service.drawLine({320, 30}, {320, 40}, 9, LineKind::Line);   // another colour down the middle
    service.drawLine({310, 35}, {330, 35}, 12, LineKind::Line);  // fill colour across the middle
    service.drawCircle({320, 35}, 10, 15);
    // The start is left of column 320 and above row 35, so the paint has to cross both lines to
    // reach the lower right part.
    service.paint({315, 31}, 12, 15);
    EXPECT_EQ(extentOf(service.screen(), 12), (Extent{311, 29, 329, 41})) << "beyond the fill-coloured line";
    EXPECT_EQ(extentOf(service.screen(), 9), Extent{}) << "the other colour is painted over";
    EXPECT_EQ(extentOf(service.screen(), 15), (Extent{310, 28, 330, 42}));
}

TEST_F(DrawingTest, PaintOnTheBorderOrOffTheScreenDoesNothing) {
    service.drawCircle({320, 35}, 10, 15);
    // A copy is needed, as screen() refers to the live screen and would change along with any
    // wrong paint.
    const auto picture = std::make_unique<Screen>(service.screen());
    // The leftmost point of the rim, so the paint starts on its own border colour. The next two
    // starts are left of the screen and not a number at all.
    service.paint({310, 35}, 12, 15);
    service.paint({-5, 35}, 12, 15);
    service.paint({std::numeric_limits<float>::quiet_NaN(), 35}, 12, 15);
    EXPECT_TRUE(service.screen() == *picture);
}

TEST_F(DrawingTest, PaintWithoutBorderFillsTheWholeScreen) {
    // Colour 14 is nowhere on the screen, so only the screen edges stop the paint.
    service.paint({0, 0}, 5, 14);
    EXPECT_TRUE(rectIs(service.screen(), 0, 0, 639, 349, 5));
}

// ---- Lines and boxes ----

struct LineCase {
    const char* name;
    Point from, to;
    LineKind kind;
    Extent extent;
    Extent solid;  // a rectangle all in the colour
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

class LineTest : public DrawingTest, public ::testing::WithParamInterface<LineCase> {};

// Runs one case on an empty screen. Both checks are needed: the extent alone would accept a line
// with holes, the solid part alone one that is too long.
TEST_P(LineTest, CoversItsPixelsClippedToTheScreen) {
    const LineCase& c = GetParam();
    service.drawLine(c.from, c.to, 14, c.kind);
    EXPECT_EQ(extentOf(service.screen(), 14), c.extent);
    EXPECT_TRUE(rectIs(service.screen(), c.solid.x0, c.solid.y0, c.solid.x1, c.solid.y1, 14));
}

// Far beyond the right and bottom edges. Clipping has to keep the on-screen part exact at such
// distances: FarAcross still covers columns 0 to 639 and no other row.
constexpr float far = 32767;
// In BoxFarOut only the top side crosses the screen, so the extent is the single row 50; a side
// moved to the screen edge by clipping would make it larger. The case names also serve as test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTest,
    ::testing::Values(
        LineCase{"Horizontal", {10, 10}, {20, 10}, LineKind::Line, {10, 10, 20, 10}, {10, 10, 20, 10}},
        LineCase{"Vertical", {5, 30}, {5, 20}, LineKind::Line, {5, 20, 5, 30}, {5, 20, 5, 30}},
        LineCase{"Diagonal", {0, 0}, {9, 9}, LineKind::Line, {0, 0, 9, 9}, {9, 9, 9, 9}},
        LineCase{"FarAcross", {-20000, 100}, {far, 100}, LineKind::Line, {0, 100, 639, 100}, {0, 100, 639, 100}},
        LineCase{"FarDown", {100, -20000}, {100, far}, LineKind::Line, {100, 0, 100, 349}, {100, 0, 100, 349}},
        LineCase{"FilledReversedCorners", {20, 15}, {10, 10}, LineKind::FilledBox, {10, 10, 20, 15}, {10, 10, 20, 15}},
        LineCase{"FilledFarOut", {5, -20000}, {7, far}, LineKind::FilledBox, {5, 0, 7, 349}, {5, 0, 7, 349}},
        LineCase{"FilledBeyond16Bits", {0, 1e9f}, {3, 300}, LineKind::FilledBox, {0, 300, 3, 349}, {0, 300, 3, 349}},
        LineCase{"BoxPartlyOff", {-5, -5}, {10, 10}, LineKind::Box, {0, 0, 10, 10}, {0, 10, 10, 10}},
        LineCase{"BoxFarOut", {-30000, 50}, {far, far}, LineKind::Box, {0, 50, 639, 50}, {0, 50, 639, 50}},
        LineCase{"BoxEdgesOnScreen", {-30000, 50}, {600, 300}, LineKind::Box, {0, 50, 600, 300}, {600, 50, 600, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, BoxIsAnOutline) {
    service.drawLine({10, 10}, {20, 15}, 14, LineKind::Box);
    const Screen& s = service.screen();
    EXPECT_TRUE(rectIs(s, 10, 10, 20, 10, 14));
    EXPECT_TRUE(rectIs(s, 10, 15, 20, 15, 14));
    EXPECT_TRUE(rectIs(s, 10, 10, 10, 15, 14));
    EXPECT_TRUE(rectIs(s, 20, 10, 20, 15, 14));
    // The inside begins one pixel within each side.
    EXPECT_TRUE(rectIs(s, 11, 11, 19, 14, 0));
}

TEST_F(DrawingTest, LineOffTheScreenOrWithNaNDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    service.drawLine({-100, -100}, {-1, -50}, 14, LineKind::Line);
    service.drawLine({700, 0}, {900, 349}, 14, LineKind::FilledBox);
    // One coordinate that is not a number drops the whole drawing, even though the other corner is
    // on the screen.
    service.drawLine({0, 0}, {nan, 100}, 14, LineKind::FilledBox);
    service.drawLine({nan, 0}, {100, 100}, 14, LineKind::Line);
    EXPECT_TRUE(rectIs(service.screen(), 0, 0, 639, 349, 0));
}

TEST_F(DrawingTest, PixelPointsRoundTiesToEven) {
    // Two halves are needed to show the rule: 10.5 goes down to 10 and 11.5 up to 12, while
    // rounding halves up would give 11 for the first and rounding them down 11 for the second.
    service.drawLine({10.5f, 20.5f}, {10.5f, 20.5f}, 14, LineKind::Line);
    service.drawLine({11.5f, 21.5f}, {11.5f, 21.5f}, 9, LineKind::Line);
    EXPECT_EQ(extentOf(service.screen(), 14), (Extent{10, 20, 10, 20}));
    EXPECT_EQ(extentOf(service.screen(), 9), (Extent{12, 22, 12, 22}));
}

// ---- Blocks ----

class BlockTest : public DrawingTest {
protected:
    // The base class has already set graphics mode. The ball covers columns 310 to 330 and rows 28
    // to 42, the rectangle the tests take as a block of 21 x 15.
    BlockTest() {
        service.drawCircle({320, 35}, 10, 15);
        service.paint({320, 35}, 12, 15);
    }
};

TEST_F(BlockTest, BallBlockTravelsWholeAndBlackErases) {
    BlockBuffer ball;
    BlockBuffer black;
    service.getBlock({310, 28}, {330, 42}, ball);
    // An empty part of the screen of the same size as the ball, beside it, so this block can erase
    // the ball exactly.
    service.getBlock({340, 28}, {360, 42}, black);
    // The first word of a block is its width and the second its height in pixels, both corners
    // counted: 330 - 310 + 1 = 21.
    EXPECT_EQ(ball.words[0], 21);
    EXPECT_EQ(ball.words[1], 15);

    // A coloured ground under the block shows that putting replaces each pixel of the rectangle,
    // the black corners round the ball included.
    service.drawLine({95, 195}, {130, 220}, 9, LineKind::FilledBox);
    service.putBlock({100, 200}, ball);
    // This refers to the live screen, so the checks after the second putBlock see its effect.
    const Screen& s = service.screen();
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(s.at(100 + x, 200 + y), s.at(310 + x, 28 + y)) << "(" << x << ", " << y << ")";
    EXPECT_TRUE(rectIs(s, 95, 195, 99, 220, 9)) << "left of the block";
    EXPECT_TRUE(rectIs(s, 121, 195, 130, 220, 9)) << "right of the block";

    service.putBlock({100, 200}, black);
    EXPECT_TRUE(rectIs(s, 100, 200, 120, 214, 0));
    EXPECT_TRUE(rectIs(s, 100, 215, 120, 220, 9)) << "below the block";
}

TEST_F(BlockTest, SameRectangleInEitherCornerOrderGivesTheSameBlock) {
    BlockBuffer forward;
    BlockBuffer backward;
    service.getBlock({310, 28}, {330, 42}, forward);
    // The corners are put in order before the pixels are read, so the block is neither mirrored
    // nor empty.
    service.getBlock({330, 42}, {310, 28}, backward);
    EXPECT_EQ(forward, backward);
}

TEST_F(BlockTest, PutBlockIsClippedToTheScreen) {
    BlockBuffer ball;
    service.getBlock({310, 28}, {330, 42}, ball);
    service.putBlock({630, 340}, ball);
    // Cuts 5 columns and 7 rows from the block's top left, so screen pixel (0, 0) shows the ball's
    // pixel (315, 35).
    service.putBlock({-5, -7}, ball);
    const Screen& s = service.screen();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(s.at(630 + x, 340 + y), s.at(310 + x, 28 + y)) << "bottom right (" << x << ", " << y << ")";
            // The block ends at row 7 here. Rows 8 and 9 are compared with rows 43 and 44 below
            // the ball, and both are black.
            ASSERT_EQ(s.at(x, y), s.at(315 + x, 35 + y)) << "top left (" << x << ", " << y << ")";
        }
}

// A ready block put at whole pixels draws what the block put at the same
// point draws, cut by every edge, and stays good while other blocks are put.
TEST_F(BlockTest, ReadyBlocksDrawAsTheirBlocks) {
    BlockBuffer ball;
    BlockBuffer black;
    BlockBuffer empty;  // never filled: 0 x 0
    service.getBlock({310, 28}, {330, 42}, ball);
    service.getBlock({340, 28}, {360, 42}, black);
    service.drawLine({0, 0}, {639, 349}, 9, LineKind::Line);
    // A second console gets the same picture and the same puts, but by the plain block and float
    // points, and serves as the reference.
    FakePlatform otherPlatform;
    Console byPoints{otherPlatform};
    byPoints.setGraphicsMode();
    // Here the line comes before the ball, in the other console after it. The picture is the same,
    // as the line passes columns 310 to 330 near row 175, well below the ball.
    byPoints.drawLine({0, 0}, {639, 349}, 9, LineKind::Line);
    byPoints.drawCircle({320, 35}, 10, 15);
    byPoints.paint({320, 35}, 12, 15);

    // Made once before the loop and used for all corners, with puts of other blocks in between.
    const auto readyBall = service.readyBlock(ball);
    const auto readyBlack = service.readyBlock(black);
    EXPECT_EQ(service.readyBlock(empty).width * service.readyBlock(empty).height, 0);
    // The first is wholly on the screen and the next four are cut by edges. The last three lie
    // just outside: a block 21 wide put at x -21 ends at column -1, and 640 and 350 are the first
    // column and row past the screen.
    const Console::PixelPoint corners[] = {{100, 200}, {-10, -7}, {630, 340}, {-5, 300},
                                                 {625, -3},  {-21, 0},  {640, 10},  {0, 350}};
    for (const auto corner : corners) {
        // Whole numbers, so the rounding of points plays no part in the comparison.
        const Point point{float(corner.x), float(corner.y)};
        service.putBlock(corner, readyBall);
        byPoints.putBlock(point, ball);
        // Moved by 7 and 3, the black block covers only part of the ball, so a wrong order or a
        // black pixel left out would show. At corner (-21, 0) it is also the first block to reach
        // the screen, with columns 0 to 6.
        service.putBlock(Console::PixelPoint{corner.x + 7, corner.y + 3}, readyBlack);
        byPoints.putBlock(Point{point.x + 7, point.y + 3}, black);
        service.putBlock(point, empty);
        byPoints.putBlock(point, empty);
        // The pictures are not cleared between corners, so a difference is reported at the corner
        // where it first arises.
        ASSERT_EQ(service.screen(), byPoints.screen()) << "(" << corner.x << ", " << corner.y << ")";
    }
}

TEST_F(BlockTest, RefusedRectanglesLeaveTheBufferAlone) {
    BlockBuffer ball;
    service.getBlock({310, 28}, {330, 42}, ball);
    // The first rectangle is 31 x 31 and lies on the screen, so it is refused for its size alone.
    // The other two have no pixel on the screen, unlike one that is partly off, which is cut and
    // taken.
    for (auto [corner, opposite] : {std::pair<Point, Point>{{0, 0}, {30, 30}},    // too large
                                    std::pair<Point, Point>{{-20, -20}, {-1, -1}},  // off the screen
                                    std::pair<Point, Point>{{700, 0}, {710, 5}}}) {
        // Begins with a known block, so that a partial write or a cleared header would be seen.
        BlockBuffer buffer = ball;
        service.getBlock(corner, opposite, buffer);
        EXPECT_EQ(buffer, ball) << "(" << corner.x << ", " << corner.y << ")";
    }
}

TEST_F(BlockTest, GetBlockKeepsTheOnScreenPart) {
    service.drawLine({630, 340}, {639, 349}, 5, LineKind::FilledBox);
    BlockBuffer corner;
    // Of the 21 x 21 pixels asked for, columns 630 to 639 and rows 340 to 349 exist. The block
    // records the cut size, 10 x 10, and not the size asked for.
    service.getBlock({630, 340}, {650, 360}, corner);
    EXPECT_EQ(corner.words[0], 10);
    EXPECT_EQ(corner.words[1], 10);
    service.putBlock({0, 100}, corner);
    // The search stops at column 100, as the square the block was taken from is still on the
    // screen in the same colour.
    EXPECT_EQ(extentOf(service.screen(), 5, 0, 0, 100, 349), (Extent{0, 100, 9, 109}));
    EXPECT_TRUE(rectIs(service.screen(), 0, 100, 9, 109, 5));
}

// ---- World window ----

class WorldTest : public DrawingTest {
protected:
    // The window's corners map to the screen's corner pixels, with y upwards: 639 / 13.45 = 47.51
    // pixels for one unit across and 349 / 150 = 2.327 for one unit up. World (0, 0) is then 0.95
    // * 47.51 = 45.1 across and 120 * 2.327 = 279.2 down, pixel (45, 279).
    WorldTest() { service.setWorldWindow(-0.95f, 120, 12.5f, -30); }

    // The pixel a world point lands on.
    Extent pixelOf(Point world) {
        // Clears first, so the one pixel of a line without length is the only one in its colour.
        // Whatever a test drew before is lost.
        service.clearScreen();
        service.drawLine(world, world, 14, LineKind::Line);
        return extentOf(service.screen(), 14);
    }
};

TEST_F(WorldTest, DiagramFiguresMapToTheirPixels) {
    struct Case {
        Point world;
        int xPx, yPx;
    };
    for (const Case& c : {Case{{0, 0}, 45, 279}, Case{{10, 0}, 520, 279}, Case{{0, 100}, 45, 47},
                          Case{{0, 120}, 45, 0}, Case{{0, -30}, 45, 349}, Case{{-0.95f, 0}, 0, 279},
                          Case{{12.5f, 0}, 639, 279}}) {
        EXPECT_EQ(pixelOf(c.world), (Extent{c.xPx, c.yPx, c.xPx, c.yPx}))
            << "world (" << c.world.x << ", " << c.world.y << ")";
    }
}

TEST_F(WorldTest, TicksLandOnTheirRows) {
    // Height 10 lies 110 units below the top of the window: 110 * 2.327 = 255.9, row 256.
    const int rows[] = {256, 233, 209, 186, 163, 140, 116, 93, 70, 47};
    int i = 0;
    // Steps of 10 are exact in float, so the loop includes 100 and uses all ten rows.
    for (float y = 10; y <= 100; y += 10, ++i) {
        service.clearScreen();
        service.drawLine({-0.1f, y}, {0.1f, y}, 14, LineKind::Line);
        EXPECT_EQ(extentOf(service.screen(), 14), (Extent{40, rows[i], 50, rows[i]})) << "y = " << y;
    }
}

TEST_F(WorldTest, FilledBoxCoversBothMappedCorners) {
    service.drawLine({5.5f, 0}, {5.98f, 25}, 9, LineKind::FilledBox);
    // Both corners belong to the box: 6.45 units from the left edge give column 306 and 6.93 give
    // column 329; height 25 gives row 221.
    EXPECT_EQ(extentOf(service.screen(), 9), (Extent{306, 221, 329, 279}));
    EXPECT_TRUE(rectIs(service.screen(), 306, 221, 329, 279, 9));
}

TEST_F(WorldTest, BarColumnsMatchTheDiagramTable) {
    struct Columns {
        int theoreticalFirst, theoreticalLast, simulatedFirst, simulatedLast;
    };
    // One row for each value from 0 to 10. Bars a fiftieth apart are under one pixel apart, so
    // they may share a column: for 7, the ends 7.48 and 7.5 map to 400.5 and 401.4, and both round
    // to 401.
    const Columns table[] = {{45, 68, 69, 92},     {93, 115, 116, 139},  {140, 163, 164, 187},
                             {188, 210, 211, 234}, {235, 258, 259, 282}, {283, 305, 306, 329},
                             {330, 353, 354, 377}, {378, 401, 401, 424}, {425, 448, 449, 472},
                             {473, 496, 496, 519}, {520, 543, 544, 567}};
    float a = 0;
    for (const Columns& c : table) {
        service.clearScreen();
        // The order matters: the second bar is drawn over the first where they meet, and the
        // columns expected below count on it.
        service.drawLine({a, 0}, {a + 0.48f, 50}, 15, LineKind::FilledBox);
        service.drawLine({a + 0.5f, 0}, {a + 0.98f, 50}, 9, LineKind::FilledBox);
        const Extent theoretical = extentOf(service.screen(), 15);
        const Extent simulated = extentOf(service.screen(), 9);
        EXPECT_EQ(simulated.x0, c.simulatedFirst) << "a = " << a;
        EXPECT_EQ(simulated.x1, c.simulatedLast) << "a = " << a;
        EXPECT_EQ(theoretical.x0, c.theoreticalFirst) << "a = " << a;
        // Where the bars share a column the simulated bar, drawn later, covers it.
        const int lastVisible = c.theoreticalLast == c.simulatedFirst ? c.theoreticalLast - 1 : c.theoreticalLast;
        EXPECT_EQ(theoretical.x1, lastVisible) << "a = " << a;
        a += 1;
    }
}

TEST_F(WorldTest, BarsBeyondTheScreenAreCutAtItsEdge) {
    struct Case {
        float height;
        int topRow, bottomRow;
    };
    // The box grows from row 279, where height 0 lies. Heights above 120 stop at row 0 and those
    // below -30 at row 349; at 1e30 the mapped row is far too large for an int, so it has to be
    // cut before it becomes one.
    for (const Case& c : {Case{130, 0, 279}, Case{-50, 279, 349}, Case{20000, 0, 279},
                          Case{1e30f, 0, 279}, Case{-1e30f, 279, 349}}) {
        service.clearScreen();
        service.drawLine({5.5f, 0}, {5.98f, c.height}, 9, LineKind::FilledBox);
        EXPECT_EQ(extentOf(service.screen(), 9), (Extent{306, c.topRow, 329, c.bottomRow}))
            << "height " << c.height;
    }
}

TEST_F(WorldTest, NaNHeightDrawsNothing) {
    // Three good coordinates do not save the box: no row can be worked out for its fourth.
    service.drawLine({5.5f, 0}, {5.98f, std::numeric_limits<float>::quiet_NaN()}, 9, LineKind::FilledBox);
    EXPECT_TRUE(rectIs(service.screen(), 0, 0, 639, 349, 0));
}

TEST_F(WorldTest, CornersInEitherOrderAndResetToPixels) {
    // The same window given from the opposite corner. The y axis still points up and x still grows
    // to the right, so the point lands on the same pixel as before.
    service.setWorldWindow(12.5f, -30, -0.95f, 120);
    EXPECT_EQ(pixelOf({10, 100}), (Extent{520, 47, 520, 47}));
    service.resetWorldWindow();
    EXPECT_EQ(pixelOf({10, 100}), (Extent{10, 100, 10, 100}));
}

TEST_F(WorldTest, EmptyWindowIsIgnored) {
    // Both x are 1, so there is no width to divide the screen by. The window set before stays in
    // force, and (10, 0) is still at (520, 279).
    service.setWorldWindow(1, 1, 1, 5);
    EXPECT_EQ(pixelOf({10, 0}), (Extent{520, 279, 520, 279}));
}

}  // namespace
}  // namespace morvik
