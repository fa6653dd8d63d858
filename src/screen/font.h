#pragma once
// The 8 x 14 glyphs of code page 437, embedded when the program is built.

#include <array>
#include <cstdint>

namespace morvik {

// One 8 x 14 glyph: 14 rows from the top, the leftmost pixel in the top bit.
using Glyph = std::array<std::uint8_t, 14>;
const Glyph& glyphOf(std::uint8_t code);

}  // namespace morvik
