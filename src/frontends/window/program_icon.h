#pragma once
// The program's icon for its window: the picture of the installed icons.

#include "platform/window_icon.h"

namespace morvik {

WindowIcon programIcon();

}  // namespace morvik
