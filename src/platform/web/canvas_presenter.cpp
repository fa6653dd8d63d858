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
    if (!shown_) {
        shown_ = screen;
        if (!scaler_) placeCanvas(pictureGeometry(morvik_page_drawable_width(), morvik_page_drawable_height()));
        drawWhole();
        return;
    }
    for (const PixelRect& area : changed) copyArea(screen, *shown_, area);
    for (const PixelRect& area : changed) drawArea(scaler_->pictureAreaOf(area));
    morvik_page_note_shown();
}

// The page reports its size once just after the start too, when the canvas
// is placed and drawn already: a size that gives the same picture is not
// drawn again, but placed again, since the device's pixels per CSS pixel may
// be what changed.
void CanvasPresenter::relayout() {
    const PictureGeometry geometry = pictureGeometry(morvik_page_drawable_width(), morvik_page_drawable_height());
    if (scaler_ && geometry == geometry_) {
        const PixelRect& picture = geometry_.picture;
        morvik_page_place_canvas(picture.xPx, picture.yPx, picture.widthPx, picture.heightPx);
        return;
    }
    placeCanvas(geometry);
    if (shown_) drawWhole();
}

void CanvasPresenter::placeCanvas(const PictureGeometry& geometry) {
    geometry_ = geometry;
    scaler_.emplace(geometry_);
    scaler_->usePalette(palette_);
    const PixelRect& picture = geometry_.picture;
    morvik_page_place_canvas(picture.xPx, picture.yPx, picture.widthPx, picture.heightPx);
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
    const auto count = static_cast<std::size_t>(pictureArea.widthPx) * pictureArea.heightPx;
    // Every pixel is written by the scaler: the buffer is not cleared first.
    if (count > pixelCapacity_) {
        pixels_.reset(new std::uint32_t[count]);
        pixelCapacity_ = count;
    }
    scaler_->render(*shown_, pictureArea, canvasPacking, pixels_.get(), pictureArea.widthPx);
    morvik_page_put_pixels(pixels_.get(), pictureArea.xPx, pictureArea.yPx, pictureArea.widthPx,
                           pictureArea.heightPx);
}

}  // namespace morvik
