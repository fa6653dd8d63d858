#pragma once
// Where the board's parts stand, for the board and the ball that falls on it.

#include "console/console.h"

namespace morvik {

// The count of bin k stands on text row 19 from this column on.
inline constexpr int binCountRow = 19;
constexpr int binCountColumn(int bin) { return 7 * bin + 3; }

// The ball total follows its label on row 24.
inline constexpr int ballsTotalRow = 24;
inline constexpr int ballsLabelColumn = 5;
inline constexpr int ballsTotalColumn = 21;

// The ball is captured at the top of the board, and a black block of the same
// size from an empty spot beside it; the falling ball starts at the corner of
// its block.
inline constexpr Point ballBlockCorner{310, 28};
inline constexpr Point ballBlockOpposite{330, 42};
inline constexpr Point backgroundBlockCorner{340, 28};
inline constexpr Point backgroundBlockOpposite{360, 42};

}  // namespace morvik
