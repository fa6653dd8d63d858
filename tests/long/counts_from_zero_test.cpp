// The counts from zero to the end of single precision, ball by animated ball.
// Takes minutes: a suite of its own, labelled "long".
#include <gtest/gtest.h>

#include "frontends/runner/headless_run.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

// Every ball into bin 10 until its count and the total pass 2^24, where adding
// one no longer changes a single-precision number.
TEST(FromZero, CountsStopAtTwoToThe24AndTheBoardGoesOn) {
    const auto result = runHeadless({.timeOfDay = 43200.0f, .keys = "-1{Enter}{balls 16777216}{wait 5000}s"});
    EXPECT_EQ(result.state, State::Paused);
    EXPECT_EQ(result.sim.ballsDropped, 16777216.0f);
    EXPECT_EQ(result.sim.binCounts[10], 16777216.0f);
    EXPECT_GT(result.frames, 16777216L * 12);  // balls kept falling after the counts stopped
    EXPECT_EQ(testing::textAt(result.text, 19, 73, 80), "%1677721");
    EXPECT_EQ(testing::textAt(result.text, 24, 21, 34), " 1.677722E+07 ");
}

}  // namespace
}  // namespace morvik
