// Build tool: draws the board as the program shows it when it asks for p (the
// ball at its start above the first rows of nails), cuts a square from it and
// writes the program's icon in the desktop's sizes, and the same square as a
// C++ source for the window's own icon.
//
//   make_icon <icon-dir> <output.cpp>
//
// writes <icon-dir>/<size>x<size>/morvik.png for each size.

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
