/*
 * Turns SDL's keyboard events into the program's key actions. A KEYDOWN is first described as a
 * KeyPress free of SDL's types, which translateKeyPress then judges; a TEXTINPUT brings typed
 * characters, which go to typedKeyTexts. The two events are tied together by the caller's
 * KeyMappingState, so events must be passed in the order they arrive, with the same state each
 * time.
 */
#include "platform/sdl/key_mapping.h"

namespace morvik {
namespace {

struct NamedKey {
    SDL_Keycode key;
    KeyName name;
};

// Matched by SDL's key code, so these follow the user's layout. Keys that only modify others are
// listed to keep them apart from KeyName::other.
constexpr NamedKey namedKeys[] = {
    {SDLK_ESCAPE, KeyName::escape},  {SDLK_RETURN, KeyName::enter},
    {SDLK_KP_ENTER, KeyName::enter}, {SDLK_BACKSPACE, KeyName::backspace},
    {SDLK_TAB, KeyName::tab},        {SDLK_PAUSE, KeyName::pause},
    {SDLK_F1, KeyName::f1},          {SDLK_F2, KeyName::f2},
    {SDLK_F3, KeyName::f3},          {SDLK_F4, KeyName::f4},
    {SDLK_F5, KeyName::f5},          {SDLK_F6, KeyName::f6},
    {SDLK_F7, KeyName::f7},          {SDLK_F8, KeyName::f8},
    {SDLK_F9, KeyName::f9},          {SDLK_F10, KeyName::f10},
    {SDLK_F11, KeyName::f11},        {SDLK_F12, KeyName::f12},
    {SDLK_HOME, KeyName::home},      {SDLK_UP, KeyName::up},
    {SDLK_PAGEUP, KeyName::pageUp},  {SDLK_LEFT, KeyName::left},
    {SDLK_RIGHT, KeyName::right},    {SDLK_END, KeyName::end},
    {SDLK_DOWN, KeyName::down},      {SDLK_PAGEDOWN, KeyName::pageDown},
    {SDLK_INSERT, KeyName::insert},  {SDLK_DELETE, KeyName::del},
    {SDLK_LCTRL, KeyName::modifier}, {SDLK_RCTRL, KeyName::modifier},
    {SDLK_LSHIFT, KeyName::modifier}, {SDLK_RSHIFT, KeyName::modifier},
    {SDLK_LALT, KeyName::modifier},  {SDLK_RALT, KeyName::modifier},
    {SDLK_LGUI, KeyName::modifier},  {SDLK_RGUI, KeyName::modifier},
    {SDLK_MODE, KeyName::modifier},  {SDLK_CAPSLOCK, KeyName::modifier},
    {SDLK_NUMLOCKCLEAR, KeyName::modifier}, {SDLK_SCROLLLOCK, KeyName::modifier},
};

// SDL names a keypad key by its place; while Num Lock is off it has its
// second label.
constexpr NamedKey keypadCursorKeys[] = {
    {SDLK_KP_7, KeyName::home}, {SDLK_KP_8, KeyName::up},    {SDLK_KP_9, KeyName::pageUp},
    {SDLK_KP_4, KeyName::left}, {SDLK_KP_6, KeyName::right}, {SDLK_KP_1, KeyName::end},
    {SDLK_KP_2, KeyName::down}, {SDLK_KP_3, KeyName::pageDown}, {SDLK_KP_0, KeyName::insert},
    {SDLK_KP_PERIOD, KeyName::del},
};

// The order of the checks matters: the Pause scan code first, then the keypad's second labels,
// then the general table. With Num Lock off, keypad 7 is home; with it on, the key is in neither
// table searched and comes out as other.
KeyName keyNameOf(const SDL_Keysym& keysym) {
    // Ctrl+Break may come with no key code, only the Pause key's scan code.
    if (keysym.scancode == SDL_SCANCODE_PAUSE) return KeyName::pause;
    if ((keysym.mod & KMOD_NUM) == 0) {
        for (const auto& keypad : keypadCursorKeys) {
            if (keypad.key == keysym.sym) return keypad.name;
        }
    }
    for (const auto& named : namedKeys) {
        if (named.key == keysym.sym) return named.name;
    }
    return KeyName::other;
}

// The press of a KEYDOWN; what it types comes in the TEXTINPUT after it.
KeyPress keyPressOf(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& keysym = event.keysym;
    const SDL_Scancode place = keysym.scancode;
    // The place is the physical key, counted from 0 at A as on a US keyboard, while the letter is
    // what the layout makes of it. On a French keyboard the key that types "a" sits where Q is,
    // which gives letter 'a' and letterPlace 16. A key outside that range has -1.
    const bool letterPlace = place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z;
    return {.name = keyNameOf(keysym),
            .letter = keysym.sym >= SDLK_a && keysym.sym <= SDLK_z ? static_cast<char>(keysym.sym) : '\0',
            .letterPlace = letterPlace ? place - SDL_SCANCODE_A : -1,
            .text = {},
            .ctrl = (keysym.mod & KMOD_CTRL) != 0,
            // The right Alt is AltGr, which SDL reports as Mode on X11.
            .alt = (keysym.mod & KMOD_LALT) != 0,
            .shift = (keysym.mod & KMOD_SHIFT) != 0,
            .altGr = (keysym.mod & (KMOD_RALT | KMOD_MODE)) != 0,
            .repeat = event.repeat != 0};
}

}  // namespace

KeyAction mapKeyEvent(const SDL_Event& event, KeyMappingState& state) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            KeyAction action = translateKeyPress(keyPressOf(event.key));
            // Assigned on each press, even to false, so that a mark left by an earlier press
            // cannot swallow the text of this one.
            state.dropPressText = action.typedTextIsNoKey;
            return action;
        }
        case SDL_TEXTINPUT: {
            const bool drop = state.dropPressText;
            // The mark is used up by one TEXTINPUT, so a second text after the same press gets
            // through.
            state.dropPressText = false;
            if (drop) return {};
            return {.keyTexts = typedKeyTexts(event.text.text)};
        }
        case SDL_KEYUP:
            // The press is over; text after it comes from somewhere else.
            state.dropPressText = false;
            return {};
        default: return {};
    }
}

}  // namespace morvik
