#pragma once
// The picture a desktop shows for the program's window, in its task bar and
// window list: a square in the standard palette's colours.

#include <cstdint>
#include <span>

namespace morvik {

struct WindowIcon {
    int sizePx = 0;
    std::span<const std::uint8_t> colours;  // sizePx * sizePx colour indices, rows from the top
};

}  // namespace morvik
