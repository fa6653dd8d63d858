#include "picture/drawn_icon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pc/screen.h"

namespace morvik {
namespace {

constexpr std::uint8_t black = 0;
constexpr std::uint8_t ballRed = 12;
constexpr std::uint8_t nailYellow = 14;
constexpr std::uint8_t rimWhite = 15;

class Canvas {
public:
    explicit Canvas(int sizePx) : sizePx_(sizePx), colours_(sizePx * sizePx, black) {}

    void set(int x, int y, std::uint8_t colour) {
        if (x >= 0 && y >= 0 && x < sizePx_ && y < sizePx_) colours_[y * sizePx_ + x] = colour;
    }
    void fillRect(int x0, int y0, int x1, int y1, std::uint8_t colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, colour);
    }
    // Every pixel whose centre lies within the radius of the centre of the
    // pixel at (cx, cy), so that every dot of one radius has the same shape.
    // A disc of a few pixels is better a square block: a round one of that
    // size is a cross.
    void disc(double cx, double cy, double radius, std::uint8_t colour) {
        if (radius < 2.5) {
            const int side = std::max(1, int(std::lround(2 * radius)));
            const int x0 = int(std::floor(cx - side / 2.0 + 0.5));
            const int y0 = int(std::floor(cy - side / 2.0 + 0.5));
            return fillRect(x0, y0, x0 + side - 1, y0 + side - 1, colour);
        }
        cx = std::floor(cx) + 0.5;
        cy = std::floor(cy) + 0.5;
        for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
            for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius) set(x, y, colour);
    }
    std::vector<std::uint8_t> take() { return std::move(colours_); }

private:
    int sizePx_;
    std::vector<std::uint8_t> colours_;
};

double binomial(int n, int k) {
    double value = 1;
    for (int i = 1; i <= k; ++i) value = value * (n - k + i) / i;
    return value;
}

}  // namespace

std::vector<std::uint8_t> drawIcon(int sizePx) {
    if (sizePx < 16) throw std::invalid_argument("an icon of fewer than 16 pixels");
    const int s = sizePx;
    Canvas canvas(s);
    const int bins = s <= 16 ? 4 : s <= 32 ? 5 : 7;
    const int line = std::max(1, s / 48);  // the width of a bin's wall
    const int margin = std::max(1, s / 16);
    const double binPx = double(s - 2 * margin - line) / bins;
    const int floorY = s - 1 - std::max(0, s / 24);
    const int binTopY = int(std::round(s * 0.58));

    // The bins: walls and a floor.
    const auto wallX = [&](int k) { return margin + int(std::round(k * binPx)); };
    for (int k = 0; k <= bins; ++k) canvas.fillRect(wallX(k), binTopY, wallX(k) + line - 1, floorY, nailYellow);
    canvas.fillRect(wallX(0), floorY - line + 1, wallX(bins) + line - 1, floorY, nailYellow);

    // The bell: in bin k a column of balls as high as C(n, k) is to the middle one.
    const int n = bins - 1;
    const int roomPx = floorY - line - binTopY;
    for (int k = 0; k < bins; ++k) {
        const double share = binomial(n, k) / binomial(n, n / 2);
        const int heightPx = std::max(1, int(std::round(share * roomPx)));
        canvas.fillRect(wallX(k) + line, floorY - line - heightPx + 1, wallX(k + 1) - 1, floorY - line,
                        ballRed);
    }

    // The ball on its way: at its start, straight above the first nail, with
    // a white rim where there is room for one.
    const double middleX = (wallX(0) + wallX(bins) + line) / 2.0;
    const double ballRadius = std::max(1.0, binPx * 0.4);
    const int rimPx = s >= 48 ? std::max(1, s / 64) : 0;
    const double ballY = std::max(0.5, s / 64.0) + rimPx + ballRadius;

    // The nails: n rows under the ball, the last one over the inner walls of the bins.
    const double nailRadius = std::max(0.5, s / 44.0);
    const double topNailY = ballY + ballRadius + rimPx + nailRadius + std::max(1.0, s / 24.0);
    const double lastNailY = binTopY - std::max(2.0, s * 0.06);
    const double rowPx = n > 1 ? (lastNailY - topNailY) / (n - 1) : 0;
    for (int row = 1; row <= n; ++row) {
        for (int j = 0; j < row; ++j) {
            const double x = middleX + (j - (row - 1) / 2.0) * binPx;
            canvas.disc(x, topNailY + (row - 1) * rowPx, nailRadius, nailYellow);
        }
    }

    if (rimPx > 0) canvas.disc(middleX, ballY, ballRadius + rimPx, rimWhite);
    canvas.disc(middleX, ballY, ballRadius, ballRed);
    return canvas.take();
}

std::vector<std::uint32_t> iconRgb(const std::vector<std::uint8_t>& colours) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(colours.size());
    for (const std::uint8_t colour : colours) pixels.push_back(standardPalette[colour & 15]);
    return pixels;
}

}  // namespace morvik
