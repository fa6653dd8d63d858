#include "app/record_counts.h"

#include <cmath>
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "app/program_loop.h"
#include "frontends/runner/headless_run.h"
#include "platform/headless/headless_platform.h"
#include "lesson/key_script.h"
#include "lesson/key_script_player.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::textAt;

// The scripted keyboard, and the run closed from outside after so many
// frames, as a window is closed: wherever the ball then stands.
class ClosedAfterFrames final : public HeadlessPlatform {
public:
    ClosedAfterFrames(const std::string& keys, long frames)
        : HeadlessPlatform({.script = playKeyScript(keys), .runMs = 1e9, .timeOfDay = 100.0f}),
          framesLeft_(frames) {}
    void waitFrame(double periodMs, KeyQueue& keys) override {
        if (framesLeft_-- == 0) throw SessionOver{};
        HeadlessPlatform::waitFrame(periodMs, keys);
    }

private:
    long framesLeft_;
};

struct StoppedRun {
    ClosedAfterFrames platform;
    Console console{platform, platform};
    Program program{.console = console, .language = languageTable(Language::English)};

    StoppedRun(const std::string& keys, long frames = -1) : platform(keys, frames) {
        try {
            runProgram(program);
        } catch (const SessionOver&) {
        }
    }
};

// On the board the record still holds the shares of the last diagram, or
// none; the kept counts have the shares the diagram would draw now.
TEST(CountsOfRecord, SharesAsTheDiagramWouldShowThemNow) {
    const StoppedRun board("30{Enter}{balls 9}d{balls 9}P{balls 20}s");
    const HeadlessResult diagram =
        runHeadless({.timeOfDay = 100.0f, .keys = "30{Enter}{balls 9}d{balls 9}P{balls 20}d"});
    ASSERT_EQ(board.program.sim.ballsDropped, 20);
    ASSERT_NE(board.program.sim.simulatedShare, diagram.sim.simulatedShare) << "the record holds old shares";

    const KeptCounts counts = countsOfRecord(board.program);
    EXPECT_EQ(counts.pLeft, 0.3f);
    EXPECT_EQ(counts.ballsLanded, 20);
    EXPECT_FALSE(counts.ballFalling);
    EXPECT_EQ(counts.binCounts, board.program.sim.binCounts);
    EXPECT_EQ(counts.simulatedShare, diagram.sim.simulatedShare);
    EXPECT_EQ(counts.theoreticalShare, diagram.sim.theoreticalShare);
}

// Kept at any frame of a fall, the counts say what the screen beside them
// shows: the landed balls, their shares adding up to one, and the ball on
// its way named apart.
TEST(CountsOfRecord, ABallOnItsWayIsNotYetCounted) {
    int falling = 0;
    for (long frames = 1; frames <= 40; ++frames) {
        const StoppedRun run("50{Enter}", frames);
        SCOPED_TRACE("closed after " + std::to_string(frames) + " frames");
        const KeptCounts counts = countsOfRecord(run.program);
        const float binTotal = std::accumulate(counts.binCounts.begin(), counts.binCounts.end(), 0.0f);
        EXPECT_EQ(counts.ballsLanded, binTotal);
        EXPECT_EQ(counts.ballsLanded + (counts.ballFalling ? 1 : 0), run.program.sim.ballsDropped);
        EXPECT_EQ(textAt(run.console.text(), 24, 22, 23), std::to_string(int(counts.ballsLanded)) +
                                                             (counts.ballsLanded < 10 ? " " : ""));
        if (counts.ballsLanded > 0) {
            double shares = 0;
            for (const float share : counts.simulatedShare) shares += share;
            EXPECT_NEAR(shares, 1.0, 1e-6);
        }
        falling += counts.ballFalling;
    }
    EXPECT_GT(falling, 30) << "most frames are within a drop";
}

}  // namespace
}  // namespace morvik
