#pragma once
// The program's icon, cut from its own board when the program is built.

#include "platform/sdl/window_icon.h"

namespace morvik {

WindowIcon programIcon();

}  // namespace morvik
