#include "picture/text_note.h"

#include <algorithm>

#include "pc/screen.h"

namespace morvik {
namespace {

// The glyphs grow by one step for each further 700 lines of picture, so that
// the note stays in the bottom text row of the board in a window and can be
// read from afar on a projector.
int largestScale(const PixelRect& picture) {
    return std::max(1, (picture.heightPx + screenHeightPx) / (2 * screenHeightPx));
}

int paddingPx(int scale) { return 4 * scale; }

int boxWidthPx(std::size_t characters, int scale) {
    return static_cast<int>(characters) * noteGlyphWidthPx * scale + 2 * paddingPx(scale);
}

}  // namespace

NoteLayout layoutNote(std::string_view cp437Text, int windowWidthPx, int windowHeightPx,
                      const PixelRect& picture) {
    NoteLayout layout;
    if (cp437Text.empty() || windowWidthPx <= 0 || windowHeightPx <= 0) return layout;
    int scale = largestScale(picture);
    while (scale > 1 && boxWidthPx(cp437Text.size(), scale) > windowWidthPx) --scale;
    const int roomPx = windowWidthPx - 2 * paddingPx(scale);
    const auto fitting = static_cast<std::size_t>(std::max(0, roomPx / (noteGlyphWidthPx * scale)));
    layout.text = std::string(cp437Text.substr(0, fitting));
    layout.scale = scale;
    const int widthPx = std::min(windowWidthPx, boxWidthPx(layout.text.size(), scale));
    const int heightPx = std::min(windowHeightPx, noteGlyphHeightPx * scale + 2 * paddingPx(scale));
    layout.box = {(windowWidthPx - widthPx) / 2, windowHeightPx - heightPx, widthPx, heightPx};
    return layout;
}

std::vector<PixelRect> noteGlyphRects(const NoteLayout& layout, const NoteFont& font) {
    std::vector<PixelRect> rects;
    const int scale = layout.scale;
    const int leftPx = layout.box.xPx + paddingPx(scale);
    const int topPx = layout.box.yPx + paddingPx(scale);
    const int columns = static_cast<int>(layout.text.size()) * noteGlyphWidthPx;
    const auto lit = [&](int row, int column) {
        const auto code = static_cast<std::uint8_t>(layout.text[column / noteGlyphWidthPx]);
        return (font[code][row] & (0x80 >> (column % noteGlyphWidthPx))) != 0;
    };
    // One rectangle for each run of lit pixels along a glyph row.
    for (int row = 0; row < noteGlyphHeightPx; ++row) {
        for (int column = 0; column < columns;) {
            if (!lit(row, column)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && lit(row, column)) ++column;
            const PixelRect run{leftPx + first * scale, topPx + row * scale, (column - first) * scale, scale};
            if (run.yPx + run.heightPx <= layout.box.yPx + layout.box.heightPx) rects.push_back(run);
        }
    }
    return rects;
}

}  // namespace morvik
