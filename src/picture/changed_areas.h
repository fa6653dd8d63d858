#pragma once
// The areas of the screen that drawing has touched since it was last shown: a
// few rectangles, each new one merged into one it lies close to, so that a
// frame's presenter copies and scales only those and never searches the
// screen for changes. Areas may hold pixels that did not change; every pixel
// that changed lies in one of them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "pc/screen.h"
#include "picture/picture_geometry.h"

namespace morvik {

class ChangedAreas {
public:
    // At most this many areas are kept; another one joins the area it adds
    // the fewest pixels to.
    static constexpr int mostAreas = 8;
    // Two areas whose joint rectangle holds at most this many pixels more than
    // the two hold apart are kept as one.
    static constexpr int joinSlackPx = 256;

    // A rectangle, cut to the screen; nothing where none of it is on it.
    void add(const PixelRect& area);
    void addWholeScreen();
    static ChangedAreas wholeScreen() {
        ChangedAreas whole;
        whole.addWholeScreen();
        return whole;
    }
    void clear() { count_ = 0; }
    bool empty() const { return count_ == 0; }
    std::span<const PixelRect> areas() const { return {areas_.data(), count_}; }

private:
    void join(std::size_t into, const PixelRect& area);
    void erase(std::size_t index);

    std::array<PixelRect, mostAreas> areas_{};
    std::size_t count_ = 0;
};

// Takes the pixels of `area` (inside the screen) from another screen.
void copyArea(const Screen& from, Screen& to, const PixelRect& area);

// The smallest rectangle that holds both.
inline PixelRect boundingRect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.xPx, b.xPx);
    const int y0 = std::min(a.yPx, b.yPx);
    const int x1 = std::max(a.xPx + a.widthPx, b.xPx + b.widthPx);
    const int y1 = std::max(a.yPx + a.heightPx, b.yPx + b.heightPx);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace morvik
