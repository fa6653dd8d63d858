#pragma once
// Where the 640 x 350 screen goes in a window of any size, and how it is
// scaled there: the PC monitor showed those 350 lines at the shape of 640 x 480.

namespace morvik {

struct PixelRect {
    int xPx = 0;
    int yPx = 0;
    int widthPx = 0;
    int heightPx = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PictureGeometry {
    // The 4:3 picture inside the drawable; the rest is black bars.
    PixelRect picture;
    // Whole-number factors for the nearest-neighbour step into the
    // intermediate image (640 * x by 350 * y); smoothing does the rest.
    int nearestScaleX = 1;
    int nearestScaleY = 1;
    bool operator==(const PictureGeometry&) const = default;
};

// Where the picture stands in a drawable wider than it: in the middle, or at
// the left edge so that all the room is on its right (for the statistics).
enum class PictureAlignment { Centred, Left };

// The drawable size is in real pixels (HiDPI included). The picture fills
// the drawable's height or its width. An empty drawable gives an empty picture.
PictureGeometry pictureGeometry(int drawableWidthPx, int drawableHeightPx,
                                PictureAlignment alignment = PictureAlignment::Centred);

struct WindowSize {
    int widthPx = 0;
    int heightPx = 0;
    bool operator==(const WindowSize&) const = default;
};

// The share of the display's usable area that a new window may take.
inline constexpr double openingShareOfDisplay = 0.9;

// The largest 4:3 window that fits that share of a usable area of this size.
WindowSize openingWindowSize(int usableWidthPx, int usableHeightPx);

}  // namespace morvik
