#include "tools/icon_picture.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace morvik {
namespace {

struct AreaTap {
    int sourcePx;
    int weight;  // the overlap, in 1/targetPx of a source pixel's width
};

// For each target pixel along one axis, the source pixels it covers and how
// much of each. Target pixel i spans [i * sourcePx, (i + 1) * sourcePx) and
// source pixel j spans [j * targetPx, (j + 1) * targetPx) on a common scale,
// so the weights of one target pixel add up to sourcePx.
std::vector<std::vector<AreaTap>> areaTaps(int sourcePx, int targetPx) {
    std::vector<std::vector<AreaTap>> taps(targetPx);
    for (int i = 0; i < targetPx; ++i) {
        const int start = i * sourcePx;
        const int end = start + sourcePx;
        for (int j = start / targetPx; j * targetPx < end; ++j) {
            const int overlap = std::min(end, (j + 1) * targetPx) - std::max(start, j * targetPx);
            if (overlap > 0) taps[i].push_back({j, overlap});
        }
    }
    return taps;
}

}  // namespace

std::vector<std::uint8_t> cutSquare(const Screen& screen, int xPx, int yPx, int sizePx) {
    if (sizePx <= 0 || !Screen::contains(xPx, yPx) ||
        !Screen::contains(xPx + sizePx - 1, yPx + sizePx - 1))
        throw std::invalid_argument("the square does not lie on the screen");
    std::vector<std::uint8_t> colours;
    colours.reserve(static_cast<std::size_t>(sizePx) * sizePx);
    for (int y = yPx; y < yPx + sizePx; ++y)
        colours.insert(colours.end(), screen.row(y) + xPx, screen.row(y) + xPx + sizePx);
    return colours;
}

std::vector<std::uint32_t> scaleSquare(const std::vector<std::uint8_t>& colours, int sourcePx,
                                       int targetPx) {
    if (sourcePx <= 0 || targetPx <= 0 ||
        colours.size() != static_cast<std::size_t>(sourcePx) * sourcePx)
        throw std::invalid_argument("not a square of the given size");
    const auto taps = areaTaps(sourcePx, targetPx);
    const long long totalWeight = static_cast<long long>(sourcePx) * sourcePx;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(targetPx) * targetPx);
    for (int y = 0; y < targetPx; ++y) {
        for (int x = 0; x < targetPx; ++x) {
            std::array<long long, 3> sums{};
            for (const AreaTap& row : taps[y]) {
                for (const AreaTap& column : taps[x]) {
                    const std::uint32_t rgb =
                        standardPalette[colours[row.sourcePx * sourcePx + column.sourcePx] & 15];
                    const long long weight = static_cast<long long>(row.weight) * column.weight;
                    for (int channel = 0; channel < 3; ++channel)
                        sums[channel] += weight * ((rgb >> (16 - 8 * channel)) & 0xFF);
                }
            }
            std::uint32_t pixel = 0;
            for (int channel = 0; channel < 3; ++channel)
                pixel = (pixel << 8) |
                        static_cast<std::uint32_t>((sums[channel] + totalWeight / 2) / totalWeight);
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

}  // namespace morvik
