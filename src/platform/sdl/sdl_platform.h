#pragma once
// The platform of a real run: an SDL window with keyboard, tone and clock.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/platform.h"

namespace morvik {

// The window cannot be opened: no display, or SDL refused.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the window, titled `windowTitle`; throws WindowUnavailable.
std::unique_ptr<Platform> openSdlPlatform(const std::string& windowTitle);

}  // namespace morvik
