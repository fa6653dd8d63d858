// Build tool: writes the program's icon in the desktop's sizes, each drawn
// for its size by the program's own drawing (src/picture/drawn_icon.h).
//
//   make_icon <icon-dir>
//
// writes <icon-dir>/<size>x<size>/morvik.png for each size, and
// <icon-dir>/morvik.ico with all of them for the Windows programs.
//
//   make_icon --png <size> <file>
//
// writes the icon of one size, as the pages' web app manifest names it.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/drawn_icon.h"
#include "keep/png_encoder.h"

namespace morvik {
namespace {

void writeFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct SizedPng {
    int sizePx;
    std::vector<std::uint8_t> bytes;
};

// An .ico file whose images are PNG files, as Windows reads them since Vista.
std::vector<std::uint8_t> windowsIcon(const std::vector<SizedPng>& images) {
    std::vector<std::uint8_t> out;
    putLittleEndian(out, 0, 2);  // reserved
    putLittleEndian(out, 1, 2);  // an icon
    putLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const auto& [sizePx, bytes] : images) {
        putLittleEndian(out, sizePx >= 256 ? 0 : sizePx, 1);  // 0 stands for 256
        putLittleEndian(out, sizePx >= 256 ? 0 : sizePx, 1);
        putLittleEndian(out, 0, 2);   // no palette, reserved
        putLittleEndian(out, 1, 2);   // colour planes
        putLittleEndian(out, 32, 2);  // bits per pixel
        putLittleEndian(out, static_cast<std::uint32_t>(bytes.size()), 4);
        putLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(bytes.size());
    }
    for (const auto& image : images) out.insert(out.end(), image.bytes.begin(), image.bytes.end());
    return out;
}

void makeIcons(const std::filesystem::path& iconDir) {
    std::vector<SizedPng> images;
    for (const int sizePx : iconSizesPx) {
        const auto folder = iconDir / (std::to_string(sizePx) + "x" + std::to_string(sizePx));
        std::filesystem::create_directories(folder);
        images.push_back({sizePx, encodePng(sizePx, sizePx, rgbBytes(iconRgb(drawIcon(sizePx))))});
        writeFile(images.back().bytes, folder / "morvik.png");
    }
    writeFile(windowsIcon(images), iconDir / "morvik.ico");
}

}  // namespace
}  // namespace morvik

int main(int argc, char** argv) {
    const bool onePng = argc == 4 && std::string(argv[1]) == "--png";
    if (argc != 2 && !onePng) {
        std::cerr << "usage: make_icon <icon-dir> | make_icon --png <size> <file>\n";
        return 2;
    }
    try {
        if (onePng) {
            const int sizePx = std::stoi(argv[2]);
            morvik::writeFile(morvik::encodePng(sizePx, sizePx, morvik::rgbBytes(morvik::iconRgb(morvik::drawIcon(sizePx)))),
                              argv[3]);
            return 0;
        }
        morvik::makeIcons(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
