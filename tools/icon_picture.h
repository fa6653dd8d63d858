#pragma once
// A square cut from the screen and scaled to an icon's size. Each icon pixel
// is the average of the screen area it covers, so a whole-number factor up
// repeats pixels, one down averages whole blocks, and no dot of the picture
// falls between two samples and vanishes.

#include <cstdint>
#include <vector>

#include "pc/screen.h"

namespace morvik {

// The colour indices of the `sizePx` square whose top left is (xPx, yPx),
// rows from the top; the square must lie on the screen.
std::vector<std::uint8_t> cutSquare(const Screen& screen, int xPx, int yPx, int sizePx);

// The square of `sourcePx` colour indices scaled to `targetPx`, as 0xRRGGBB.
std::vector<std::uint32_t> scaleSquare(const std::vector<std::uint8_t>& colours, int sourcePx,
                                       int targetPx);

}  // namespace morvik
