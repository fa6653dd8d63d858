#include "app/record_counts.h"

#include "diagram/shares.h"

namespace morvik {

SnapshotCounts countsOfRecord(const SimulationState& sim) {
    return {.pLeft = sim.pLeft,
            .ballsDropped = sim.ballsDropped,
            .binCounts = sim.binCounts,
            .simulatedShare = simulatedShares(sim.rows, sim.binCounts, sim.ballsDropped),
            .theoreticalShare = theoreticalShares(sim.rows, sim.pLeft)};
}

}  // namespace morvik
