#pragma once
// Shows the 640 x 350 screen on the page's canvas, scaled by the program
// itself as in the window (nearest up to a whole multiple, smoothed the rest
// of the way) and placed at 4:3 in the black area around it. Of a new screen
// only the areas that changed are copied and drawn.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "picture/changed_areas.h"
#include "picture/picture_geometry.h"
#include "picture/picture_scaler.h"
#include "pc/screen.h"

namespace morvik {

class CanvasPresenter {
public:
    // The screen differs from the last one only in `changed`.
    void show(const Screen& screen, std::span<const PixelRect> changed);
    // The page's size changed: the canvas is placed anew and drawn whole.
    void relayout();
    // The colours the screen is shown in from now on, drawn whole at once.
    void usePalette(const Palette& palette);
    // The screen as last shown; a blank one before the first.
    const Screen& shown() const {
        static const Screen blank;
        return shown_ ? *shown_ : blank;
    }

private:
    void placeCanvas(const PictureGeometry& geometry);
    void drawWhole();
    void drawArea(const PixelRect& pictureArea);

    PictureGeometry geometry_;
    Palette palette_ = standardPalette;
    std::optional<PictureScaler> scaler_;
    std::optional<Screen> shown_;
    std::unique_ptr<std::uint32_t[]> pixels_;
    std::size_t pixelCapacity_ = 0;
};

}  // namespace morvik
