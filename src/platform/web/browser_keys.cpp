#include "platform/web/browser_keys.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"

namespace morvik {
namespace {

std::string character(int code) { return std::string(1, static_cast<char>(code)); }
std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Ctrl+Break: code 0 and scan code 0.
const std::string breakKey(2, '\0');

struct ExtendedKey {
    std::string_view key;
    int scanCode;
    int ctrlScanCode;  // 0: Ctrl changes nothing
};

// The keypad's keys with Num Lock off arrive under these names too.
constexpr ExtendedKey extendedKeys[] = {
    {"F1", 59, 0},          {"F2", 60, 0},         {"F3", 61, 0},
    {"F4", 62, 0},          {"F5", 63, 0},         {"F6", 64, 0},
    {"F7", 65, 0},          {"F8", 66, 0},         {"F9", 67, 0},
    {"F10", 68, 0},         {"F11", 133, 0},       {"F12", 134, 0},
    {"Home", 71, 119},
    {"ArrowUp", 72, 0},     {"PageUp", 73, 132},   {"ArrowLeft", 75, 115},
    {"ArrowRight", 77, 116}, {"End", 79, 117},     {"ArrowDown", 80, 0},
    {"PageDown", 81, 118},  {"Insert", 82, 0},     {"Delete", 83, 0},
};

// PC scan codes of the letter keys by their place on the keyboard, A to Z;
// Alt+letter is code 0 and this code.
constexpr int letterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

constexpr std::string_view modifierKeys[] = {"Shift", "Control", "Alt", "AltGraph", "Meta",
                                             "OS", "Super", "Hyper", "Fn", "CapsLock",
                                             "NumLock", "ScrollLock"};

bool isModifierKey(std::string_view key) {
    return std::find(std::begin(modifierKeys), std::end(modifierKeys), key) !=
           std::end(modifierKeys);
}

struct Modifiers {
    bool ctrl;
    bool alt;
    bool shift;
};

// AltGr (the right Alt key, or a layout's AltGraph) types characters; it is
// never a Ctrl or Alt combination, even where it also reports Ctrl and Alt.
Modifiers modifiersOf(const BrowserKeyEvent& event, const BrowserKeyState& state) {
    const bool altGr = event.altGraph || state.rightAltHeld;
    return {.ctrl = !altGr && event.ctrl, .alt = !altGr && event.alt, .shift = event.shift};
}

// One Unicode character in UTF-8, as a typed key is named.
bool isOneCharacter(std::string_view key) {
    const auto leadBytes = std::count_if(key.begin(), key.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    return leadBytes == 1;
}

std::optional<int> asciiLetterIndex(std::string_view key) {
    if (key.size() != 1) return std::nullopt;
    const char letter = key[0];
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    return std::nullopt;
}

// The place of a letter key, "KeyA" to "KeyZ".
std::optional<int> letterPlace(std::string_view code) {
    if (code.size() != 4 || !code.starts_with("Key") || code[3] < 'A' || code[3] > 'Z') {
        return std::nullopt;
    }
    return code[3] - 'A';
}

std::optional<std::string> extendedKeyText(std::string_view key, bool ctrl) {
    for (const auto& extendedKey : extendedKeys) {
        if (extendedKey.key != key) continue;
        const bool ctrlVariant = ctrl && extendedKey.ctrlScanCode != 0;
        return extended(ctrlVariant ? extendedKey.ctrlScanCode : extendedKey.scanCode);
    }
    return std::nullopt;
}

// The key text of a key that is not typed as a character, if it has one.
std::optional<std::string> namedKeyText(const BrowserKeyEvent& event, const Modifiers& modifiers) {
    if (event.key == "Escape") return character(27);
    if (event.key == "Enter") return character(13);
    if (event.key == "Backspace") return character(8);
    if (event.key == "Tab") return modifiers.shift ? extended(15) : character(9);
    if (auto text = extendedKeyText(event.key, modifiers.ctrl)) return text;
    if (modifiers.ctrl) {
        if (const auto letter = asciiLetterIndex(event.key)) return character(*letter + 1);
    }
    if (modifiers.alt) {
        if (const auto place = letterPlace(event.code)) return extended(letterScanCodes[*place]);
    }
    return std::nullopt;
}

bool isPause(const BrowserKeyEvent& event) {
    // With Ctrl held the Pause key is named "Cancel" on some systems.
    return event.code == "Pause" || event.key == "Pause" || event.key == "Cancel";
}

BrowserKeyResult taking(std::vector<std::string> keyTexts) {
    return {.keyTexts = std::move(keyTexts), .toggleFullScreen = false, .taken = true};
}

}  // namespace

BrowserKeyResult mapBrowserKeyDown(const BrowserKeyEvent& event, BrowserKeyState& state) {
    if (event.code == "AltRight") state.rightAltHeld = true;
    // Modifiers alone, and the system's own Meta combinations, stay with the browser.
    if (isModifierKey(event.key) || event.meta) return {};
    const Modifiers modifiers = modifiersOf(event, state);
    if (isPause(event)) return modifiers.ctrl ? taking({breakKey}) : BrowserKeyResult{};
    if (auto text = namedKeyText(event, modifiers)) {
        BrowserKeyResult result = taking({std::move(*text)});
        // F11 is the page's full-screen key and a function key for the program
        // as well; held down, it would flip the page back and forth.
        result.toggleFullScreen = event.key == "F11" && !event.repeat;
        return result;
    }
    // A Ctrl or Alt combination without a code of its own (Ctrl+1) is no
    // character; the browser may keep it (Ctrl+1 picks a tab).
    if (modifiers.ctrl || modifiers.alt || !isOneCharacter(event.key)) return {};
    std::vector<std::string> keyTexts;
    for (const char code : toCp437(event.key)) keyTexts.emplace_back(1, code);
    if (keyTexts.empty()) return {};  // a character without a code page 437 code
    return taking(std::move(keyTexts));
}

void mapBrowserKeyUp(const BrowserKeyEvent& event, BrowserKeyState& state) {
    if (event.code == "AltRight") state.rightAltHeld = false;
}

}  // namespace morvik
