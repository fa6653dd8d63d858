#pragma once
// Shows the 640 x 350 screen in the window: scaled by the program itself
// straight into the window's surface (nearest-neighbour up to a whole
// multiple, smoothed the rest of the way), black bars around the 4:3 picture.
// Of a new screen only the areas that changed are copied, drawn and handed on.

#include <optional>
#include <span>

#include <SDL.h>

#include "picture/changed_areas.h"
#include "picture/picture_geometry.h"
#include "picture/picture_scaler.h"
#include "pc/screen.h"

namespace morvik {

class Presenter {
public:
    // Shows the screen's colours in `palette`; throws WindowUnavailable.
    explicit Presenter(SDL_Window* window, const Palette& palette = standardPalette);

    // Shows the screen, which differs from the last one only in `changed`:
    // those areas, or the whole window where a whole drawing is due.
    void show(const Screen& screen, std::span<const PixelRect> changed);
    // The window was uncovered, resized or changed its mode: its next drawing
    // is a whole one.
    void wholeDrawingDue() { wholeDue_ = true; }
    bool wholeDrawingIsDue() const { return wholeDue_; }
    // Draws the whole window again with the last screen, if that is due.
    void redrawIfDue();
    // The screen as last shown.
    const Screen& shown() const { return shown_; }
    // Where the picture stands in a window wider than it; a change redraws the whole window.
    void alignPicture(PictureAlignment alignment);
    const PictureGeometry& geometry() const { return geometry_; }

private:
    // What the layout was worked out for; a new or resized surface needs a new one.
    struct SurfaceKey {
        SDL_Surface* surface = nullptr;
        void* pixels = nullptr;
        int widthPx = 0;
        int heightPx = 0;
        Uint32 format = 0;
        bool operator==(const SurfaceKey&) const = default;
    };

    SDL_Surface* currentSurface();
    void drawWhole(SDL_Surface* surface);
    void renderInto(SDL_Surface* surface, const PixelRect& pictureArea);
    void renderConverted(SDL_Surface* surface, const PixelRect& pictureArea);

    SDL_Window* window_;
    Palette palette_;
    SurfaceKey layoutKey_;
    PictureGeometry geometry_;
    std::optional<PictureScaler> scaler_;
    std::optional<PixelPacking> packing_;  // none where the surface is not 32-bit RGB
    Screen shown_;
    bool wholeDue_ = true;
    PictureAlignment alignment_ = PictureAlignment::Centred;
};

}  // namespace morvik
