#include "app/record_counts.h"

#include "diagram/shares.h"

namespace morvik {

SnapshotCounts countsOfRecord(const Program& program) {
    const SimulationState& sim = program.sim;
    const float landed = program.ballFalling ? program.ballsLanded : sim.ballsDropped;
    return {.pLeft = sim.pLeft,
            .ballsLanded = landed,
            .ballFalling = program.ballFalling,
            .binCounts = sim.binCounts,
            .simulatedShare = simulatedShares(sim.rows, sim.binCounts, landed),
            .theoreticalShare = theoreticalShares(sim.rows, sim.pLeft)};
}

}  // namespace morvik
