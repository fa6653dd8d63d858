#pragma once
// The desktop's speech service, which says the program's sentences to a
// reader who cannot see the window: speech-dispatcher where the desktop has
// it. Without the service, or without its library, the window stays silent.

#include <memory>
#include <string>

namespace morvik {

class DesktopSpeech {
public:
    virtual ~DesktopSpeech() = default;
    // Queued behind the sentences before it; returns at once.
    virtual void say(const std::string& utf8) = 0;
};

// A connection named after the program, speaking the language of the tag
// ("en", "de"); none where no speech service answers.
std::unique_ptr<DesktopSpeech> openDesktopSpeech(const std::string& clientName,
                                                 const std::string& languageTag);

// Whether the desktop says that a screen reader runs: the accessibility
// bus's ScreenReaderEnabled, which Orca sets while it runs.
bool screenReaderRunning();

}  // namespace morvik
