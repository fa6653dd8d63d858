#include "platform/web/browser_keys.h"

#include <algorithm>
#include <optional>

#include "pc/cp437.h"
#include "pc/pc_keys.h"

namespace morvik {
namespace {

struct ExtendedKey {
    std::string_view key;
    ExtendedKeyCodes codes;
};

constexpr ExtendedKey extendedKeys[] = {
    {"F1", extended::functionKey(1)},
    {"F2", extended::functionKey(2)},
    {"F3", extended::functionKey(3)},
    {"F4", extended::functionKey(4)},
    {"F5", extended::functionKey(5)},
    {"F6", extended::functionKey(6)},
    {"F7", extended::functionKey(7)},
    {"F8", extended::functionKey(8)},
    {"F9", extended::functionKey(9)},
    {"F10", extended::functionKey(10)},
    {"F11", extended::functionKey(11)},
    {"F12", extended::functionKey(12)},
    {"Home", extended::home},
    {"ArrowUp", extended::up},
    {"PageUp", extended::pageUp},
    {"ArrowLeft", extended::left},
    {"ArrowRight", extended::right},
    {"End", extended::end},
    {"ArrowDown", extended::down},
    {"PageDown", extended::pageDown},
    {"Insert", extended::insert},
    {"Delete", extended::del},
};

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
    for (const auto& entry : extendedKeys) {
        if (entry.key == key) return extendedKeyText(entry.codes, ctrl);
    }
    return std::nullopt;
}

// The key text of a key that is not typed as a character, if it has one.
std::optional<std::string> namedKeyText(const BrowserKeyEvent& event, const Modifiers& modifiers) {
    if (event.key == "Escape") return std::string(escapeKey);
    if (event.key == "Enter") return characterKey(control::enter);
    if (event.key == "Backspace") return characterKey(control::backspace);
    if (event.key == "Tab") {
        return modifiers.shift ? extendedKey(scan::shiftTab) : characterKey(control::tab);
    }
    if (auto text = extendedKeyText(event.key, modifiers.ctrl)) return text;
    if (modifiers.ctrl) {
        if (const auto letter = asciiLetterIndex(event.key)) {
            return characterKey(control::ctrl(static_cast<char>('A' + *letter)));
        }
    }
    if (modifiers.alt) {
        if (const auto place = letterPlace(event.code)) return extendedKey(scan::altLetters[*place]);
    }
    return std::nullopt;
}

bool isPause(const BrowserKeyEvent& event) {
    // With Ctrl held the Pause key is named "Cancel" on some systems.
    return event.code == "Pause" || event.key == "Pause" || event.key == "Cancel";
}

BrowserKeyResult taking(std::vector<std::string> keyTexts) {
    return {.keyTexts = std::move(keyTexts), .toggleFullScreen = false, .toggleStatistics = false, .taken = true};
}

}  // namespace

BrowserKeyResult mapBrowserKeyDown(const BrowserKeyEvent& event, BrowserKeyState& state) {
    if (event.code == "AltRight") state.rightAltHeld = true;
    // Modifiers alone, and the system's own Meta combinations, stay with the browser.
    if (isModifierKey(event.key) || event.meta) return {};
    // F12 stays the browser's (its developer tools); the page's buttons keep
    // the picture and the counts.
    if (event.key == "F12") return {};
    // F9 shows and hides the statistics; the program never sees it, so that
    // it ends no pause, and the browser keeps its own action, as for any key
    // the program does not take.
    if (event.key == "F9") return {.keyTexts = {}, .toggleFullScreen = false, .toggleStatistics = !event.repeat, .taken = false};
    const Modifiers modifiers = modifiersOf(event, state);
    if (isPause(event)) {
        return modifiers.ctrl ? taking({extendedKey(scan::ctrlBreak)}) : BrowserKeyResult{};
    }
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
