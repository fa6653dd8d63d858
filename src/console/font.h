#pragma once
// The 8 x 14 glyphs of code page 437, embedded when the program is built.

#include <array>
#include <cstdint>

namespace morvik {

// One 8 x 14 glyph: 14 rows from the top, the leftmost pixel in the top bit.
using Glyph = std::array<std::uint8_t, 14>;

// Defined by the file that the build generates from the console fonts.
extern const std::array<Glyph, 256> fontGlyphs;

inline const Glyph& glyphOf(std::uint8_t code) { return fontGlyphs[code]; }

}  // namespace morvik
