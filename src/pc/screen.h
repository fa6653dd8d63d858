#pragma once
// The 640 x 350 screen as a plain value: one colour index 0-15 per pixel.
// It knows nothing of windows; the window and the tests both read it.

#include <array>
#include <cstdint>

namespace morvik {

inline constexpr int screenWidthPx = 640;
inline constexpr int screenHeightPx = 350;

// The standard 16-colour palette, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> standardPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class Screen {
public:
    static constexpr bool contains(int xPx, int yPx) {
        return xPx >= 0 && xPx < screenWidthPx && yPx >= 0 && yPx < screenHeightPx;
    }
    std::uint8_t at(int xPx, int yPx) const { return pixels_[index(xPx, yPx)]; }
    void set(int xPx, int yPx, std::uint8_t colour) { pixels_[index(xPx, yPx)] = colour; }
    void fill(std::uint8_t colour) { pixels_.fill(colour); }
    const std::uint8_t* row(int yPx) const { return &pixels_[index(0, yPx)]; }
    std::uint8_t* row(int yPx) { return &pixels_[index(0, yPx)]; }
    bool operator==(const Screen&) const = default;

private:
    static constexpr int index(int xPx, int yPx) { return yPx * screenWidthPx + xPx; }
    std::array<std::uint8_t, screenWidthPx * screenHeightPx> pixels_{};
};

}  // namespace morvik
