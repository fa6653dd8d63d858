#pragma once
// Scales the 640 x 350 screen into the picture without a renderer: each
// screen pixel repeated a whole number of times (the nearest step), that
// intermediate image then scaled linearly to the picture's size. Any
// rectangle of the picture can be drawn alone and gets the same pixels as a
// drawing of the whole, so only what changed needs drawing.

#include <array>
#include <cstdint>
#include <vector>

#include "picture/picture_geometry.h"
#include "pc/screen.h"

namespace morvik {

// How red, green and blue of 8 bits each sit in a 32-bit pixel, and the bits
// that are always set (an opaque alpha).
struct PixelPacking {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    std::uint32_t fixedBits = 0;
};

// The two screen pixels one picture pixel lies between along one axis, and the
// share of the second in 1/256 (0: the first alone).
struct SourceTaps {
    int firstPx = 0;
    int secondPx = 0;
    int secondWeight = 0;
    bool operator==(const SourceTaps&) const = default;
};

inline constexpr int fullWeight = 256;

// The colours the 16 indices are shown in, as 0xRRGGBB.
using Palette = std::array<std::uint32_t, 16>;

// The presentation for washed-out projectors: the standard palette with the
// prompt's magenta (5) and the simulated bars' light blue (9) shown as their
// bright neighbours, light magenta and light cyan, which keep several times
// the contrast on black and stay apart from the white of the theory.
inline constexpr Palette projectorPalette = [] {
    Palette colours = standardPalette;
    colours[5] = standardPalette[13];
    colours[9] = standardPalette[11];
    return colours;
}();

// Per picture pixel along an axis of `sourcePx` screen pixels, each repeated
// `nearestScale` times and then scaled linearly to `picturePx`.
std::vector<SourceTaps> axisTaps(int sourcePx, int nearestScale, int picturePx);

class PictureScaler {
public:
    PictureScaler(int pictureWidthPx, int pictureHeightPx, int nearestScaleX, int nearestScaleY);
    explicit PictureScaler(const PictureGeometry& geometry);

    int widthPx() const { return static_cast<int>(columns_.size()); }
    int heightPx() const { return static_cast<int>(rows_.size()); }

    // The picture pixels (in picture coordinates) that depend on any screen
    // pixel of `screenArea`; empty where none do.
    PixelRect pictureAreaOf(const PixelRect& screenArea) const;

    // Writes the picture pixels of `area` (picture coordinates, inside the
    // picture); `pixels` is the area's top left, rows `pitchPx` apart.
    void render(const Screen& screen, const PixelRect& area, const PixelPacking& packing,
                std::uint32_t* pixels, int pitchPx) const;

    // The colours it renders in from now on; the standard palette until then.
    void usePalette(const Palette& palette);

private:
    std::vector<SourceTaps> columns_;
    std::vector<SourceTaps> rows_;
    std::array<std::uint64_t, 16> palette_;  // each channel in a lane of its own
};

}  // namespace morvik
