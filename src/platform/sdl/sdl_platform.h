#pragma once
// The platform of a real run: an SDL window with keyboard, tone and clock.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/window_icon.h"

namespace morvik {

// The window cannot be opened: no display, or SDL refused.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SdlWindowOptions {
    std::string title;                 // the program's name; the seed in use follows it
    WindowIcon icon{};                 // shown where the desktop shows one; none without pixels
    std::optional<float> timeOfDay{};  // the time of day to seed from; the clock's otherwise
};

class WindowPlatform : public Platform {
public:
    // A few words after the title and the seed, such as that a replay runs;
    // empty for none.
    virtual void setTitleNote(const std::string& note) = 0;
};

// Opens the window; throws WindowUnavailable.
std::unique_ptr<WindowPlatform> openSdlPlatform(const SdlWindowOptions& options);

}  // namespace morvik
