#include "picture/picture_scaler.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <array>

namespace morvik {
namespace {

struct PictureSize {
    int widthPx;
    int heightPx;
    int nearestScaleX;
    int nearestScaleY;
};

// The picture sizes of a 933 x 700, 1400 x 1050, 1866 x 1400 and 800 x 600
// window and of one smaller than the screen.
const PictureSize fractionalSizes[] = {
    {933, 700, 1, 2}, {1400, 1050, 2, 3}, {1866, 1400, 2, 4}, {800, 600, 1, 1}, {267, 200, 1, 1},
};

struct Picture {
    int widthPx;
    int heightPx;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int xPx, int yPx) const { return pixels[yPx * widthPx + xPx]; }
};

constexpr std::uint32_t untouched = 0xDEADBEEF;

PictureScaler scalerFor(const PictureSize& size) {
    return PictureScaler(size.widthPx, size.heightPx, size.nearestScaleX, size.nearestScaleY);
}

Picture blankPicture(const PictureScaler& scaler) {
    return {scaler.widthPx(), scaler.heightPx(),
            std::vector<std::uint32_t>(std::size_t(scaler.widthPx()) * scaler.heightPx(), untouched)};
}

void renderArea(const PictureScaler& scaler, const Screen& screen, const PixelRect& area,
                Picture& picture) {
    scaler.render(screen, area, PixelPacking{},
                  picture.pixels.data() + area.yPx * picture.widthPx + area.xPx, picture.widthPx);
}

Picture renderWhole(const PictureScaler& scaler, const Screen& screen) {
    Picture picture = blankPicture(scaler);
    renderArea(scaler, screen, {0, 0, scaler.widthPx(), scaler.heightPx()}, picture);
    return picture;
}

Screen randomScreen(unsigned seed) {
    std::mt19937 random(seed);
    Screen screen;
    for (int y = 0; y < screenHeightPx; ++y) {
        for (int x = 0; x < screenWidthPx; ++x) screen.set(x, y, random() % 16);
    }
    return screen;
}

int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift : {0, 8, 16}) {
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return largest;
}

TEST(PictureScaler, WholeMultiplesShowEachScreenPixelAsASharpBlock) {
    const PictureSize sizes[] = {
        {640, 350, 1, 1}, {1280, 700, 2, 2}, {1920, 1050, 3, 3}, {1280, 1050, 2, 3}};
    const Screen screen = randomScreen(1);
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.widthPx << " x " << size.heightPx);
        const Picture picture = renderWhole(scalerFor(size), screen);
        for (int y = 0; y < size.heightPx; ++y) {
            for (int x = 0; x < size.widthPx; ++x) {
                const std::uint8_t colour =
                    screen.at(x / size.nearestScaleX, y / size.nearestScaleY);
                ASSERT_EQ(picture.at(x, y), standardPalette[colour]) << x << ", " << y;
            }
        }
    }
}

// 700 lines are each screen line twice: no line is blended into the next.
TEST(PictureScaler, DefaultWindowKeepsEveryLineSharp) {
    Screen stripes;
    for (int y = 0; y < screenHeightPx; ++y) {
        for (int x = 0; x < screenWidthPx; ++x) stripes.set(x, y, (y * 7) % 16);
    }
    const Picture picture = renderWhole(PictureScaler(933, 700, 1, 2), stripes);
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 933; ++x) {
            ASSERT_EQ(picture.at(x, y), standardPalette[(y / 2 * 7) % 16]) << x << ", " << y;
        }
    }
}

// Weights that do not add up to the whole, or channels that spill into each
// other, would show as a darker or tinted seam between screen pixels.
TEST(PictureScaler, OneColourScreenStaysThatColourEverywhere) {
    for (const std::uint8_t colour : {15, 14, 1}) {
        Screen screen;
        screen.fill(colour);
        for (const auto& size : fractionalSizes) {
            SCOPED_TRACE(testing::Message() << size.widthPx << " x " << size.heightPx);
            const Picture picture = renderWhole(scalerFor(size), screen);
            for (const std::uint32_t pixel : picture.pixels) {
                ASSERT_EQ(pixel, standardPalette[colour]);
            }
        }
    }
}

