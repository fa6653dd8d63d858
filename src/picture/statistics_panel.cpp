/*
 * Arranges rows of cells as text lines, places them in the bar right of or below the picture, and
 * turns them into glyph rectangles. The layout step tries falling scales in both bars and stores
 * box, scale and lines together; the glyph step needs just that result and the font. The fit test
 * and the box share one size calculation, so a scale that fits gives a box that fits.
 */
#include "picture/statistics_panel.h"

#include <algorithm>

#include "pc/screen.h"

namespace morvik {
namespace {

int paddingPx(int scale) { return 4 * scale; }

int widestLine(const std::vector<std::string>& lines) {
    std::size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, line.size());
    return static_cast<int>(widest);
}

struct Size {
    int widthPx;
    int heightPx;
};

// Padding grows with the glyphs: two lines, the longer of 20 characters, take 168 x 36 pixels at
// scale 1 and 336 x 72 at scale 2.
Size panelSize(const std::vector<std::string>& lines, int scale) {
    return {widestLine(lines) * noteGlyphWidthPx * scale + 2 * paddingPx(scale),
            static_cast<int>(lines.size()) * noteGlyphHeightPx * scale + 2 * paddingPx(scale)};
}

// The largest scale, up to `largest`, at which the panel fits a bar; 0 for none.
int fittingScale(const std::vector<std::string>& lines, const PixelRect& bar, int largest) {
    for (int scale = largest; scale >= 1; --scale) {
        const Size size = panelSize(lines, scale);
        // A bar of zero or negative size, as where the picture reaches the window's edge, fails at
        // each scale.
        if (size.widthPx <= bar.widthPx && size.heightPx <= bar.heightPx) return scale;
    }
    return 0;
}

}  // namespace

std::vector<std::string> panelLines(const std::vector<std::vector<std::string>>& cells) {
    std::vector<std::size_t> widths;
    for (const auto& row : cells) {
        // The count never shrinks, so a short row keeps the widths of columns it lacks.
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    std::vector<std::string> lines;
    for (const auto& row : cells) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - row[c].size(), ' ');
            line += c == 0 ? row[c] + pad : "  " + pad + row[c];
        }
        lines.push_back(line);
    }
    return lines;
}

int panelWidthPx(const std::vector<std::string>& lines) { return panelSize(lines, 1).widthPx; }

// The top scale is the picture's height over 350, rounded to nearest: 525 lines give 2, 524 give
// 1.
PanelLayout layoutPanel(std::vector<std::string> lines, int windowWidthPx, int windowHeightPx,
                        const PixelRect& picture) {
    PanelLayout layout;
    if (lines.empty() || picture.heightPx <= 0) return layout;
    // The picture's own text: 14 lines of its 350 are a text row.
    const int largest = std::max(1, (picture.heightPx + screenHeightPx / 2) / screenHeightPx);
    const int rightX = picture.xPx + picture.widthPx;
    const PixelRect rightBar{rightX, 0, windowWidthPx - rightX, windowHeightPx};
    const int belowY = picture.yPx + picture.heightPx;
    const PixelRect barBelow{0, belowY, windowWidthPx, windowHeightPx - belowY};
    const int rightScale = fittingScale(lines, rightBar, largest);
    const int belowScale = fittingScale(lines, barBelow, largest);
    const int scale = std::max(rightScale, belowScale);
    if (scale == 0) return layout;
    const Size size = panelSize(lines, scale);
    // A tie goes to the right bar; the panel moves below just for a strictly larger scale.
    if (rightScale >= belowScale)
        layout.box = {rightBar.xPx + (rightBar.widthPx - size.widthPx) / 2, (windowHeightPx - size.heightPx) / 2,
                      size.widthPx, size.heightPx};
    else
        layout.box = {(windowWidthPx - size.widthPx) / 2, barBelow.yPx + (barBelow.heightPx - size.heightPx) / 2,
                      size.widthPx, size.heightPx};
    layout.scale = scale;
    layout.lines = std::move(lines);
    return layout;
}

std::vector<PixelRect> panelGlyphRects(const PanelLayout& layout, const NoteFont& font) {
    std::vector<PixelRect> rects;
    // Neighbouring line boxes overlap by both paddings. noteGlyphRects adds the top padding
    // itself, so a step of one glyph height matches the height panelSize counted.
    const int lineHeightPx = noteGlyphHeightPx * layout.scale;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // One note a line, its box as high as the line and its padding.
        const NoteLayout line{.box = {layout.box.xPx, layout.box.yPx + static_cast<int>(i) * lineHeightPx,
                                      layout.box.widthPx, lineHeightPx + 2 * paddingPx(layout.scale)},
                              .scale = layout.scale,
                              .text = layout.lines[i]};
        const auto glyphs = noteGlyphRects(line, font);
        rects.insert(rects.end(), glyphs.begin(), glyphs.end());
    }
    return rects;
}

}  // namespace morvik
