#include "picture/picture_scaler.h"

#include <algorithm>
#include <array>

namespace morvik {
namespace {

// A colour with each channel in its own 16-bit lane (red, green, blue from the
// top), so one multiplication weighs all three and no lane spills over.
using WideColour = std::uint64_t;
constexpr WideColour laneMask = 0x000000FF00FF00FFull;
constexpr WideColour laneHalf = 0x0000008000800080ull;

constexpr WideColour wide(std::uint32_t rgb) {
    return (WideColour{(rgb >> 16) & 0xFF} << 32) | (WideColour{(rgb >> 8) & 0xFF} << 16) |
           WideColour{rgb & 0xFF};
}

constexpr std::array<WideColour, 16> widePalette(const Palette& palette) {
    std::array<WideColour, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = wide(palette[i]);
    return colours;
}

WideColour blend(WideColour first, WideColour second, int secondWeight) {
    if (secondWeight == 0) return first;
    const auto weight = static_cast<WideColour>(secondWeight);
    return ((first * (fullWeight - weight) + second * weight + laneHalf) >> 8) & laneMask;
}

std::uint32_t pack(WideColour colour, const PixelPacking& packing) {
    const auto red = static_cast<std::uint32_t>(colour >> 32);
    const auto green = static_cast<std::uint32_t>(colour >> 16) & 0xFF;
    const auto blue = static_cast<std::uint32_t>(colour) & 0xFF;
    return (red << packing.redShift) | (green << packing.greenShift) |
           (blue << packing.blueShift) | packing.fixedBits;
}

std::int64_t floorDiv(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                  : quotient;
}

// The picture pixels from first to last that depend on a screen pixel from
// firstPx to lastPx along one axis, as {start, length}. Both taps of a picture
// pixel grow with it, so two binary searches find them.
std::pair<int, int> dependentSpan(const std::vector<SourceTaps>& taps, int firstPx, int lastPx) {
    const auto highestPx = [](const SourceTaps& tap) {
        return tap.secondWeight > 0 ? tap.secondPx : tap.firstPx;
    };
    const auto start = std::partition_point(
        taps.begin(), taps.end(), [&](const SourceTaps& tap) { return highestPx(tap) < firstPx; });
    const auto end = std::partition_point(
        start, taps.end(), [&](const SourceTaps& tap) { return tap.firstPx <= lastPx; });
    if (start == end) return {0, 0};
    return {static_cast<int>(start - taps.begin()), static_cast<int>(end - start)};
}

}  // namespace

std::vector<SourceTaps> axisTaps(int sourcePx, int nearestScale, int picturePx) {
    std::vector<SourceTaps> taps(std::max(0, picturePx));
    const std::int64_t intermediatePx = std::int64_t{sourcePx} * nearestScale;
    for (int i = 0; i < picturePx; ++i) {
        // The pixel's centre in intermediate pixels, rounded to 1/256: the
        // picture's edges meet the intermediate image's edges.
        const std::int64_t twiceCentre = (2 * std::int64_t{i} + 1) * intermediatePx - picturePx;
        const std::int64_t position =
            floorDiv(twiceCentre * fullWeight + picturePx, 2 * std::int64_t{picturePx});
        std::int64_t intermediate = floorDiv(position, fullWeight);
        int weight = static_cast<int>(position - intermediate * fullWeight);
        if (intermediate < 0) {
            intermediate = 0;
            weight = 0;
        } else if (intermediate >= intermediatePx - 1) {
            intermediate = intermediatePx - 1;
            weight = 0;
        }
        SourceTaps& tap = taps[i];
        tap.firstPx = static_cast<int>(intermediate / nearestScale);
        tap.secondPx = static_cast<int>((intermediate + 1) / nearestScale);
        tap.secondWeight = tap.secondPx == tap.firstPx ? 0 : weight;
        if (tap.secondWeight == 0) tap.secondPx = tap.firstPx;
    }
    return taps;
}

PictureScaler::PictureScaler(int pictureWidthPx, int pictureHeightPx, int nearestScaleX,
                             int nearestScaleY)
    : columns_(axisTaps(screenWidthPx, nearestScaleX, pictureWidthPx)),
      rows_(axisTaps(screenHeightPx, nearestScaleY, pictureHeightPx)),
      palette_(widePalette(standardPalette)) {}

PictureScaler::PictureScaler(const PictureGeometry& geometry)
    : PictureScaler(geometry.picture.widthPx, geometry.picture.heightPx, geometry.nearestScaleX,
                    geometry.nearestScaleY) {}

void PictureScaler::usePalette(const Palette& palette) { palette_ = widePalette(palette); }

PixelRect PictureScaler::pictureAreaOf(const PixelRect& screenArea) const {
    if (screenArea.widthPx <= 0 || screenArea.heightPx <= 0) return {};
    const auto [xPx, widthPx] = dependentSpan(columns_, screenArea.xPx,
                                              screenArea.xPx + screenArea.widthPx - 1);
    const auto [yPx, heightPx] = dependentSpan(rows_, screenArea.yPx,
                                               screenArea.yPx + screenArea.heightPx - 1);
    if (widthPx == 0 || heightPx == 0) return {};
    return {xPx, yPx, widthPx, heightPx};
}

namespace {

// One screen row scaled across the area: the colours, wide for blending
// with the row below, and packed.
struct ScaledLine {
    int screenRow = -1;
    std::vector<WideColour> wide;
    std::vector<std::uint32_t> packed;
};

// Where both taps of a pixel have one colour, the blend would give that
// colour back exactly: a lookup gives the same pixel.
void scaleLine(const Screen& screen, int screenRow, const SourceTaps* columns, int widthPx,
               const std::array<WideColour, 16>& paletteWide,
               const std::array<std::uint32_t, 16>& packedPalette, const PixelPacking& packing,
               ScaledLine& line) {
    line.screenRow = screenRow;
    const std::uint8_t* pixels = screen.row(screenRow);
    for (int x = 0; x < widthPx; ++x) {
        const SourceTaps& column = columns[x];
        const int first = pixels[column.firstPx] & 15;
        const int second = pixels[column.secondPx] & 15;
        if (first == second) {
            line.wide[x] = paletteWide[first];
            line.packed[x] = packedPalette[first];
        } else {
            line.wide[x] = blend(paletteWide[first], paletteWide[second], column.secondWeight);
            line.packed[x] = pack(line.wide[x], packing);
        }
    }
}

}  // namespace

// Each screen row is scaled across once, then each picture row is the line
// of its screen row, or where it lies between two, their blend.
void PictureScaler::render(const Screen& screen, const PixelRect& area,
                           const PixelPacking& packing, std::uint32_t* pixels,
                           int pitchPx) const {
    if (area.widthPx <= 0) return;
    std::array<std::uint32_t, 16> packedPalette{};
    for (std::size_t i = 0; i < packedPalette.size(); ++i) packedPalette[i] = pack(palette_[i], packing);
    const auto width = static_cast<std::size_t>(area.widthPx);
    std::array<ScaledLine, 2> lines;
    for (ScaledLine& line : lines) {
        line.wide.resize(width);
        line.packed.resize(width);
    }
    // The line of a screen row, scaled into the slot that `keptRow` does not hold.
    const auto lineOf = [&](int screenRow, int keptRow) -> const ScaledLine& {
        for (const ScaledLine& line : lines)
            if (line.screenRow == screenRow) return line;
        ScaledLine& spare = lines[0].screenRow == keptRow ? lines[1] : lines[0];
        scaleLine(screen, screenRow, columns_.data() + area.xPx, area.widthPx, palette_, packedPalette, packing, spare);
        return spare;
    };
    for (int y = 0; y < area.heightPx; ++y) {
        const SourceTaps& row = rows_[area.yPx + y];
        std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitchPx;
        const ScaledLine& upper = lineOf(row.firstPx, row.secondPx);
        if (row.secondWeight == 0) {
            std::copy_n(upper.packed.data(), width, out);
            continue;
        }
        const ScaledLine& lower = lineOf(row.secondPx, row.firstPx);
        for (std::size_t x = 0; x < width; ++x) {
            out[x] = upper.wide[x] == lower.wide[x]
                         ? upper.packed[x]
                         : pack(blend(upper.wide[x], lower.wide[x], row.secondWeight), packing);
        }
    }
}

}  // namespace morvik
