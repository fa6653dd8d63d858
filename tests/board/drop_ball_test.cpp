// One ball at a time, frame by frame, on a board drawn by the program itself.
#include "board/drop_ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/board_screen.h"
#include "frontends/runner/headless_run.h"
#include "console/number_text.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::Extent;
using testing::extentOf;
using testing::textAt;

// Records where the ball stands in every frame that is held on the screen.
class FrameRecorder : public Platform {
public:
    void present(const Screen&, const ChangedAreas&) override {}
    void collectKeys(KeyQueue&, bool) override {}
    // Called once for each frame held on the screen, this reads the console's own picture instead
    // of the one passed to present. The ball is found by its red fill: a centre of (320, 35) gives
    // the corner (310, 28). If no red is found the corner (-1, -1) is stored, so a frame without a
    // ball still counts.
    void waitFrame(double, KeyQueue&) override {
        const Extent rim = extentOf(service->screen(), 12, 0, 0, screenWidthPx - 1, 280);
        // The red fill sits one pixel inside the 21 x 15 block's rim.
        ballCorners.push_back(rim.x1 < 0 ? Corner{-1, -1} : Corner{(rim.x0 + rim.x1) / 2 - 10, (rim.y0 + rim.y1) / 2 - 7});
    }
    void beep() override {}
    float timeOfDay() override { return 0; }

    struct Corner {
        int x, y;
        // Needed to compare whole vectors of corners in one expectation.
        bool operator==(const Corner&) const = default;
    };
    // Not owned. It has to be set before the first frame is waited for; drawBoard does so before
    // it draws.
    const Console* service = nullptr;
    std::vector<Corner> ballCorners;
};

std::ostream& operator<<(std::ostream& out, const FrameRecorder::Corner& c) {
    return out << "(" << c.x << ", " << c.y << ")";
}

// The order of the members matters: the console is built on the recorder and the program on the
// console, and they are destroyed in reverse.
struct BoardFixture : ::testing::Test {
    FrameRecorder recorder;
    Console console{recorder};
    Program program{console, languageTable(Language::English)};

    // Sets the values directly instead of typing them at the question, so pLeft is a share such as
    // 0.5 and not a percentage.
    void drawBoard(float pLeft) {
        recorder.service = &console;
        program.sim.rows = 10;
        program.sim.pLeft = pLeft;
        ASSERT_EQ(BoardScreen(program), State::Running);
    }
};

TEST_F(BoardFixture, ABallShowsTwelveFramesAlongItsWalk) {
    drawBoard(0.5f);
    // A copy taken before the ball falls. It yields the same draws as the program's generator
    // without advancing it, so the walk can be predicted.
    RandomGenerator replay = program.random;
    DropBall(program);

    std::vector<FrameRecorder::Corner> expected{{310, 28}};
    int rightPasses = 0;
    for (int row = 1; row <= 10; ++row) {
        // The ball uses one draw per row and goes right when the draw is above pLeft; a further
        // draw anywhere would put the two out of step.
        if (replay.nextRandom() > 0.5f) ++rightPasses;
        // Each pass moves the ball 28 pixels sideways and 20 down. With 3 right passes in 10 rows
        // x is 310 + 28 * (6 - 10) = 198, which is also 30 + 56 * 3, the corner over bin 3.
        expected.push_back({310 + 28 * (2 * rightPasses - row), 28 + 20 * row});
    }
    EXPECT_EQ(expected.back(), (FrameRecorder::Corner{30 + 56 * rightPasses, 228}));
    // The twelfth frame, after the resting ball and ten rows, shows the ball in its bin.
    expected.push_back({30 + 56 * rightPasses, 253});
    EXPECT_EQ(recorder.ballCorners, expected);
    EXPECT_EQ(program.sim.binCounts[rightPasses], 1);
    EXPECT_EQ(program.sim.ballsDropped, 1);
    EXPECT_EQ(textAt(console.text(), 19, 7 * rightPasses + 3, 7 * rightPasses + 8), "     1");
    EXPECT_EQ(textAt(console.text(), 24, 21, 23), " 1 ");
}

TEST_F(BoardFixture, ADrawEqualToPLeftGoesLeft) {
    // The numerator is below 2 to the 24th and the divisor is that power, so the float holds the
    // fraction exactly and can equal the draw.
    const float firstDraw = 11837123.0f / 16777216.0f;  // the first value from the start state
    drawBoard(firstDraw);
    DropBall(program);
    ASSERT_GE(recorder.ballCorners.size(), 2u);
    // Left means 28 pixels less in x: 310 becomes 282, one row down. A comparison with >= would
    // send the ball to 338.
    EXPECT_EQ(recorder.ballCorners[1], (FrameRecorder::Corner{282, 48}));
}

TEST_F(BoardFixture, CertainAndImpossibleLeftPassesFillTheOuterBins) {
    struct Case { float pLeft; int bin; int lastXPx; };
    for (const Case& c : {Case{1.0f, 0, 30}, Case{1.5f, 0, 30}, Case{-0.2f, 10, 590}}) {
        recorder.ballCorners.clear();
        // The cases share one program, so without this the second one would find ten balls in bin
        // 0.
        program.sim.binCounts = {};
        drawBoard(c.pLeft);
        for (int i = 0; i < 5; ++i) DropBall(program);
        EXPECT_EQ(program.sim.binCounts[c.bin], 5) << c.pLeft;
        EXPECT_EQ(recorder.ballCorners.back(), (FrameRecorder::Corner{c.lastXPx, 253}));
        EXPECT_EQ(textAt(console.text(), 19, 7 * c.bin + 3, 7 * c.bin + 8), "     5");
    }
}

