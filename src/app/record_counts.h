#pragma once
// What a front end hands down for the counts file that F12 or a page's
// button keeps.

#include "keep/kept_files.h"
#include "state/program_record.h"

namespace morvik {

// The counts as the screen shows them: the balls that have landed, a ball on
// its way named as such, and both shares of the landed balls worked out
// afresh as the diagram works them out (the record holds them only from its
// last visit, and the diagram is never shown while a ball falls).
KeptCounts countsOfRecord(const Program& program);

// The same without the shares, cheap enough to take at every frame shown.
KeptCounts countsWithoutShares(const Program& program);
// The shares of such counts added, for a board of `rows` rows.
KeptCounts withShares(KeptCounts counts, float rows);

}  // namespace morvik
