#pragma once
// A PNG file of an RGB picture, made in memory with no library, so that a
// window and a page write the same bytes.

#include <cstdint>
#include <vector>

namespace morvik {

// Pixels given as 0xRRGGBB, three bytes each as encodePng takes them.
std::vector<std::uint8_t> rgbBytes(const std::vector<std::uint32_t>& pixels);

// `rgb` holds widthPx * heightPx pixels of three bytes, row by row.
std::vector<std::uint8_t> encodePng(int widthPx, int heightPx, const std::vector<std::uint8_t>& rgb);

// The zlib stream of `data`: deflate with the fixed codes and back references
// up to 32 KB, which packs the long runs and repeated rows of the picture well.
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data);

}  // namespace morvik