// The picture's edges meet the screen's edges: turned upside down and left to
// right, the screen gives the same picture turned the same way. A mapping off
// by half a pixel would not.
TEST(PictureScaler, TurnedScreenGivesTurnedPicture) {
    const Screen screen = randomScreen(2);
    Screen turned;
    for (int y = 0; y < screenHeightPx; ++y) {
        for (int x = 0; x < screenWidthPx; ++x) {
            turned.set(screenWidthPx - 1 - x, screenHeightPx - 1 - y, screen.at(x, y));
        }
    }
    for (const auto& size : fractionalSizes) {
        SCOPED_TRACE(testing::Message() << size.widthPx << " x " << size.heightPx);
        const PictureScaler scaler = scalerFor(size);
        const Picture picture = renderWhole(scaler, screen);
        const Picture turnedPicture = renderWhole(scaler, turned);
        if (size.widthPx >= screenWidthPx && size.heightPx >= screenHeightPx) {
            EXPECT_EQ(picture.at(0, 0), standardPalette[screen.at(0, 0)]) << "corner blended";
        }
        for (int y = 0; y < size.heightPx; ++y) {
            for (int x = 0; x < size.widthPx; ++x) {
                const std::uint32_t other =
                    turnedPicture.at(size.widthPx - 1 - x, size.heightPx - 1 - y);
                // Rounding may differ by a step where a weight falls on a half.
                ASSERT_LE(largestChannelDifference(picture.at(x, y), other), 2) << x << ", " << y;
            }
        }
    }
}

// Past twice the screen's width only the remaining factor below 2 is smoothed:
// a one-pixel white line keeps a column of full white, and each of its edges
// blends into at most two picture columns.
TEST(PictureScaler, SmoothsOnlyTheFractionBeyondTheWholeMultiple) {
    Screen lines;
    for (int y = 0; y < screenHeightPx; ++y) {
        for (int x = 0; x < screenWidthPx; x += 8) lines.set(x, y, 15);
    }
    for (const PictureSize& size : {PictureSize{1400, 1050, 2, 3}, PictureSize{1866, 1400, 2, 4}}) {
        SCOPED_TRACE(testing::Message() << size.widthPx << " x " << size.heightPx);
        const Picture picture = renderWhole(scalerFor(size), lines);
        int whiteRuns = 0;
        int blendedRunPx = 0;
        for (int x = 0; x < size.widthPx; ++x) {
            const std::uint32_t pixel = picture.at(x, size.heightPx / 2);
            const bool white = pixel == 0xFFFFFF;
            if (white && (x == 0 || picture.at(x - 1, size.heightPx / 2) != 0xFFFFFF)) ++whiteRuns;
            blendedRunPx = (white || pixel == 0) ? 0 : blendedRunPx + 1;
            ASSERT_LE(blendedRunPx, 2) << "at picture column " << x;
        }
        EXPECT_EQ(whiteRuns, screenWidthPx / 8);
    }
}

TEST(PictureScaler, PacksChannelsWhereThePixelFormatWantsThem) {
    Screen screen;
    screen.fill(12);  // 0xFF5555
    const PictureScaler scaler(640, 350, 1, 1);
    const PixelPacking blueFirst{.redShift = 0, .greenShift = 8, .blueShift = 16,
                                 .fixedBits = 0xFF000000};
    std::uint32_t pixel = 0;
    scaler.render(screen, {5, 5, 1, 1}, blueFirst, &pixel, 1);
    EXPECT_EQ(pixel, 0xFF5555FFu);
}

