#pragma once
// The program's icon for its window: the picture of the installed icons.

#include "platform/sdl/window_icon.h"

namespace morvik {

WindowIcon programIcon();

}  // namespace morvik
