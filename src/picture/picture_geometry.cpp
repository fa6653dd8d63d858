#include "picture/picture_geometry.h"

#include <algorithm>
#include <cmath>

#include "pc/screen.h"

namespace morvik {
namespace {

int roundedWidthPx(int heightPx) { return static_cast<int>(std::lround(heightPx * 4.0 / 3.0)); }

// The tallest picture whose exact 4:3 width is at most one pixel more than
// the drawable's; that fraction is cut, so that a doubled 933 x 700 window
// (1866 wide, where 1400 lines want 1866.7) still shows 1400 lines.
int tallestFittingHeightPx(int drawableWidthPx, int drawableHeightPx) {
    const int byWidthPx = 3 * (drawableWidthPx + 1) / 4;
    return std::min(drawableHeightPx, byWidthPx);
}

}  // namespace

PictureGeometry pictureGeometry(int drawableWidthPx, int drawableHeightPx, PictureAlignment alignment) {
    if (drawableWidthPx <= 0 || drawableHeightPx <= 0) return {};

    const int heightPx = tallestFittingHeightPx(drawableWidthPx, drawableHeightPx);
    const int widthPx = std::min(drawableWidthPx, roundedWidthPx(heightPx));

    PictureGeometry geometry;
    const int leftPx = alignment == PictureAlignment::Left ? 0 : (drawableWidthPx - widthPx) / 2;
    geometry.picture = {leftPx, (drawableHeightPx - heightPx) / 2, widthPx, heightPx};
    geometry.nearestScaleX = std::max(1, widthPx / screenWidthPx);
    geometry.nearestScaleY = std::max(1, heightPx / screenHeightPx);
    return geometry;
}

WindowSize openingWindowSize(int usableWidthPx, int usableHeightPx) {
    const int widthPx = static_cast<int>(usableWidthPx * openingShareOfDisplay);
    const int heightPx = static_cast<int>(usableHeightPx * openingShareOfDisplay);
    const int fittingHeightPx = std::min(heightPx, 3 * widthPx / 4);
    if (fittingHeightPx <= 0) return {};
    return {std::min(widthPx, roundedWidthPx(fittingHeightPx)), fittingHeightPx};
}

}  // namespace morvik
