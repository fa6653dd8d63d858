#include "screen/font.h"

namespace morvik {

// Defined by the file that the build generates from the console fonts.
extern const std::array<Glyph, 256> fontGlyphs;

const Glyph& glyphOf(std::uint8_t code) { return fontGlyphs[code]; }

}  // namespace morvik