TEST_F(BoardFixture, CountsOverflowTheirFieldAndStopGrowingAtTwoToThe24) {
    drawBoard(-1.0f);  // every ball into bin 10
    program.sim.binCounts[10] = 999999;
    DropBall(program);
    // A count of seven digits does not fit the six-character field and gets a percent sign in
    // front. In the last bin the eight characters just reach column 80.
    EXPECT_EQ(textAt(console.text(), 19, 73, 80), "%1000000");

    // A float cannot hold 16777217; adding 1 to 2 to the 24th rounds back to the same value, so
    // both counters stay where they are.
    program.sim.binCounts[10] = 16777216;
    program.sim.ballsDropped = 16777216;
    DropBall(program);
    EXPECT_EQ(program.sim.binCounts[10], 16777216);
    EXPECT_EQ(program.sim.ballsDropped, 16777216);
    EXPECT_EQ(textAt(console.text(), 24, 21, 34), " 1.677722E+07 ");
}

TEST_F(BoardFixture, AShorterTotalLeavesNoDigitOfTheOldOne) {
    drawBoard(0.5f);
    // The total grows from 9999999 to 10000000, which is printed as 1E+07. The new text is
    // shorter, so old digits would remain if they were not cleared.
    program.sim.ballsDropped = 9999998;
    DropBall(program);
    EXPECT_EQ(textAt(console.text(), 24, 5, 34), "Number of balls: 9999999      ");
    DropBall(program);
    EXPECT_EQ(textAt(console.text(), 24, 5, 34), "Number of balls: 1E+07        ");
    const Extent ink = extentOf(console.screen(), 15, 0, 23 * 14, screenWidthPx - 1, 24 * 14 - 1);
    // The text " 1E+07 " fills columns 21 to 27, whose last pixel is x = 215. This catches
    // leftover ink that the text cells alone would not show.
    EXPECT_LT(ink.x1, 8 * 27) << "ink right of \" 1E+07 \"";
}

TEST(DropBall, ManyBallsLeaveNoTraceOnTheBoard) {
    const auto fresh = runHeadless({.timeOfDay = 43200.0f, .keys = "50{Enter}"});
    const auto later = runHeadless({.timeOfDay = 43200.0f, .keys = "50{Enter}{balls 500}"});
    ASSERT_EQ(later.sim.ballsDropped, 500);
    // Only the counts and the total change; the resting ball is gone until the next one.
    auto isCountOrTotal = [](int x, int y) {
        // Text row 19 starts at y = 252. The count fields start every 56 pixels from x = 16 and
        // are 48 wide, so the 8 pixels between them are still compared.
        const bool countRow = y >= 252 && y <= 265 && x >= 16 && (x - 16) % 56 < 48;
        const bool totalRow = y >= 322 && y <= 335 && x >= 160;
        const bool restingBall = x >= 310 && x <= 330 && y >= 28 && y <= 42;
        return countRow || totalRow || restingBall;
    };
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x)
            if (!isCountOrTotal(x, y) && later.screen.at(x, y) != fresh.screen.at(x, y))
                FAIL() << "pixel (" << x << ", " << y << ") changed to " << int(later.screen.at(x, y));
    EXPECT_TRUE(testing::rectIs(later.screen, 310, 28, 330, 42, 0));
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(textAt(later.text, 19, 7 * k + 3, 7 * k + 8), formatUsing("######", later.sim.binCounts[k]));
}

// Bins follow the binomial law of right passes: chi-square over bins with
// enough expected balls, for a fixed seed.
TEST(DropBall, ManyBallsFollowTheBinomialLaw) {
    const int balls = 100000;
    const auto result = runHeadless({.timeOfDay = 43200.0f, .keys = "30{Enter}{balls 100000}"});
    ASSERT_EQ(result.sim.ballsDropped, balls);
    const double pRight = 0.7;
    double chiSquare = 0, expectedTail = 0, observedTail = 0;
    // Starts at -1 because the bins must add up to the number of balls, which takes away one
    // degree of freedom.
    int degrees = -1;
    for (int k = 0; k <= 10; ++k) {
        // tgamma(n + 1) is n!, so the quotient is the number of ways to choose k right passes out
        // of ten.
        const double p = std::tgamma(11) / (std::tgamma(k + 1) * std::tgamma(11 - k)) *
                         std::pow(pRight, k) * std::pow(1 - pRight, 10 - k);
        const double expected = balls * p;
        // Bins 0 and 1 expect about 0.6 and 13.8 balls, too few for the approximation, and are
        // pooled; bin 2 already expects about 145.
        if (expected < 20) {  // the thin tail of few right passes, pooled
            expectedTail += expected;
            observedTail += result.sim.binCounts[k];
            continue;
        }
        chiSquare += std::pow(result.sim.binCounts[k] - expected, 2) / expected;
        ++degrees;
    }
    chiSquare += std::pow(observedTail - expectedTail, 2) / expectedTail;
    ++degrees;
    // Nine single bins and the tail leave 9 degrees of freedom. Chance alone exceeds 27.9 in one
    // run of a thousand, so 30 leaves room for ordinary scatter.
    EXPECT_LT(chiSquare, 30.0) << "with " << degrees << " degrees of freedom";
}

}  // namespace
}  // namespace morvik
