#include "app/record_counts.h"

#include <gtest/gtest.h>

#include "frontends/runner/headless_run.h"

namespace morvik {
namespace {

// On the board the record still holds the shares of the last diagram, or
// none; the kept counts have the shares the diagram would draw now.
TEST(CountsOfRecord, SharesAsTheDiagramWouldShowThemNow) {
    const HeadlessResult board = runHeadless({.timeOfDay = 100.0f, .keys = "30{Enter}{balls 9}d{balls 9}P{balls 20}"});
    const HeadlessResult diagram =
        runHeadless({.timeOfDay = 100.0f, .keys = "30{Enter}{balls 9}d{balls 9}P{balls 20}d"});
    ASSERT_EQ(board.sim.ballsDropped, 20);
    ASSERT_NE(board.sim.simulatedShare, diagram.sim.simulatedShare) << "the record holds old shares";

    const SnapshotCounts counts = countsOfRecord(board.sim);
    EXPECT_EQ(counts.pLeft, 0.3f);
    EXPECT_EQ(counts.ballsDropped, 20);
    EXPECT_EQ(counts.binCounts, board.sim.binCounts);
    EXPECT_EQ(counts.simulatedShare, diagram.sim.simulatedShare);
    EXPECT_EQ(counts.theoreticalShare, diagram.sim.theoreticalShare);
}

}  // namespace
}  // namespace morvik
