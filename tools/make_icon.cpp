// Build tool: draws the board as the program shows it when it asks for p (the
// ball at its start above the first rows of nails), cuts a square from it and
// writes the program's icon in the desktop's sizes, and the same square as a
// C++ source for the window's own icon.
//
//   make_icon <icon-dir> <output.cpp>
//
// writes <icon-dir>/<size>x<size>/morvik.png for each size, and
// <icon-dir>/morvik.ico with the sizes a Windows program shows, from 16 up.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontends/runner/headless_run.h"
#include "frontends/runner/png_file.h"
#include "tools/icon_picture.h"
#include "keep/png_encoder.h"

namespace morvik {
namespace {

// The ball at (320, 35) at the top and five rows of nails below it.
constexpr int squareXPx = 256;
constexpr int squareYPx = 26;
constexpr int squareSizePx = 128;

constexpr int iconSizesPx[] = {48, 64, 128, 256};
constexpr int windowsIconSizesPx[] = {16, 24, 32, 48, 64, 128, 256};

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An .ico file whose images are PNG files, as Windows reads them since Vista.
void writeWindowsIcon(const std::vector<std::uint8_t>& square, const std::filesystem::path& path) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const int sizePx : windowsIconSizesPx)
        images.push_back(encodePng(sizePx, sizePx, rgbBytes(scaleSquare(square, squareSizePx, sizePx))));
    std::vector<std::uint8_t> out;
    putLittleEndian(out, 0, 2);  // reserved
    putLittleEndian(out, 1, 2);  // an icon
    putLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int sizePx = windowsIconSizesPx[i];
        putLittleEndian(out, sizePx >= 256 ? 0 : sizePx, 1);  // 0 stands for 256
        putLittleEndian(out, sizePx >= 256 ? 0 : sizePx, 1);
        putLittleEndian(out, 0, 2);   // no palette, reserved
        putLittleEndian(out, 1, 2);   // colour planes
        putLittleEndian(out, 32, 2);  // bits per pixel
        putLittleEndian(out, static_cast<std::uint32_t>(images[i].size()), 4);
        putLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

void writeIconSource(const std::vector<std::uint8_t>& colours, const std::filesystem::path& path) {
    std::ofstream out(path);
    out << "// Made by tools/make_icon.cpp from the program's board; do not edit.\n\n"
        << "#include \"frontends/window/program_icon.h\"\n\n"
        << "#include <array>\n#include <cstdint>\n\n"
        << "namespace morvik {\nnamespace {\n\n"
        << "constexpr std::array<std::uint8_t, " << colours.size() << "> iconColours = {";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        out << (i % squareSizePx == 0 ? "\n    " : "") << int{colours[i]} << ',';
    }
    out << "\n};\n\n}  // namespace\n\n"
        << "WindowIcon programIcon() { return {" << squareSizePx << ", iconColours}; }\n\n"
        << "}  // namespace morvik\n";
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void makeIcons(const std::filesystem::path& iconDir, const std::filesystem::path& sourcePath) {
    const HeadlessResult question = runHeadless({.timeOfDay = 43200.0f, .keys = ""});
    const std::vector<std::uint8_t> square =
        cutSquare(question.screen, squareXPx, squareYPx, squareSizePx);
    for (const int sizePx : iconSizesPx) {
        const auto folder = iconDir / (std::to_string(sizePx) + "x" + std::to_string(sizePx));
        std::filesystem::create_directories(folder);
        writeRgbPng(rgbBytes(scaleSquare(square, squareSizePx, sizePx)), sizePx, sizePx, (folder / "morvik.png").string());
    }
    writeWindowsIcon(square, iconDir / "morvik.ico");
    writeIconSource(square, sourcePath);
}

}  // namespace
}  // namespace morvik

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_icon <icon-dir> <output.cpp>\n";
        return 2;
    }
    try {
        morvik::makeIcons(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
