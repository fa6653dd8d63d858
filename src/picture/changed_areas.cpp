/*
 * Keeps a short list of rectangles covering everything added, accepting some unchanged pixels for
 * fewer rectangles. add clips its input, drops it if one held area covers it, and otherwise
 * appends it or passes it to join, which merges it and absorbs neighbours through erase. Only the
 * first count_ entries of areas_ are live.
 */
#include "picture/changed_areas.h"

#include <algorithm>
#include <cstdint>
#include <limits>


namespace morvik {
namespace {

bool holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.xPx >= outer.xPx && inner.yPx >= outer.yPx &&
           inner.xPx + inner.widthPx <= outer.xPx + outer.widthPx &&
           inner.yPx + inner.heightPx <= outer.yPx + outer.heightPx;
}

std::int64_t pixelCount(const PixelRect& area) {
    return std::int64_t{area.widthPx} * area.heightPx;
}

// The pixels the joint rectangle holds beyond the two areas.
std::int64_t joinCost(const PixelRect& a, const PixelRect& b) {
    // Two 10 x 10 areas side by side, 5 pixels apart, cost 250 - 100 - 100 = 50; overlapping ones
    // can go below zero.
    return pixelCount(boundingRect(a, b)) - pixelCount(a) - pixelCount(b);
}

PixelRect onScreen(const PixelRect& area) {
    const int x0 = std::max(area.xPx, 0);
    const int y0 = std::max(area.yPx, 0);
    const int x1 = std::min(area.xPx + area.widthPx, screenWidthPx);
    const int y1 = std::min(area.yPx + area.heightPx, screenHeightPx);
    // Both sizes become zero even if only one axis misses the screen, so add need test only the
    // width.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void copyArea(const Screen& from, Screen& to, const PixelRect& area) {
    for (int y = area.yPx; y < area.yPx + area.heightPx; ++y)
        std::copy_n(from.row(y) + area.xPx, area.widthPx, to.row(y) + area.xPx);
}

void ChangedAreas::add(const PixelRect& area) {
    const PixelRect clipped = onScreen(area);
    if (clipped.widthPx == 0) return;
    for (const PixelRect& held : areas())
        if (holds(held, clipped)) return;  // a ball put again where it was erased
    std::size_t cheapest = 0;
    std::int64_t cheapestCost = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < count_; ++i) {
        const std::int64_t cost = joinCost(areas_[i], clipped);
        if (cost < cheapestCost) {
            cheapest = i;
            cheapestCost = cost;
        }
    }
    // With nothing held the cost is still the maximum, so the first area is appended and cheapest
    // goes unused.
    if (cheapestCost <= joinSlackPx || count_ == areas_.size()) {
        join(cheapest, clipped);
    } else {
        areas_[count_++] = clipped;
    }
}

void ChangedAreas::addWholeScreen() {
    areas_[0] = {0, 0, screenWidthPx, screenHeightPx};
    count_ = 1;
}

void ChangedAreas::erase(std::size_t index) {
    std::copy(areas_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              areas_.begin() + static_cast<std::ptrdiff_t>(count_),
              areas_.begin() + static_cast<std::ptrdiff_t>(index));
    --count_;
}

// A grown area may now lie close to others: those join it too.
void ChangedAreas::join(std::size_t into, const PixelRect& area) {
    areas_[into] = boundingRect(areas_[into], area);
    for (std::size_t i = 0; i < count_;) {
        if (i != into && joinCost(areas_[i], areas_[into]) <= joinSlackPx) {
            areas_[into] = boundingRect(areas_[into], areas_[i]);
            erase(i);
            // Erasing an earlier entry moves the grown area down one place.
            if (i < into) --into;
            // Entries already passed may be close to the larger area now; each restart follows a
            // removal, so the loop ends.
            i = 0;
        } else {
            ++i;
        }
    }
}

}  // namespace morvik
