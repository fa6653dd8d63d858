// The flow between the screens and the keys of the running board, in both builds.
#include <gtest/gtest.h>

#include <string>

#include "app/program_loop.h"
#include "frontends/runner/headless_run.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

// One row of the key table. The keys are appended to "50{Enter}", so a row starts from the running
// board with p = 0.5. ballsDropped is the total at the end of the run, and a {balls n} step counts
// up to a total too: "{balls 4}dp{balls 9}" ends at 9, not 13.
struct FlowCase {
    Language language;
    std::string keys;  // typed after "50{Enter}"
    State state;
    float ballsDropped;
};

// GoogleTest prints the parameter through this operator, so a failing row shows its build and its
// keys.
std::ostream& operator<<(std::ostream& out, const FlowCase& c) {
    return out << ((c.language == Language::German ? "German " : "English ")) << c.keys;
}

class KeyDispatch : public ::testing::TestWithParam<FlowCase> {};

TEST_P(KeyDispatch, TakesOneKeyPerPassInTheOrderTyped) {
    const FlowCase& c = GetParam();
    const auto result = runHeadless({.language = c.language, .timeOfDay = 43200.0f, .keys = "50{Enter}" + c.keys});
    // Comparing names instead of enum values makes a failure readable, and the std::string on one
    // side makes it a comparison of characters.
    EXPECT_EQ(stateName(result.state), std::string(stateName(c.state)));
    EXPECT_EQ(result.sim.ballsDropped, c.ballsDropped);
    // The exit status is optional: it must hold 0 once the program has ended and must be empty
    // while a screen is still waiting or running.
    if (c.state == State::Ended) EXPECT_EQ(result.exitStatus, 0);
    else EXPECT_FALSE(result.exitStatus.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyDispatch,
    ::testing::Values(
        // Keys waiting at the first poll are taken before any ball drops.
        FlowCase{Language::English, "", State::Running, 0}, FlowCase{Language::English, "d", State::Diagram, 0},
        FlowCase{Language::English, "D", State::Diagram, 0}, FlowCase{Language::English, "xd", State::Diagram, 0},
        FlowCase{Language::English, "{Esc}", State::Ended, 0}, FlowCase{Language::English, "s", State::Paused, 0},
        FlowCase{Language::English, "S", State::Paused, 0},
        // The key that ends a pause acts once: diagram, end, or resume.
        FlowCase{Language::English, "Ss", State::Running, 0}, FlowCase{Language::English, "SD", State::Diagram, 0},
        FlowCase{Language::English, "S{Esc}", State::Ended, 0}, FlowCase{Language::English, "S{F1}", State::Running, 0},
        FlowCase{Language::English, "SS", State::Running, 0},
        // Keys of the other build and extended keys are ignored.
        FlowCase{Language::English, "hHtT{F1}{Up}p", State::Running, 0},
        FlowCase{Language::English, "{balls 3}x{balls 5}s", State::Paused, 5},
        FlowCase{Language::German, "h", State::Paused, 0}, FlowCase{Language::German, "H", State::Paused, 0},
        FlowCase{Language::German, "t", State::Diagram, 0}, FlowCase{Language::German, "T", State::Diagram, 0},
        FlowCase{Language::German, "ht", State::Diagram, 0}, FlowCase{Language::German, "hh", State::Running, 0},
        FlowCase{Language::German, "h{Esc}", State::Ended, 0}, FlowCase{Language::German, "sSdDw", State::Running, 0},
        FlowCase{Language::German, "{Esc}", State::Ended, 0},
        // Back from the diagram the counts go on.
        FlowCase{Language::English, "{balls 4}dp{balls 9}", State::Running, 9},
        FlowCase{Language::German, "{balls 4}tW{balls 9}T", State::Diagram, 9}));

// A minute of virtual time has room for 50 balls at 12 frames of 100 ms, so a total still at 3
// shows that the pause holds them. In the second run 5000 ms pass before x, a key the running
// board ignores, ends the pause.
TEST(ScreenFlow, APauseHoldsTheBallsUntilAKey) {
    const auto paused = runHeadless({.timeOfDay = 43200.0f, .keys = "50{Enter}{balls 3}S", .runMs = 60000});
    EXPECT_EQ(paused.state, State::Paused);
    EXPECT_EQ(paused.sim.ballsDropped, 3);
    const auto resumed = runHeadless({.timeOfDay = 43200.0f, .keys = "50{Enter}{balls 3}S{wait 5000}x{balls 5}"});
    EXPECT_EQ(resumed.state, State::Running);
    EXPECT_EQ(resumed.sim.ballsDropped, 5);
}

TEST(ScreenFlow, AKeyPressedWhileABallFallsWaitsUntilItHasLanded) {
    // 1.5 frames into the first ball: the ball lands, is counted, then the key acts.
    const auto result = runHeadless({.timeOfDay = 43200.0f, .keys = "50{Enter}{wait 150}d"});
    EXPECT_EQ(result.state, State::Diagram);
    EXPECT_EQ(result.sim.ballsDropped, 1);
    float landed = 0;
    // The bins are added up as well, because the total alone would not show that the ball reached
    // a bin before the diagram opened.
    for (float count : result.sim.binCounts) landed += count;
    EXPECT_EQ(landed, 1);
}

// An entry of -20 gives p = -0.2. A ball goes left only when its draw is not above p, so both
// balls pass all ten nails on the right and land in bin 10.
TEST(ScreenFlow, AnEntryOfZeroAsksAgainAndANegativeOneDoesNot) {
    const auto zero = runHeadless({.timeOfDay = 43200.0f, .keys = "0{Enter}"});
    EXPECT_EQ(zero.state, State::Prompt);
    const auto negative = runHeadless({.timeOfDay = 43200.0f, .keys = "-20{Enter}{balls 2}"});
    EXPECT_EQ(negative.state, State::Running);
    EXPECT_EQ(negative.sim.binCounts[10], 2);
}

TEST(ScreenFlow, EndingLeavesAClearedTextScreen) {
    // The program is ended from the running board, from a pause and from the diagram, since each
    // of them takes Esc at a different point.
    for (std::string keys : {"50{Enter}{balls 2}{Esc}", "50{Enter}s{Esc}", "50{Enter}d{Esc}"}) {
        const auto result = runHeadless({.timeOfDay = 43200.0f, .keys = keys});
        EXPECT_EQ(result.state, State::Ended) << keys;
        EXPECT_EQ(result.exitStatus, 0) << keys;
        EXPECT_TRUE(testing::rectIs(result.screen, 0, 0, screenWidthPx - 1, screenHeightPx - 1, 0)) << keys;
        for (int row = 1; row <= textRows; ++row)
            EXPECT_EQ(testing::textAt(result.text, row, 1, 80), std::string(80, ' ')) << keys;
    }
}

TEST(ScreenFlow, FramesLastOneTenthOrOneThirtiethOfASecond) {
    const auto english = runHeadless({.timeOfDay = 43200.0f, .keys = "50{Enter}{balls 10}"});
    const auto german = runHeadless({.language = Language::German, .timeOfDay = 43200.0f, .keys = "50{Enter}{balls 10}"});
    // Ten balls at twelve frames each make 120 frames in both builds; only the length of a frame
    // differs, giving 12 seconds against 4.
    EXPECT_EQ(english.frames, 120);
    EXPECT_EQ(german.frames, 120);
    // A frame of 100/3 ms has no exact binary value, so the summed times are compared with a small
    // tolerance.
    EXPECT_NEAR(english.virtualMs, 120 * 100.0, 1e-6);
    EXPECT_NEAR(german.virtualMs, 120 * 100.0 / 3, 1e-6);
}

}  // namespace
}  // namespace morvik
