#pragma once
// A line of text that the window lays over what it shows, such as the word
// that a save has been written: white 8 x 14 glyphs on a black box at the
// bottom of the window, over the picture's lower edge or in the bar below
// it. It is never drawn into the program's screen.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_geometry.h"

namespace morvik {

inline constexpr int noteGlyphWidthPx = 8;
inline constexpr int noteGlyphHeightPx = 14;

// The glyphs of code page 437, 14 rows each from the top, the leftmost pixel
// in the top bit.
using NoteFont = std::array<std::array<std::uint8_t, noteGlyphHeightPx>, 256>;

struct NoteLayout {
    PixelRect box;     // black, in window pixels; empty for no note
    int scale = 1;     // each glyph pixel is scale x scale window pixels
    std::string text;  // code page 437, cut to what fits
};

// Where the note goes in a window of this size with this picture: as large
// as the picture allows (a whole multiple of the glyphs), never wider than
// the window, centred at its bottom.
NoteLayout layoutNote(std::string_view cp437Text, int windowWidthPx, int windowHeightPx,
                      const PixelRect& picture);

// The white rectangles of the glyphs, row by row, in window pixels.
std::vector<PixelRect> noteGlyphRects(const NoteLayout& layout, const NoteFont& font);

}  // namespace morvik
