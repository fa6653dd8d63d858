/*
 * Checks a one-line note in two stages: the layout picks scale, box and the characters that fit,
 * then the glyph step turns that layout and a font into lit rectangles. The second test fills in
 * its layout by hand, so it does not depend on the first stage.
 */
#include "picture/text_note.h"

#include <gtest/gtest.h>

#include <string>

#include "picture/picture_geometry.h"

namespace morvik {
namespace {

TEST(TextNote, StandsAtTheBottomCentreAsLargeAsThePictureAllows) {
    struct Case {
        const char* name;
        std::string text;
        int windowWidthPx;
        int windowHeightPx;
        int scale;
        PixelRect box;
        std::size_t characters;
    };
    // The box is (8 * characters + 8) by 22, times the scale. At twice the size 130 characters
    // need 2096 of 1920 pixels, so the scale drops to 1. In 640 pixels 79 characters fit exactly:
    // 79 * 8 + 8.
    const Case cases[] = {
        // 11 characters of 8 px and 4 px around them at scale 1: 96 x 22.
        {"a window of 864 lines", "saved a.png", 1152, 864, 1, {528, 842, 96, 22}, 11},
        {"full HD full screen: twice the size", "saved a.png", 1920, 1080, 2, {864, 1036, 192, 44}, 11},
        {"4K: three times", "saved", 3840, 2160, 3, {1848, 2094, 144, 66}, 5},
        {"too wide at twice: once", std::string(130, 'x'), 1920, 1080, 1, {436, 1058, 1048, 22}, 130},
        {"too wide at once: cut", std::string(100, 'x'), 640, 480, 1, {0, 458, 640, 22}, 79},
        {"nothing to say", "", 1152, 864, 1, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NoteLayout layout =
            layoutNote(c.text, c.windowWidthPx, c.windowHeightPx,
                       pictureGeometry(c.windowWidthPx, c.windowHeightPx).picture);
        EXPECT_EQ(layout.box, c.box);
        EXPECT_EQ(layout.text.size(), c.characters);
        // An empty text has an empty box at the origin, so its scale is left open and its bottom
        // edge is not the window's.
        if (!c.text.empty()) {
            EXPECT_EQ(layout.scale, c.scale);
        }
        EXPECT_LE(layout.box.xPx + layout.box.widthPx, c.windowWidthPx);
        EXPECT_EQ(c.text.empty() ? 0 : layout.box.yPx + layout.box.heightPx,
                  c.text.empty() ? 0 : c.windowHeightPx);
    }
}

// A glyph of a bar of three pixels in its top row and one pixel in its last:
// one rectangle for each run, scaled, inside the box's padding.
TEST(TextNote, LightsTheGlyphsRunsAtTheirScale) {
    NoteFont font{};
    // The highest bit is the leftmost pixel: this run starts at column 1 and is 3 wide, so at
    // scale 2 it lies 2 pixels in and is 6 wide.
    font['A'][0] = 0b01110000;
    font['A'][13] = 0b00000001;
    NoteLayout layout;
    layout.box = {100, 200, 2 * 8 * 2 + 16, 14 * 2 + 16};
    layout.scale = 2;
    layout.text = "AA";
    const std::vector<PixelRect> rects = noteGlyphRects(layout, font);
    // The order counts too: a row is finished across both glyphs before the next one. 108 and 208
    // are the box's corner plus 4 * 2 of padding, and row 13 lies 26 further down.
    const std::vector<PixelRect> expected = {
        {108 + 2, 208, 6, 2}, {108 + 16 + 2, 208, 6, 2},
        {108 + 14, 208 + 26, 2, 2}, {108 + 16 + 14, 208 + 26, 2, 2},
    };
    EXPECT_EQ(rects, expected);
}

}  // namespace
}  // namespace morvik
