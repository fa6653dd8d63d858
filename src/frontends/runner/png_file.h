#pragma once
// The screen as a 640 x 350 RGB picture file in the standard palette's colours.

#include <string>

#include "platform/screen.h"

namespace morvik {

// Throws std::runtime_error when the file cannot be written.
void writePng(const Screen& screen, const std::string& path);

}  // namespace morvik
