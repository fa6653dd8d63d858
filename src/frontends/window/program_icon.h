#pragma once
// The program's icon, cut from its own board when the program is built.

#include "platform/window_icon.h"

namespace morvik {

WindowIcon programIcon();

}  // namespace morvik
