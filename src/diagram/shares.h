#pragma once
// The two share tables of the diagram and the height of the bar that shows a
// share. Every value is stored in single precision; the steps of one formula
// are carried in double.

#include <optional>

#include "state/bins.h"

namespace morvik {

using ShareTable = BinTable;

// Binomial probability of a left passes in `rows` rows, a = 0 ... rows. Worked
// out by the recurrence from (1 - pLeft)^rows, which gives C(10, a) / 1024
// exactly for pLeft = 0.5. When that power is stored as 0 (pLeft at 1 or just
// below) the recurrence knows nothing of the balls any more, so every share is
// then taken from the definition C(rows, a) p^a (1 - p)^(rows - a) instead.
ShareTable theoreticalShares(float rows, float pLeft);

// Share of the balls dropped that made a left passes; the bins count right
// passes, so that is binCounts[rows - a] / ballsDropped. Not a number for
// every a while no ball has been dropped.
ShareTable simulatedShares(float rows, const ShareTable& binCounts, float ballsDropped);

// World height of the bar of a share: 100 * share. None for a share that is
// not a number. A height beyond the diagram (infinite ones too) is held just
// past its edge, so the bar is cut at the screen edge whatever its size.
std::optional<float> barHeight(float share);

}  // namespace morvik
