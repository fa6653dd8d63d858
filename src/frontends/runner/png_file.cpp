#include "frontends/runner/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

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
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const int savedErrno = errno;
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(written ? errno : savedErrno));
    }
}

}  // namespace morvik
