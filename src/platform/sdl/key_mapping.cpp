#include "platform/sdl/key_mapping.h"

#include <optional>
#include <string_view>

#include "platform/cp437.h"

namespace morvik {
namespace {

std::string character(int code) { return std::string(1, static_cast<char>(code)); }
std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Ctrl+Break: code 0 and scan code 0.
const std::string breakKey(2, '\0');

struct ExtendedKey {
    SDL_Keycode key;
    int scanCode;
    int ctrlScanCode;  // 0: Ctrl changes nothing
};

constexpr ExtendedKey extendedKeys[] = {
    {SDLK_F1, 59, 0},        {SDLK_F2, 60, 0},        {SDLK_F3, 61, 0},
    {SDLK_F4, 62, 0},        {SDLK_F5, 63, 0},        {SDLK_F6, 64, 0},
    {SDLK_F7, 65, 0},        {SDLK_F8, 66, 0},        {SDLK_F9, 67, 0},
    {SDLK_F10, 68, 0},       {SDLK_F12, 134, 0},      {SDLK_HOME, 71, 119},
    {SDLK_UP, 72, 0},        {SDLK_PAGEUP, 73, 132},  {SDLK_LEFT, 75, 115},
    {SDLK_RIGHT, 77, 116},   {SDLK_END, 79, 117},     {SDLK_DOWN, 80, 0},
    {SDLK_PAGEDOWN, 81, 118}, {SDLK_INSERT, 82, 0},   {SDLK_DELETE, 83, 0},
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

// PC scan codes of the letter keys by their place on the keyboard, A to Z;
// Alt+letter is code 0 and this code.
constexpr int letterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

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
    for (const auto& extendedKey : extendedKeys) {
        if (extendedKey.key != key) continue;
        const bool ctrlVariant = ctrl && extendedKey.ctrlScanCode != 0;
        return extended(ctrlVariant ? extendedKey.ctrlScanCode : extendedKey.scanCode);
    }
    return std::nullopt;
}

// The key text of a KEYDOWN, or none when the key is a character key (its
// TEXTINPUT follows), a modifier, or a combination without a PC code.
std::optional<std::string> keyDownText(const SDL_Keysym& keysym, const Modifiers& modifiers) {
    const SDL_Keycode key = keysym.sym;
    if (key == SDLK_PAUSE || keysym.scancode == SDL_SCANCODE_PAUSE) {
        return modifiers.ctrl ? std::optional(breakKey) : std::nullopt;
    }
    switch (key) {
        case SDLK_ESCAPE: return character(27);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return character(13);
        case SDLK_BACKSPACE: return character(8);
        case SDLK_TAB: return modifiers.shift ? extended(15) : character(9);
        default: break;
    }
    if (auto text = extendedKeyText(key, keysym.mod, modifiers.ctrl)) return text;
    if (modifiers.ctrl && key >= SDLK_a && key <= SDLK_z) return character(key - SDLK_a + 1);
    if (modifiers.alt && keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
        return extended(letterScanCodes[keysym.scancode - SDL_SCANCODE_A]);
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
    if (event.keysym.sym == SDLK_F11) {
        // Held down, it would flip the window back and forth.
        input.toggleFullScreen = event.repeat == 0;
        state.dropPressText = true;
        return input;
    }
    // Held down, it would write a pair of files at each repeat.
    input.keepPicture = event.keysym.sym == SDLK_F12 && event.repeat == 0;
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
