#pragma once
// What a front end hands down for the counts file that F12 or a page's
// button keeps.

#include "keep/snapshot.h"
#include "state/program_record.h"

namespace morvik {

// The counts as they stand, with both shares worked out afresh as the
// diagram works them out: the record holds them only from its last visit.
SnapshotCounts countsOfRecord(const SimulationState& sim);

}  // namespace morvik
