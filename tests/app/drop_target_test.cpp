// The drop keys stop the balls at exactly a number more, at any pace and
// from any state; a pace key takes effect while the ball is on its way.
#include <gtest/gtest.h>

#include <string>

#include "frontends/runner/headless_run.h"

namespace morvik {
namespace {

HeadlessResult run(const std::string& keys, int pace = 1, double runMs = 0) {
    return runHeadless({.timeOfDay = 43200.0f, .keys = keys, .runMs = runMs, .pace = pace});
}

struct DropCase {
    const char* name;
    std::string keys;
    int pace;
    float balls;
};

TEST(DropTarget, StopsExactlyThereAndStandsPaused) {
    const DropCase cases[] = {
        {"10 from the start", "50{Enter}1", 1, 10},
        {"100 from the start at x 32", "50{Enter}2", 32, 100},
        {"100 from the start at the fastest", "50{Enter}2", fastestPace, 100},
        {"1000 at the fastest", "50{Enter}3", fastestPace, 1000},
        {"100 from a pause", "50{Enter}{balls 5}s2", fastestPace, 105},
        {"100 from the diagram", "50{Enter}{balls 5}d2", fastestPace, 105},
        {"twice in a row adds to the target", "50{Enter}22", fastestPace, 200},
        {"again once stopped", "50{Enter}2{balls 100}{wait 500}2", fastestPace, 200},
        {"ten and a hundred", "50{Enter}12", 32, 110},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Virtual time runs on long after the target: the balls stay stopped.
        const HeadlessResult result = run(c.keys, c.pace, 600000);
        EXPECT_EQ(result.state, State::Paused);
        EXPECT_EQ(result.sim.ballsDropped, c.balls);
        float landed = 0;
        for (const float count : result.sim.binCounts) landed += count;
        EXPECT_EQ(landed, c.balls);
        EXPECT_EQ(result.said.back(), "Stopped at " + std::to_string(int(c.balls)) + " balls.");
    }
}

// The same balls, counts and picture as a pause after as many balls.
TEST(DropTarget, ChangesOnlyWhenTheBallsStop) {
    const HeadlessResult dropped = run("50{Enter}2", fastestPace, 600000);
    const HeadlessResult paused = run("50{Enter}{balls 100}s", fastestPace);
    ASSERT_EQ(paused.sim.ballsDropped, 100);
    EXPECT_EQ(dropped.sim.binCounts, paused.sim.binCounts);
    EXPECT_TRUE(dropped.screen == paused.screen);
    EXPECT_EQ(dropped.text, paused.text);
}

TEST(DropTarget, TheDropKeysAreTheEntrysDigitsAtThePrompt) {
    const HeadlessResult result = run("2{Enter}", 1, 3000);
    EXPECT_EQ(result.sim.pLeft, 0.02f);
    EXPECT_EQ(result.state, State::Running);
}

// The first ball's 12 frames last 100 ms each at x 1. A "+" that comes 150 ms
// into it is taken when the second frame ends: the other ten last 50 ms.
TEST(PaceKeys, TakeEffectWhileTheBallIsOnItsWay) {
    const HeadlessResult steady = run("50{Enter}{balls 1}s");
    const HeadlessResult stepped = run("50{Enter}{wait 150}+{balls 1}s");
    ASSERT_EQ(stepped.sim.ballsDropped, 1);
    EXPECT_EQ(stepped.pace, 2);
    EXPECT_NEAR(steady.virtualMs - stepped.virtualMs, 500, 1);
    // A key of any other kind still waits for the ball.
    const HeadlessResult paused = run("50{Enter}{wait 150}s{wait 300}");
    EXPECT_EQ(paused.sim.ballsDropped, 1);
    EXPECT_EQ(paused.frames, steady.frames);
}

TEST(PaceKeys, TakenWhileABallFallsTheyChangeNothingButTime) {
    const HeadlessResult stepped = run("50{Enter}{wait 150}+{wait 50}+{wait 400}-{balls 30}s");
    const HeadlessResult steady = run("50{Enter}{balls 30}s");
    EXPECT_EQ(stepped.pace, 2);
    ASSERT_EQ(stepped.sim.ballsDropped, 30);
    EXPECT_EQ(stepped.sim.binCounts, steady.sim.binCounts);
    EXPECT_TRUE(stepped.screen == steady.screen);
    EXPECT_LT(stepped.virtualMs, steady.virtualMs);
}

}  // namespace
}  // namespace morvik
