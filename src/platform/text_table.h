#pragma once

#include <string>
#include <vector>

namespace morvik {

// Rows of cells, UTF-8, the first row the heads: the statistics of a run as
// a window or a page shows them beside the picture.
using TextTable = std::vector<std::vector<std::string>>;

}  // namespace morvik
