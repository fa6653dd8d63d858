#include "platform/web/canvas_presenter.h"

#include "platform/web/page_bridge.h"

namespace morvik {
namespace {

// An ImageData pixel in memory is R, G, B, A; read as a little-endian word,
// red is the lowest byte.
constexpr PixelPacking canvasPacking{
    .redShift = 0, .greenShift = 8, .blueShift = 16, .fixedBits = 0xFF000000u};

}  // namespace

void CanvasPresenter::show(const Screen& screen, std::span<const PixelRect> changed) {
    if (!shown_ || !scaler_) {
        shown_ = screen;
        relayout();
        return;
    }
    for (const PixelRect& area : changed) copyArea(screen, *shown_, area);
    for (const PixelRect& area : changed) drawArea(scaler_->pictureAreaOf(area));
    morvik_page_note_shown();
}

void CanvasPresenter::relayout() {
    geometry_ = pictureGeometry(morvik_page_drawable_width(), morvik_page_drawable_height());
    scaler_.emplace(geometry_);
    scaler_->usePalette(palette_);
    const PixelRect& picture = geometry_.picture;
    morvik_page_place_canvas(picture.xPx, picture.yPx, picture.widthPx, picture.heightPx);
    if (shown_) drawWhole();
}

void CanvasPresenter::usePalette(const Palette& palette) {
    palette_ = palette;
    if (!scaler_) return;
    scaler_->usePalette(palette_);
    if (shown_) drawWhole();
}

void CanvasPresenter::drawWhole() {
    drawArea({0, 0, scaler_->widthPx(), scaler_->heightPx()});
    morvik_page_note_shown();
}

void CanvasPresenter::drawArea(const PixelRect& pictureArea) {
    if (pictureArea.widthPx <= 0 || pictureArea.heightPx <= 0) return;
    pixels_.resize(static_cast<std::size_t>(pictureArea.widthPx) * pictureArea.heightPx);
    scaler_->render(*shown_, pictureArea, canvasPacking, pixels_.data(), pictureArea.widthPx);
    morvik_page_put_pixels(pixels_.data(), pictureArea.xPx, pictureArea.yPx, pictureArea.widthPx,
                           pictureArea.heightPx);
}

}  // namespace morvik
