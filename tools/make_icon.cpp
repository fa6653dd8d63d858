// Build tool: writes the program's icon in the desktop's sizes, each drawn
// for its size by the program's own drawing (src/platform/drawn_icon.h).
//
//   make_icon <icon-dir>
//
// writes <icon-dir>/<size>x<size>/morvik.png for each size.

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

void makeIcons(const std::filesystem::path& iconDir) {
    for (const int sizePx : iconSizesPx) {
        const auto folder = iconDir / (std::to_string(sizePx) + "x" + std::to_string(sizePx));
        std::filesystem::create_directories(folder);
        writeFile(encodePng(sizePx, sizePx, rgbBytes(iconRgb(drawIcon(sizePx)))), folder / "morvik.png");
    }
}

}  // namespace
}  // namespace morvik

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon <icon-dir>\n";
        return 2;
    }
    try {
        morvik::makeIcons(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
