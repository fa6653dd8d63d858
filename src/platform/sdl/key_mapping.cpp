#include "platform/sdl/key_mapping.h"

#include <optional>
#include <string_view>

#include "pc/cp437.h"
#include "pc/pc_keys.h"

namespace morvik {
namespace {

struct ExtendedKey {
    SDL_Keycode key;
    ExtendedKeyCodes codes;
};

constexpr ExtendedKey extendedKeys[] = {
    {SDLK_F1, extended::functionKey(1)},
    {SDLK_F2, extended::functionKey(2)},
    {SDLK_F3, extended::functionKey(3)},
    {SDLK_F4, extended::functionKey(4)},
    {SDLK_F5, extended::functionKey(5)},
    {SDLK_F6, extended::functionKey(6)},
    {SDLK_F7, extended::functionKey(7)},
    {SDLK_F8, extended::functionKey(8)},
    {SDLK_F9, extended::functionKey(9)},
    {SDLK_F10, extended::functionKey(10)},
    {SDLK_F11, extended::functionKey(11)},
    {SDLK_F12, extended::functionKey(12)},
    {SDLK_HOME, extended::home},
    {SDLK_UP, extended::up},
    {SDLK_PAGEUP, extended::pageUp},
    {SDLK_LEFT, extended::left},
    {SDLK_RIGHT, extended::right},
    {SDLK_END, extended::end},
    {SDLK_DOWN, extended::down},
    {SDLK_PAGEDOWN, extended::pageDown},
    {SDLK_INSERT, extended::insert},
    {SDLK_DELETE, extended::del},
};

// The keypad's second labels, which it has while Num Lock is off.
struct KeypadKey {
    SDL_Keycode key;
    SDL_Keycode actsAs;
};

constexpr KeypadKey keypadKeys[] = {
    {SDLK_KP_7, SDLK_HOME}, {SDLK_KP_8, SDLK_UP},     {SDLK_KP_9, SDLK_PAGEUP},
    {SDLK_KP_4, SDLK_LEFT}, {SDLK_KP_6, SDLK_RIGHT},  {SDLK_KP_1, SDLK_END},
    {SDLK_KP_2, SDLK_DOWN}, {SDLK_KP_3, SDLK_PAGEDOWN}, {SDLK_KP_0, SDLK_INSERT},
    {SDLK_KP_PERIOD, SDLK_DELETE},
};

struct Modifiers {
    bool ctrl;
    bool alt;
    bool shift;
};

// AltGr (right Alt, or Mode on X11) types characters; it is never a
// Ctrl or Alt combination, even where it also reports Ctrl.
Modifiers modifiersOf(Uint16 mod) {
    const bool altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
    return {.ctrl = !altGr && (mod & KMOD_CTRL) != 0,
            .alt = !altGr && (mod & KMOD_LALT) != 0,
            .shift = (mod & KMOD_SHIFT) != 0};
}

std::optional<std::string> extendedKeyText(SDL_Keycode key, Uint16 mod, bool ctrl) {
    if ((mod & KMOD_NUM) == 0) {
        for (const auto& keypad : keypadKeys) {
            if (keypad.key == key) key = keypad.actsAs;
        }
    }
    for (const auto& entry : extendedKeys) {
        if (entry.key == key) return extendedKeyText(entry.codes, ctrl);
    }
    return std::nullopt;
}

// The key text of a KEYDOWN, or none when the key is a character key (its
// TEXTINPUT follows), a modifier, or a combination without a PC code.
std::optional<std::string> keyDownText(const SDL_Keysym& keysym, const Modifiers& modifiers) {
    const SDL_Keycode key = keysym.sym;
    if (key == SDLK_PAUSE || keysym.scancode == SDL_SCANCODE_PAUSE) {
        if (!modifiers.ctrl) return std::nullopt;
        return extendedKey(scan::ctrlBreak);
    }
    switch (key) {
        case SDLK_ESCAPE: return std::string(escapeKey);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return characterKey(control::enter);
        case SDLK_BACKSPACE: return characterKey(control::backspace);
        case SDLK_TAB: return modifiers.shift ? extendedKey(scan::shiftTab) : characterKey(control::tab);
        default: break;
    }
    if (auto text = extendedKeyText(key, keysym.mod, modifiers.ctrl)) return text;
    if (modifiers.ctrl && key >= SDLK_a && key <= SDLK_z)
        return characterKey(control::ctrl(static_cast<char>('A' + (key - SDLK_a))));
    if (modifiers.alt && keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
        return extendedKey(scan::altLetters[keysym.scancode - SDL_SCANCODE_A]);
    }
    return std::nullopt;
}

bool isModifierKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LSHIFT: case SDLK_RSHIFT:
        case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI:
        case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

MappedInput mapKeyDown(const SDL_KeyboardEvent& event, KeyMappingState& state) {
    MappedInput input;
    state.dropPressText = false;
    if (isModifierKey(event.keysym.sym)) return input;
    // F11 is the window's full-screen key and a function key for the program
    // as well; held down, it would flip the window back and forth.
    if (event.keysym.sym == SDLK_F11) input.toggleFullScreen = event.repeat == 0;
    // Held down, it would write a pair of files at each repeat.
    input.keepPicture = event.keysym.sym == SDLK_F12 && event.repeat == 0;
    // F9 is the window's alone: showing the figures must not end a pause.
    if (event.keysym.sym == SDLK_F9) {
        input.toggleStatistics = event.repeat == 0;
        state.dropPressText = true;
        return input;
    }
    const Modifiers modifiers = modifiersOf(event.keysym.mod);
    auto text = keyDownText(event.keysym, modifiers);
    // A Ctrl or Alt combination is one key press even without a code of its
    // own: the text SDL sends for it (Ctrl+1 as "1") must not pass as a character.
    state.dropPressText = text.has_value() || modifiers.ctrl || modifiers.alt;
    if (text) input.keyTexts.push_back(std::move(*text));
    return input;
}

MappedInput mapTextInput(const SDL_TextInputEvent& event, KeyMappingState& state) {
    MappedInput input;
    if (state.dropPressText) {
        state.dropPressText = false;
        return input;
    }
    for (const char code : toCp437(event.text)) input.keyTexts.emplace_back(1, code);
    return input;
}

}  // namespace

MappedInput mapKeyEvent(const SDL_Event& event, KeyMappingState& state) {
    switch (event.type) {
        case SDL_KEYDOWN: return mapKeyDown(event.key, state);
        case SDL_TEXTINPUT: return mapTextInput(event.text, state);
        case SDL_KEYUP:
            // The press is over; text after it comes from somewhere else.
            state.dropPressText = false;
            return {};
        default: return {};
    }
}

}  // namespace morvik
