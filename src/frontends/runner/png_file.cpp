#include "frontends/runner/png_file.h"

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace morvik {
namespace {

constexpr int bytesPerPixel = 3;
constexpr int rowBytes = screenWidthPx * bytesPerPixel;

std::runtime_error pngError(const std::string& what, const std::string& path, const png_image& image) {
    return std::runtime_error(what + " " + path + ": " + image.message);
}

}  // namespace

void writePng(const Screen& screen, const std::string& path) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(rowBytes) * screenHeightPx);
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x) {
            const std::uint32_t colour = standardPalette[screen.at(x, y) & 0x0F];
            std::uint8_t* pixel = &rgb[y * rowBytes + x * bytesPerPixel];
            pixel[0] = static_cast<std::uint8_t>(colour >> 16);
            pixel[1] = static_cast<std::uint8_t>(colour >> 8);
            pixel[2] = static_cast<std::uint8_t>(colour);
        }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = screenWidthPx;
    image.height = screenHeightPx;
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), rowBytes, nullptr))
        throw pngError("cannot write", path, image);
}

}  // namespace morvik
