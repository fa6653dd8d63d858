#include "platform/sdl/presenter.h"

#include <array>
#include <string>

#include "platform/sdl/picture_geometry.h"
#include "platform/sdl/sdl_platform.h"

namespace morvik {
namespace {

constexpr std::array<Uint32, 16> opaquePalette() {
    std::array<Uint32, 16> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | standardPalette[i];
    return argb;
}

constexpr std::array<Uint32, 16> paletteArgb = opaquePalette();

// The intermediate texture in the window's own format spares the software
// renderer a conversion on every copy into the window.
Uint32 intermediateFormat(SDL_Window* window) {
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
    return windowFormat == SDL_PIXELFORMAT_RGB888 ? windowFormat
                                                  : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

}  // namespace

Presenter::Presenter(SDL_Window* window) : window_(window) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        throw WindowUnavailable(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    createSourceTexture();
}

Presenter::~Presenter() {
    destroyTextures();
    SDL_DestroyRenderer(renderer_);
}

void Presenter::show(const Screen& screen) {
    if (anyShown_ && screen == shown_) return;
    shown_ = screen;
    anyShown_ = true;
    fillSourceTexture();
    draw();
}

void Presenter::redraw() { draw(); }

void Presenter::texturesLost() {
    destroyTextures();
    createSourceTexture();
    fillSourceTexture();
    draw();
}

void Presenter::createSourceTexture() {
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                screenWidthPx, screenHeightPx);
    if (source_ == nullptr) {
        throw WindowUnavailable(std::string("cannot make the screen texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
}

void Presenter::fillSourceTexture() {
    void* pixels = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(source_, nullptr, &pixels, &pitchBytes) != 0) return;
    for (int yPx = 0; yPx < screenHeightPx; ++yPx) {
        const std::uint8_t* colours = shown_.row(yPx);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + yPx * pitchBytes);
        for (int xPx = 0; xPx < screenWidthPx; ++xPx) row[xPx] = paletteArgb[colours[xPx] & 15];
    }
    SDL_UnlockTexture(source_);
    intermediateCurrent_ = false;
}

// Makes the intermediate texture of 640 * scaleX by 350 * scaleY; false where
// the renderer cannot draw into textures.
bool Presenter::prepareIntermediate(int scaleX, int scaleY) {
    if (intermediate_ != nullptr && scaleX == intermediateScaleX_ && scaleY == intermediateScaleY_) {
        return true;
    }
    if (intermediate_ != nullptr) SDL_DestroyTexture(intermediate_);
    intermediate_ = SDL_CreateTexture(renderer_, intermediateFormat(window_),
                                      SDL_TEXTUREACCESS_TARGET, screenWidthPx * scaleX,
                                      screenHeightPx * scaleY);
    intermediateCurrent_ = false;
    if (intermediate_ == nullptr) return false;
    SDL_SetTextureBlendMode(intermediate_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
    intermediateScaleX_ = scaleX;
    intermediateScaleY_ = scaleY;
    return true;
}

void Presenter::destroyTextures() {
    if (intermediate_ != nullptr) SDL_DestroyTexture(intermediate_);
    if (source_ != nullptr) SDL_DestroyTexture(source_);
    intermediate_ = nullptr;
    source_ = nullptr;
    intermediateCurrent_ = false;
}

void Presenter::draw() {
    int drawableWidthPx = 0;
    int drawableHeightPx = 0;
    SDL_GetRendererOutputSize(renderer_, &drawableWidthPx, &drawableHeightPx);
    const PictureGeometry geometry = pictureGeometry(drawableWidthPx, drawableHeightPx);
    const PixelRect& picture = geometry.picture;

    SDL_Texture* shownTexture = source_;
    if (picture.widthPx > 0 && prepareIntermediate(geometry.nearestScaleX, geometry.nearestScaleY)) {
        if (!intermediateCurrent_ && SDL_SetRenderTarget(renderer_, intermediate_) == 0) {
            SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            intermediateCurrent_ = true;
        }
        if (intermediateCurrent_) shownTexture = intermediate_;
    }

    // The bars are cleared on every draw: after a resize they hold old pixels.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (picture.widthPx > 0) {
        const SDL_Rect destination{picture.xPx, picture.yPx, picture.widthPx, picture.heightPx};
        SDL_RenderCopy(renderer_, shownTexture, nullptr, &destination);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace morvik
