#pragma once
// The platform of a real run: an SDL window with keyboard, tone and clock.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/keep_place.h"
#include "keep/keep_folder.h"
#include "platform/pace_note.h"
#include "platform/platform.h"
#include "platform/program_events.h"
#include "picture/text_note.h"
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
    std::string seedWord = "seed";     // before the time of day in the title
    KeepWords keepWords{};     // of the title's line after F12
    PaceWords paceWords{};             // for the pace in the title
    std::string targetWord = "until";  // before the ball total the balls stop at, in the title
    const NoteFont* noteFont = nullptr;  // glyphs for the note over the picture; none: title only
    bool speak = false;                // say the sentences even when no screen reader runs
    std::string speechLanguage = "en";  // the language tag the speech service speaks in
    bool bright = false;               // show the screen in the projector palette
};

// The device; an observer of the pace and the drop target, which the title
// tells; and the place of F12's files and of the statistics panel.
class WindowPlatform : public Platform, public ProgramEvents, public KeepPlace {
public:
    // A few words after the title and the seed, such as that a replay runs;
    // empty for none.
    virtual void setTitleNote(const std::string& note) = 0;
};

// Opens the window; throws WindowUnavailable.
std::unique_ptr<WindowPlatform> openSdlPlatform(const SdlWindowOptions& options);

}  // namespace morvik
