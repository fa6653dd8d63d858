// Long runs: counts at the end of single precision, and many keys typed ahead.
#include <gtest/gtest.h>

#include <string>

#include "app/program_loop.h"
#include "frontends/runner/headless_run.h"
#include "platform/headless/headless_platform.h"
#include "lesson/key_script.h"
#include "lesson/key_script_player.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

TEST(LongRun, AThousandKeysTypedAheadAreTakenOnePerPassInOrder) {
    std::string keys = "50{Enter}";
    for (int i = 0; i < 997; ++i) keys += i % 2 ? "x" : "{F1}";
    keys += "SxD";  // pause, resume, diagram: only this order ends on the diagram
    const auto result = runHeadless({.timeOfDay = 43200.0f, .keys = keys});
    EXPECT_EQ(result.state, State::Diagram);
    EXPECT_EQ(result.sim.ballsDropped, 0);

    const auto swapped = runHeadless({.timeOfDay = 43200.0f, .keys = keys.substr(0, keys.size() - 3) + "SDx"});
    EXPECT_EQ(swapped.state, State::Diagram);
    EXPECT_EQ(swapped.sim.keyText, "x");  // taken by the diagram's key loop, not the board
}

// Every ball into bin 10 from just below 2^24, where adding one no longer
// changes a single-precision number; tests/long/ runs the same from zero.
TEST(LongRun, CountsStopAtTwoToThe24AndTheBoardGoesOn) {
    HeadlessPlatform platform({.script = playKeyScript("{balls 16777216}{wait 5000}s"), .timeOfDay = 43200.0f});
    Console console(platform, platform);
    Program program{.console = console, .language = languageTable(Language::English)};
    program.sim.pLeft = -0.01f;
    program.sim.ballsDropped = 16777216.0f - 5;
    program.sim.binCounts[10] = 16777216.0f - 5;
    EXPECT_THROW(runProgram(program), SessionOver);

    EXPECT_EQ(program.state, State::Paused);
    EXPECT_EQ(program.sim.ballsDropped, 16777216.0f);
    EXPECT_EQ(program.sim.binCounts[10], 16777216.0f);
    EXPECT_GT(platform.frames(), 5L * 12 + 40);  // balls kept falling after the counts stopped
    EXPECT_EQ(testing::textAt(console.text(), 19, 73, 80), "%1677721");
    EXPECT_EQ(testing::textAt(console.text(), 24, 21, 34), " 1.677722E+07 ");
}

}  // namespace
}  // namespace morvik
