#pragma once
// Pictures as PNG files: the screen in the standard palette's colours, and any
// RGB picture (the icons).

#include <cstdint>
#include <string>
#include <vector>

#include "pc/screen.h"

namespace morvik {

// `path` is UTF-8. Throws std::runtime_error when the file cannot be written. A file that the
// write made and could not finish is removed; one that was there before, or
// a device, is never removed.
void writePng(const Screen& screen, const std::string& path);

// `rgb` holds widthPx * heightPx pixels of three bytes, row by row.
void writeRgbPng(const std::vector<std::uint8_t>& rgb, int widthPx, int heightPx, const std::string& path);

}  // namespace morvik
