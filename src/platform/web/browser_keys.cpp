#include "platform/web/browser_keys.h"

#include <algorithm>

#include "platform/key_press.h"

namespace morvik {
namespace {

struct NamedKey {
    std::string_view key;
    KeyName name;
};

// The keypad's keys are named by what they are while Num Lock is as it is.
constexpr NamedKey namedKeys[] = {
    {"Escape", KeyName::escape},   {"Enter", KeyName::enter},
    {"Backspace", KeyName::backspace}, {"Tab", KeyName::tab},
    {"Pause", KeyName::pause},
    {"F1", KeyName::f1},   {"F2", KeyName::f2},   {"F3", KeyName::f3},   {"F4", KeyName::f4},
    {"F5", KeyName::f5},   {"F6", KeyName::f6},   {"F7", KeyName::f7},   {"F8", KeyName::f8},
    {"F9", KeyName::f9},   {"F10", KeyName::f10}, {"F11", KeyName::f11}, {"F12", KeyName::f12},
    {"Home", KeyName::home},         {"ArrowUp", KeyName::up},
    {"PageUp", KeyName::pageUp},     {"ArrowLeft", KeyName::left},
    {"ArrowRight", KeyName::right},  {"End", KeyName::end},
    {"ArrowDown", KeyName::down},    {"PageDown", KeyName::pageDown},
    {"Insert", KeyName::insert},     {"Delete", KeyName::del},
    {"Shift", KeyName::modifier},    {"Control", KeyName::modifier},
    {"Alt", KeyName::modifier},      {"AltGraph", KeyName::modifier},
    {"Meta", KeyName::modifier},     {"OS", KeyName::modifier},
    {"Super", KeyName::modifier},    {"Hyper", KeyName::modifier},
    {"Fn", KeyName::modifier},       {"CapsLock", KeyName::modifier},
    {"NumLock", KeyName::modifier},  {"ScrollLock", KeyName::modifier},
};

KeyName keyNameOf(const BrowserKeyEvent& event) {
    // With Ctrl held the Pause key is named "Cancel" on some systems.
    if (event.code == "Pause" || event.key == "Cancel") return KeyName::pause;
    for (const auto& named : namedKeys) {
        if (named.key == event.key) return named.name;
    }
    return KeyName::other;
}

// One Unicode character in UTF-8, as a typed key is named.
bool isOneCharacter(std::string_view key) {
    const auto leadBytes = std::count_if(key.begin(), key.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    return leadBytes == 1;
}

// The letter a key types, in small letters: the browser names it in capitals with Shift.
char letterOf(std::string_view key) {
    if (key.size() != 1) return '\0';
    const char letter = key[0];
    if (letter >= 'a' && letter <= 'z') return letter;
    if (letter >= 'A' && letter <= 'Z') return static_cast<char>(letter - 'A' + 'a');
    return '\0';
}

// The place of a letter key, "KeyA" to "KeyZ".
int letterPlaceOf(std::string_view code) {
    if (code.size() != 4 || !code.starts_with("Key") || code[3] < 'A' || code[3] > 'Z') return -1;
    return code[3] - 'A';
}

KeyPress keyPressOf(const BrowserKeyEvent& event, const BrowserKeyState& state) {
    return {.name = keyNameOf(event),
            .letter = letterOf(event.key),
            .letterPlace = letterPlaceOf(event.code),
            // A key's name ("Dead", "Unidentified") is no text it types.
            .text = isOneCharacter(event.key) ? event.key : std::string_view{},
            .ctrl = event.ctrl,
            .alt = event.alt,
            .shift = event.shift,
            .altGr = event.altGraph || state.rightAltHeld,
            .repeat = event.repeat};
}

}  // namespace

BrowserKeyResult mapBrowserKeyDown(const BrowserKeyEvent& event, BrowserKeyState& state) {
    if (event.code == "AltRight") state.rightAltHeld = true;
    // The system's own Meta combinations stay with the browser, and so does
    // F12 (its developer tools): the page's buttons keep the picture and the counts.
    if (event.meta || event.key == "F12") return {};
    KeyAction action = translateKeyPress(keyPressOf(event, state));
    // Any key the program does not take keeps the browser's own action, F9 too.
    const bool taken = !action.keyTexts.empty();
    return {.keyTexts = std::move(action.keyTexts), .toggleFullScreen = action.toggleFullScreen,
            .toggleStatistics = action.toggleStatistics, .taken = taken};
}

bool isTheBrowsersOnAPage(const BrowserKeyEvent& event, bool entryOpen) {
    const bool ctrlOnly = event.ctrl && !event.alt && !event.altGraph && !event.meta;
    const bool altOnly = event.alt && !event.ctrl && !event.altGraph && !event.meta;
    const bool letterR = event.code == "KeyR" || event.key == "r" || event.key == "R";
    const bool letterL = event.code == "KeyL" || event.key == "l" || event.key == "L";
    if (event.key == "F6" || event.key == "F5" || (ctrlOnly && letterL)) return true;
    if (altOnly && (event.key == "ArrowLeft" || event.key == "ArrowRight")) return true;
    if (entryOpen) return false;
    return event.key == "Tab" || (ctrlOnly && letterR);
}

void mapBrowserKeyUp(const BrowserKeyEvent& event, BrowserKeyState& state) {
    if (event.code == "AltRight") state.rightAltHeld = false;
}

}  // namespace morvik
