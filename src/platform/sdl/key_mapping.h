#pragma once
// Window events become the program's key texts here and nowhere else: one
// character in code page 437, or code 0 followed by the PC scan code of an
// extended key.

#include <string>
#include <vector>

#include <SDL.h>

namespace morvik {

// What the previous events leave behind for the next one.
struct KeyMappingState {
    // The last KEYDOWN was taken as a key of its own, so the TEXTINPUT that
    // SDL may send for the same press (Ctrl+digit, Alt+letter) is dropped.
    bool dropPressText = false;
};

struct MappedInput {
    std::vector<std::string> keyTexts;
    bool toggleFullScreen = false;  // F11 also switches the window
    bool keepPicture = false;       // F12 also keeps the picture and the counts
    bool toggleStatistics = false;  // F9 shows or hides the statistics, and is no key of the program's
};

MappedInput mapKeyEvent(const SDL_Event& event, KeyMappingState& state);

}  // namespace morvik
