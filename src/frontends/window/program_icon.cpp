#include "frontends/window/program_icon.h"

#include <cstdint>
#include <vector>

#include "picture/drawn_icon.h"

namespace morvik {

// The size of the installed icon that desktops most often show for a window.
constexpr int windowIconPx = 128;

WindowIcon programIcon() {
    static const std::vector<std::uint8_t> colours = drawIcon(windowIconPx);
    return {windowIconPx, colours};
}

}  // namespace morvik
