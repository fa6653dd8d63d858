#include "platform/frame_pacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvik {
namespace {

constexpr double periodMs = 100;

struct PacingCase {
    std::string name;
    std::optional<double> previousDeadlineMs;
    double nowMs;
    double deadlineMs;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class FramePacingRule : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacingRule, GivesTheDeadline) {
    const PacingCase& c = GetParam();
    EXPECT_DOUBLE_EQ(nextFrameDeadlineMs(c.previousDeadlineMs, c.nowMs, periodMs), c.deadlineMs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacingRule,
    ::testing::Values(
        PacingCase{"FirstFrameLastsAPeriodFromNow", std::nullopt, 5000, 5100},
        PacingCase{"OnTimeMovesOnByAPeriod", 1000, 1000.3, 1100},
        PacingCase{"EarlyMovesOnByAPeriod", 1000, 990, 1100},
        PacingCase{"AtTheToleranceStillOnTime", 1000, 1000 + frameOnTimeToleranceMs, 1100},
        // Late by less than a period, by one and a half and by many: afresh.
        PacingCase{"LateByAFewMsStartsAfresh", 1000, 1003, 1103},
        PacingCase{"LateByHalfAPeriodStartsAfresh", 1000, 1050, 1150},
        PacingCase{"LateByOneAndAHalfPeriodsStartsAfresh", 1000, 1150, 1250},
        PacingCase{"LateByManyPeriodsStartsAfresh", 1000, 6000, 6100},
        PacingCase{"AfterAStopStartsAfreshEvenOnTime", std::nullopt, 1000, 1100}),
    [](const auto& info) { return info.param.name; });

// Frames asked for at each deadline, with a stop or a late frame between: every
// frame ends one period after it was asked for.
TEST(FramePacer, EveryFrameLastsOnePeriodWhateverCameBefore) {
    FramePacer pacer;
    double nowMs = 0;
    std::vector<double> lengthsMs;
    const auto frame = [&] {
        const double deadlineMs = pacer.deadlineMs(nowMs, periodMs);
        lengthsMs.push_back(deadlineMs - nowMs);
        nowMs = deadlineMs;
    };
    for (const double stopMs : {0.0, 50.0, 150.0, 500.0}) {
        for (int i = 0; i < 12; ++i) frame();
        pacer.stop();
        nowMs += stopMs;
    }
    nowMs += 40;  // late without a key wait
    frame();
    frame();
    ASSERT_EQ(lengthsMs.size(), 50u);
    for (std::size_t i = 0; i < lengthsMs.size(); ++i)
        EXPECT_DOUBLE_EQ(lengthsMs[i], periodMs) << "frame " << i;
}

// Frames asked for a little after each deadline keep their place on the
// period grid instead of drifting.
TEST(FramePacer, FramesOnTimeDoNotDrift) {
    FramePacer pacer;
    double deadlineMs = pacer.deadlineMs(0, periodMs);
    for (int i = 0; i < 1000; ++i) deadlineMs = pacer.deadlineMs(deadlineMs + 0.5, periodMs);
    EXPECT_DOUBLE_EQ(deadlineMs, 1001 * periodMs);
}

}  // namespace
}  // namespace morvik
