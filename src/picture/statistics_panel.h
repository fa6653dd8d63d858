#pragma once
// The statistics of a run as the window shows them beside the picture: a
// few lines of code page 437 text in columns, white 8 x 14 glyphs on black,
// in the bar right of the 4:3 picture (or below it), never over the picture
// and never in the program's screen.

#include <string>
#include <vector>

#include "picture/picture_geometry.h"
#include "picture/text_note.h"

namespace morvik {

struct PanelLayout {
    PixelRect box;  // black, in window pixels; empty where no bar has room
    int scale = 1;  // each glyph pixel is scale x scale window pixels
    std::vector<std::string> lines;
};

// Rows of cells in code page 437 as lines: the first column to the left, the
// others to the right, two blanks apart.
std::vector<std::string> panelLines(const std::vector<std::vector<std::string>>& cells);

// The panel in the bar that holds it largest, its glyphs no larger than
// those of the picture's own text; empty where neither bar holds it.
PanelLayout layoutPanel(std::vector<std::string> lines, int windowWidthPx, int windowHeightPx,
                        const PixelRect& picture);

// The width a window needs beside its picture for the panel at scale 1.
int panelWidthPx(const std::vector<std::string>& lines);

// The white rectangles of the glyphs, in window pixels.
std::vector<PixelRect> panelGlyphRects(const PanelLayout& layout, const NoteFont& font);

}  // namespace morvik
