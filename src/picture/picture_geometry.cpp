#include "picture/picture_geometry.h"

#include <algorithm>
#include <cmath>

#include "pc/screen.h"

namespace morvik {
namespace {

// From this height up every screen line gets the same number of pixels.
constexpr int snapFromHeightPx = 2 * screenHeightPx;

int roundedWidthPx(int heightPx) { return static_cast<int>(std::lround(heightPx * 4.0 / 3.0)); }

// The tallest picture whose exact 4:3 width is at most one pixel more than
// the drawable's; that fraction is cut, so that a doubled 933 x 700 window
// (1866 wide, where 1400 lines want 1866.7) still shows 1400 lines.
int tallestFittingHeightPx(int drawableWidthPx, int drawableHeightPx) {
    const int byWidthPx = 3 * (drawableWidthPx + 1) / 4;
    return std::min(drawableHeightPx, byWidthPx);
}

}  // namespace

PictureGeometry pictureGeometry(int drawableWidthPx, int drawableHeightPx, LineFit fit) {
    if (drawableWidthPx <= 0 || drawableHeightPx <= 0) return {};

    int heightPx = tallestFittingHeightPx(drawableWidthPx, drawableHeightPx);
    if (fit == LineFit::equalLines && heightPx >= snapFromHeightPx) heightPx -= heightPx % screenHeightPx;
    const int widthPx = std::min(drawableWidthPx, roundedWidthPx(heightPx));

    PictureGeometry geometry;
    geometry.picture = {(drawableWidthPx - widthPx) / 2, (drawableHeightPx - heightPx) / 2,
                        widthPx, heightPx};
    geometry.nearestScaleX = std::max(1, widthPx / screenWidthPx);
    geometry.nearestScaleY = std::max(1, heightPx / screenHeightPx);
    return geometry;
}

}  // namespace morvik
