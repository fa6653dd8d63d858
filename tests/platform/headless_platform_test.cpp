#include "lesson/key_script_player.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/console.h"

namespace morvik {
namespace {

constexpr double frameMs = 100;

HeadlessPlatform platformFor(const std::string& script, double runMs = 0) {
    return HeadlessPlatform({.script = playKeyScript(script), .runMs = runMs});
}

// Takes the keys waiting, as pollKey does one by one.
std::vector<std::string> takeAll(KeyQueue& keys) {
    std::vector<std::string> taken(keys.begin(), keys.end());
    keys.clear();
    return taken;
}

using Keys = std::vector<std::string>;

TEST(HeadlessKeys, NotHeldBackAreTypedAheadAtOnce) {
    auto platform = platformFor("ab{F1}");
    KeyQueue keys;
    platform.collectKeys(keys, false);
    EXPECT_EQ(takeAll(keys), (Keys{"a", "b", std::string{'\0', 59}}));
    EXPECT_EQ(platform.virtualMs(), 0);
}

// However many keys are typed ahead, the program takes them all in turn, and
// a flush of the queue throws them all away, as it would a keyboard's.
TEST(HeadlessKeys, ManyKeysTypedAheadAreTakenInTurnOrThrownAwayTogether) {
    const std::string typedAhead(1000, 'x');
    auto platform = platformFor(typedAhead + "{wait 5}q");
    Console console(platform, platform);
    std::string taken;
    for (int i = 0; i < 500; ++i) taken += console.pollKey();
    EXPECT_EQ(taken, std::string(500, 'x'));
    console.flushKeys();
    std::string next = console.pollKey();
    if (next.empty()) next = console.pollKey();  // the second empty poll waits
    EXPECT_EQ(next, "q");
    EXPECT_EQ(platform.virtualMs(), 5);

    auto all = platformFor(typedAhead + "q");
    Console allScreen(all, all);
    taken.clear();
    for (int i = 0; i < 1001; ++i) taken += allScreen.pollKey();
    EXPECT_EQ(taken, typedAhead + "q");
}

TEST(HeadlessKeys, WaitCountsFromWhenTheKeysBeforeItAreTaken) {
    auto platform = platformFor("a{wait 500}b");
    KeyQueue keys;
    platform.collectKeys(keys, false);
    for (int frame = 0; frame < 3; ++frame) platform.waitFrame(frameMs, keys);
    ASSERT_EQ(takeAll(keys), Keys{"a"});  // taken at 300 ms

    for (int frame = 0; frame < 4; ++frame) {
        platform.waitFrame(frameMs, keys);
        platform.collectKeys(keys, false);
        ASSERT_TRUE(keys.empty()) << "released at " << platform.virtualMs() << " ms";
    }
    platform.waitFrame(frameMs, keys);
    EXPECT_EQ(platform.virtualMs(), 800);
    EXPECT_EQ(takeAll(keys), Keys{"b"});
}

TEST(HeadlessKeys, BallsAreCountedAtKeyPollsOnly) {
    auto platform = platformFor("{balls 2}x");
    KeyQueue keys;
    platform.collectKeys(keys, false);
    platform.ballsDropped(2);  // the second ball starts falling
    platform.waitFrame(frameMs, keys);
    EXPECT_TRUE(keys.empty());
    platform.collectKeys(keys, false);  // it has landed
    EXPECT_EQ(takeAll(keys), Keys{"x"});
}

struct StopCase {
    const char* script;
    double runMs;
    bool keyWait;      // the last call is a key wait rather than a poll
    double stopAtMs;   // virtual time when the run is over
};

std::ostream& operator<<(std::ostream& out, const StopCase& c) {
    return out << '"' << c.script << "\" with " << c.runMs << " ms to run on" << (c.keyWait ? ", at a key wait" : "");
}

class HeadlessStop : public ::testing::TestWithParam<StopCase> {};

// Takes every key at once and lets frames pass until the platform ends the run.
TEST_P(HeadlessStop, ComesRunMsAfterTheScriptIsTaken) {
    const StopCase& c = GetParam();
    auto platform = platformFor(c.script, c.runMs);
    KeyQueue keys;
    try {
        for (int frame = 0; frame < 100; ++frame) {
            platform.collectKeys(keys, c.keyWait && keys.empty());
            keys.clear();
            platform.waitFrame(frameMs, keys);
        }
        FAIL() << "still running at " << platform.virtualMs() << " ms";
    } catch (const SessionOver&) {
        EXPECT_EQ(platform.virtualMs(), c.stopAtMs);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HeadlessStop,
    ::testing::Values(StopCase{"", 0, false, 0}, StopCase{"", 0, true, 0},
                      // Taken at 0 ms; the next poll is at 100 ms.
                      StopCase{"ab", 0, false, 100}, StopCase{"ab", 300, false, 300},
                      StopCase{"ab", 250, false, 300}, StopCase{"a{wait 200}", 0, false, 200},
                      StopCase{"a{wait 200}", 0, true, 200}, StopCase{"", 1000, true, 1000},
                      StopCase{"{wait 200}", 50, true, 250}));

TEST(HeadlessStopAtKeyWait, WhenTheScriptWaitsForBallsThatCannotFall) {
    auto platform = platformFor("{balls 5}x");
    KeyQueue keys;
    EXPECT_THROW(platform.collectKeys(keys, true), SessionOver);
    EXPECT_EQ(platform.virtualMs(), 0);
}

// A small stand-in for the program through the console: balls of 12
// frames, a poll after each ball; "p" pauses until any key, other keys are
// ignored.
struct FakeProgram {
    HeadlessPlatform platform;
    Console console{platform, platform};
    float ballsDropped = 0;
    std::vector<std::string> taken;

    explicit FakeProgram(const std::string& script, double runMs = 0)
        : platform({.script = playKeyScript(script), .runMs = runMs}) {}
    // Draws in every frame, as the real ball does, so that the poll after it
    // is no key wait.
    void dropBall() {
        ballsDropped += 1;
        console.reportBallsDropped(ballsDropped);
        for (int frame = 0; frame < 12; ++frame) {
            const Point ball{310, 28.0f + 20 * frame};
            console.drawLine(ball, ball, 15, LineKind::Line);
            console.waitFrame(frameMs);
        }
    }
    // Runs balls until a key arrives, then pauses until the next one.
    void run() {
        for (;;) {
            std::string key = console.pollKey();
            if (key.empty()) {
                dropBall();
                continue;
            }
            taken.push_back(key);
            if (key != "p") continue;
            while ((key = console.pollKey()).empty()) {
            }
            taken.push_back(key);
        }
    }
};

TEST(HeadlessProgramRun, StopsRightAfterTheLastBallOfTheScriptHasLanded) {
    FakeProgram program("{balls 200}");
    EXPECT_THROW(program.run(), SessionOver);
    EXPECT_EQ(program.ballsDropped, 200);
    EXPECT_EQ(program.platform.frames(), 200 * 12);
    EXPECT_EQ(program.platform.virtualMs(), 200 * 12 * frameMs);
}

TEST(HeadlessProgramRun, PauseGoesStraightToTheHeldKeyWithoutFrames) {
    FakeProgram program("p{wait 500}x");
    EXPECT_THROW(program.run(), SessionOver);
    EXPECT_EQ(program.taken, (Keys{"p", "x"}));
    EXPECT_EQ(program.platform.virtualMs(), 500);
    EXPECT_EQ(program.platform.frames(), 0);
}

TEST(HeadlessProgramRun, IgnoredKeyLetsTheBallsGoOn) {
    FakeProgram program("{balls 1}x{balls 3}");
    EXPECT_THROW(program.run(), SessionOver);
    EXPECT_EQ(program.taken, Keys{"x"});
    EXPECT_EQ(program.ballsDropped, 3);
}

TEST(HeadlessProgramRun, PauseWaitingForBallsThatCannotFallEndsTheRun) {
    FakeProgram program("{balls 1}p{balls 5}x");
    EXPECT_THROW(program.run(), SessionOver);
    EXPECT_EQ(program.taken, Keys{"p"});
    EXPECT_EQ(program.ballsDropped, 1);
}

TEST(HeadlessProgramRun, KeyReleasedDuringABallIsTakenWhenItHasLanded) {
    FakeProgram program("{wait 250}p{wait 1000}q", 500);
    EXPECT_THROW(program.run(), SessionOver);
    EXPECT_EQ(program.taken, (Keys{"p", "q"}));
    // p is taken after the first ball (1200 ms), the pause waits until 2200 ms for q,
    // and the balls run on for 500 ms more, up to the next poll.
    EXPECT_EQ(program.ballsDropped, 2);
    EXPECT_EQ(program.platform.virtualMs(), 2200 + 1200);
}

TEST(HeadlessProgramRun, PauseWithNothingLeftEndsAfterRunMs) {
    FakeProgram program("{balls 3}p", 5000);
    EXPECT_THROW(program.run(), SessionOver);
    EXPECT_EQ(program.ballsDropped, 3);
    EXPECT_EQ(program.platform.virtualMs(), 3 * 1200 + 5000);
}

}  // namespace
}  // namespace morvik
