#include "frontends/runner/png_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "keep/new_file.h"
#include "keep/png_encoder.h"

namespace morvik {

void writePng(const Screen& screen, const std::string& path) {
    std::vector<std::uint32_t> colours;
    colours.reserve(std::size_t(screenWidthPx) * screenHeightPx);
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x) colours.push_back(standardPalette[screen.at(x, y) & 0x0F]);
    writeRgbPng(rgbBytes(colours), screenWidthPx, screenHeightPx, path);
}

void writeRgbPng(const std::vector<std::uint8_t>& rgb, int widthPx, int heightPx, const std::string& path) {
    const std::vector<std::uint8_t> png = encodePng(widthPx, heightPx, rgb);
    // A file made here is removed if it cannot be written whole; whatever was
    // there before (a file, a device, a link's target) is written over, and stays.
    const std::filesystem::path file = pathOfUtf8(path);
    int error = writeNewFile(file, png.data(), png.size());
    if (error == EEXIST) error = overwriteFile(file, png.data(), png.size());
    if (error != 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace morvik