// The projector palette changes the prompt's magenta and the simulated light
// blue alone, each to a colour far brighter on black than before.
TEST(PictureScaler, TheProjectorPaletteBrightensMagentaAndLightBlueAlone) {
    Screen screen;
    for (int colour = 0; colour < 16; ++colour) screen.set(colour, 0, static_cast<std::uint8_t>(colour));
    PictureScaler scaler(640, 350, 1, 1);
    scaler.usePalette(projectorPalette);
    std::array<std::uint32_t, 16> shown{};
    scaler.render(screen, {0, 0, 16, 1}, PixelPacking{}, shown.data(), 16);
    for (std::uint32_t colour = 0; colour < 16; ++colour) {
        const std::uint32_t expected = colour == 5 ? 0xFF55FF : colour == 9 ? 0x55FFFF : standardPalette[colour];
        EXPECT_EQ(shown[colour], expected) << "colour " << colour;
    }
    scaler.usePalette(standardPalette);
    scaler.render(screen, {0, 0, 16, 1}, PixelPacking{}, shown.data(), 16);
    EXPECT_EQ(shown[5], 0xAA00AAu);
    EXPECT_EQ(shown[9], 0x5555FFu);
}

// Any rectangle drawn alone gets exactly the pixels of a whole drawing, and
// nothing outside it is written.
TEST(PictureScaler, AreaDrawnAloneMatchesTheWholeDrawing) {
    const Screen screen = randomScreen(3);
    for (const auto& size : fractionalSizes) {
        SCOPED_TRACE(testing::Message() << size.widthPx << " x " << size.heightPx);
        const PictureScaler scaler = scalerFor(size);
        const Picture whole = renderWhole(scaler, screen);
        const int w = size.widthPx;
        const int h = size.heightPx;
        const PixelRect areas[] = {
            {0, 0, 1, 1},         {w - 1, h - 1, 1, 1},  {0, 0, w, 1},
            {0, h - 1, w, 1},     {w - 1, 0, 1, h},      {w / 3, h / 5, 31, 17},
            {w / 2 - 1, 0, 3, h}, {1, 1, w - 2, h - 2},
        };
        for (const auto& area : areas) {
            SCOPED_TRACE(testing::Message() << "area at " << area.xPx << ", " << area.yPx << " of "
                                            << area.widthPx << " x " << area.heightPx);
            Picture part = blankPicture(scaler);
            renderArea(scaler, screen, area, part);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool inside = x >= area.xPx && x < area.xPx + area.widthPx &&
                                        y >= area.yPx && y < area.yPx + area.heightPx;
                    ASSERT_EQ(part.at(x, y), inside ? whole.at(x, y) : untouched) << x << ", " << y;
                }
            }
        }
    }
}

struct Change {
    const char* name;
    PixelRect area;  // filled with other colours
};

Screen changed(const Screen& screen, const PixelRect& area) {
    Screen result = screen;
    for (int y = area.yPx; y < area.yPx + area.heightPx; ++y) {
        for (int x = area.xPx; x < area.xPx + area.widthPx; ++x) {
            result.set(x, y, (screen.at(x, y) + 1 + (x + y) % 15) % 16);
        }
    }
    return result;
}

// Drawing only the picture areas of what changed turns the old picture into
// exactly the new one: nothing is left of the old screen at the areas' edges.
TEST(PictureScaler, ChangedAreasRedrawnTurnOldPictureIntoNew) {
    const Change changes[] = {
        {"top left pixel", {0, 0, 1, 1}},
        {"bottom right pixel", {639, 349, 1, 1}},
        {"a ball's block", {301, 97, 21, 15}},
        {"one row", {0, 200, 640, 1}},
        {"one column", {333, 0, 1, 350}},
        {"everything", {0, 0, 640, 350}},
    };
    const Screen before = randomScreen(4);
    for (const auto& size : fractionalSizes) {
        const PictureScaler scaler = scalerFor(size);
        Picture picture = renderWhole(scaler, before);
        Screen shown = before;
        for (const auto& change : changes) {
            SCOPED_TRACE(testing::Message() << size.widthPx << " x " << size.heightPx << ", "
                                            << change.name);
            const Screen after = changed(shown, change.area);
            renderArea(scaler, after, scaler.pictureAreaOf(change.area), picture);
            ASSERT_EQ(picture.pixels, renderWhole(scaler, after).pixels);
            shown = after;
        }
    }
}

}  // namespace
}  // namespace morvik
