#pragma once
// The platform of a real run: an SDL window with keyboard, tone and clock.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/platform.h"
#include "platform/window_icon.h"

namespace morvik {

// The window cannot be opened: no display, or SDL refused.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the window, titled `windowTitle` and showing `icon` where the desktop
// shows one (an icon without pixels is left out); throws WindowUnavailable.
std::unique_ptr<Platform> openSdlPlatform(const std::string& windowTitle, const WindowIcon& icon);

}  // namespace morvik
