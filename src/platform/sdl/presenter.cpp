/*
 * Draws the program's screen, scaled, into the window's SDL surface. Each show first copies the
 * changed areas into shown_, and all drawing reads from that copy, so the window can be repainted
 * without a new screen. wholeDue_ tells that the window may differ from shown_: after a new
 * surface, a changed alignment or a failed update the next drawing covers everything. The layout
 * members depend on the surface, so currentSurface has to run before they are used.
 */
#include "platform/sdl/presenter.h"

#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace morvik {
namespace {

// Pixels of 32 bits with 8-bit channels are written directly; any other
// format goes through SDL's conversion.
std::optional<PixelPacking> directPacking(const SDL_PixelFormat& format) {
    // A loss is the number of bits a channel lacks to 8. RGB565, with 2 bytes per pixel and losses
    // of 3, 2 and 3, is therefore left to the conversion.
    if (format.BytesPerPixel != 4 || format.Rloss != 0 || format.Gloss != 0 || format.Bloss != 0) {
        return std::nullopt;
    }
    return PixelPacking{format.Rshift, format.Gshift, format.Bshift, format.Amask};
}

// Holds a surface's lock for a scope. Many surfaces need no lock; for those locked() is true at
// once and nothing is unlocked at the end.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* surface)
        : surface_(surface), locked_(!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0) {}
    ~SurfaceLock() {
        if (locked_ && SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    bool locked() const { return locked_; }

private:
    SDL_Surface* surface_;
    bool locked_;
};

}  // namespace

// Asking for the surface here makes a window that cannot be drawn in fail at the start, and works
// out the first layout.
Presenter::Presenter(SDL_Window* window, const Palette& palette) : window_(window), palette_(palette) {
    if (currentSurface() == nullptr) {
        throw WindowUnavailable(std::string("cannot draw in the window: ") + SDL_GetError());
    }
}

void Presenter::show(const Screen& screen, std::span<const PixelRect> changed) {
    // Copied before the surface is known to exist, so that changes which cannot be drawn now are
    // part of the next whole drawing.
    for (const PixelRect& area : changed) copyArea(screen, shown_, area);
    SDL_Surface* surface = currentSurface();
    // Tested after currentSurface, which may just have set wholeDue_ for a new surface.
    if (surface == nullptr || wholeDue_) {
        if (surface != nullptr) {
            drawWhole(surface);
        } else {
            wholeDue_ = true;  // nothing of this screen reached the window
        }
        return;
    }
    std::vector<SDL_Rect> windowRects;
    for (const PixelRect& area : changed) {
        const PixelRect pictureArea = scaler_->pictureAreaOf(area);
        if (pictureArea.widthPx == 0) continue;
        renderInto(surface, pictureArea);
        // Picture areas count from the picture's corner, the update from the window's: with the
        // picture at x 40, an area at x 10 is updated at x 50.
        windowRects.push_back({geometry_.picture.xPx + pictureArea.xPx,
                               geometry_.picture.yPx + pictureArea.yPx, pictureArea.widthPx,
                               pictureArea.heightPx});
    }
    if (windowRects.empty()) return;
    if (SDL_UpdateWindowSurfaceRects(window_, windowRects.data(),
                                     static_cast<int>(windowRects.size())) != 0) {
        // The areas are not remembered one by one, so a failed update is made good by a whole
        // drawing.
        wholeDue_ = true;
    }
}

void Presenter::alignPicture(PictureAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    // An empty key holds no surface and so matches no real one, which makes currentSurface build
    // the layout anew.
    layoutKey_ = {};  // worked out again at the next drawing, which is a whole one
    wholeDue_ = true;
}

void Presenter::redrawIfDue() {
    if (!wholeDue_) return;
    if (SDL_Surface* surface = currentSurface()) drawWhole(surface);
}

// The window's surface, with the layout worked out for its size and format.
// SDL makes a new surface after a resize; a new one needs a whole drawing.
SDL_Surface* Presenter::currentSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return nullptr;
    // A new surface may lie at the old one's address, so pixels, size and format are compared too.
    const SurfaceKey key{surface, surface->pixels, surface->w, surface->h,
                         surface->format->format};
    if (key != layoutKey_) {
        layoutKey_ = key;
        geometry_ = pictureGeometry(surface->w, surface->h, alignment_);
        scaler_.emplace(geometry_);
        scaler_->usePalette(palette_);
        packing_ = directPacking(*surface->format);
        wholeDue_ = true;
    }
    return surface;
}

// The bars are cleared too: after a resize they hold old pixels.
void Presenter::drawWhole(SDL_Surface* surface) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    renderInto(surface, {0, 0, scaler_->widthPx(), scaler_->heightPx()});
    // Stays due if the update fails, so that the next show or redrawIfDue tries again.
    wholeDue_ = SDL_UpdateWindowSurface(window_) != 0;
}

void Presenter::renderInto(SDL_Surface* surface, const PixelRect& pictureArea) {
    if (pictureArea.widthPx <= 0 || pictureArea.heightPx <= 0) return;
    if (!packing_) {
        renderConverted(surface, pictureArea);
        return;
    }
    const SurfaceLock lock(surface);
    if (!lock.locked()) return;
    const int xPx = geometry_.picture.xPx + pictureArea.xPx;
    const int yPx = geometry_.picture.yPx + pictureArea.yPx;
    // The pitch is in bytes, so the rows are stepped before the cast and the pixels after it: with
    // a pitch of 2560, y 2 and x 3 lead to byte 5120 + 12. The scaler takes its row step in
    // pixels, here 640.
    auto* topLeft = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                                     yPx * surface->pitch) + xPx;
    scaler_->render(shown_, pictureArea, *packing_, topLeft,
                    surface->pitch / static_cast<int>(sizeof(std::uint32_t)));
}

// Slow but right for any surface format: drawn as 32-bit RGB, then blitted.
void Presenter::renderConverted(SDL_Surface* surface, const PixelRect& pictureArea) {
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(
        0, pictureArea.widthPx, pictureArea.heightPx, 32, SDL_PIXELFORMAT_RGB888);
    if (scratch == nullptr) return;
    {
        // The inner block ends the lock before the blit, as SDL does not blit from a locked
        // surface.
        const SurfaceLock lock(scratch);
        if (lock.locked()) {
            scaler_->render(shown_, pictureArea, PixelPacking{},
                            static_cast<std::uint32_t*>(scratch->pixels),
                            scratch->pitch / static_cast<int>(sizeof(std::uint32_t)));
        }
    }
    // Without blending the blit replaces the old pixels outright.
    SDL_SetSurfaceBlendMode(scratch, SDL_BLENDMODE_NONE);
    SDL_Rect destination{geometry_.picture.xPx + pictureArea.xPx,
                         geometry_.picture.yPx + pictureArea.yPx, pictureArea.widthPx,
                         pictureArea.heightPx};
    SDL_BlitSurface(scratch, nullptr, surface, &destination);
    SDL_FreeSurface(scratch);
}

}  // namespace morvik
