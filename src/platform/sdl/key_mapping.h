#pragma once
// Window events become key presses here, in SDL's terms, for the one
// translation to the program's key texts (platform/key_press.h).

#include <SDL.h>

#include "platform/key_press.h"

namespace morvik {

// What the previous events leave behind for the next one.
struct KeyMappingState {
    // SDL sends what a press types as a TEXTINPUT after its KEYDOWN; where
    // the KEYDOWN's press types no key (Ctrl+digit, Alt+letter), it is dropped.
    bool dropPressText = false;
};

KeyAction mapKeyEvent(const SDL_Event& event, KeyMappingState& state);

}  // namespace morvik
