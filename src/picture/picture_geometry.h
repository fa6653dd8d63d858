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

// How tall the picture is. With equal lines it is the tallest that fits, but
// from 700 lines up snapped down to a whole number of lines a screen line;
// at any scale it is the tallest that fits, and the smoothing evens it out.
enum class LineFit { equalLines, anyScale };

// The drawable size is in real pixels (HiDPI included). An empty drawable
// gives an empty picture.
PictureGeometry pictureGeometry(int drawableWidthPx, int drawableHeightPx,
                                LineFit fit = LineFit::equalLines);

}  // namespace morvik
