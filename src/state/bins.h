#pragma once

#include <array>

namespace morvik {

// One bin for each number of right passes, 0 to 10, and a value for each.
inline constexpr int binCount = 11;
using BinTable = std::array<float, binCount>;

}  // namespace morvik
