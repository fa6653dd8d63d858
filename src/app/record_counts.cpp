/*
 * Copies the record's counts and works out both shares from the copy, so that counts taken earlier
 * can still be given their shares later.
 */
#include "app/record_counts.h"

#include "diagram/shares.h"

namespace morvik {

KeptCounts countsWithoutShares(const Program& program) {
    const SimulationState& sim = program.sim;
    // ballsDropped already includes a falling ball: with the eighth on its way it reads 8, while
    // ballsLanded still holds 7.
    return {.pLeft = sim.pLeft,
            .ballsLanded = program.ballFalling ? program.ballsLanded : sim.ballsDropped,
            .ballFalling = program.ballFalling,
            .binCounts = sim.binCounts};
}

KeptCounts withShares(KeptCounts counts, float rows) {
    counts.simulatedShare = simulatedShares(rows, counts.binCounts, counts.ballsLanded);
    counts.theoreticalShare = theoreticalShares(rows, counts.pLeft);
    return counts;
}

KeptCounts countsOfRecord(const Program& program) {
    return withShares(countsWithoutShares(program), program.sim.rows);
}

}  // namespace morvik
