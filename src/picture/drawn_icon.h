#pragma once
// The program's icon, drawn for the size it is shown at: a triangle of
// yellow nails, a red ball on its way down, and below them a row of yellow
// bins holding a bell of red balls, on black. Small sizes get fewer nails and
// bins, so that each stays a dot of its own even at 16 pixels.

#include <cstdint>
#include <vector>

namespace morvik {

// The sizes the desktop and the page ask for.
inline constexpr int iconSizesPx[] = {16, 24, 32, 48, 64, 128, 256};

// sizePx * sizePx colour indices of the standard palette, rows from the top.
// Throws std::invalid_argument below 16 pixels.
std::vector<std::uint8_t> drawIcon(int sizePx);

// The same as 0xRRGGBB pixels.
std::vector<std::uint32_t> iconRgb(const std::vector<std::uint8_t>& colours);

}  // namespace morvik
