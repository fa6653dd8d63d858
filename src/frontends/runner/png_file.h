#pragma once
// The screen as a 640 x 350 RGB picture file in the standard palette's colours.

#include <string>

#include "platform/screen.h"

namespace morvik {

// Throws std::runtime_error when the file cannot be written.
void writePng(const Screen& screen, const std::string& path);

// Reads a picture written by writePng (or any 640 x 350 PNG in the palette's
// colours) back into colour indices. Throws std::runtime_error when the file
// cannot be read, has another size or holds a colour outside the palette.
Screen readPng(const std::string& path);

}  // namespace morvik
