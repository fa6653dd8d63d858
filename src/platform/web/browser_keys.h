#pragma once
// Keyboard events of a page become key presses here, in the browser's
// terms, for the one translation to the program's key texts
// (platform/key_press.h); and the keys a page leaves to the browser. Plain
// C++ on the fields of a KeyboardEvent, so that it is tested without a browser.

#include <string>
#include <string_view>
#include <vector>

namespace morvik {

// The fields of one keydown or keyup that the mapping reads.
struct BrowserKeyEvent {
    std::string_view key;   // KeyboardEvent.key: "a", "ä", "Enter", "ArrowLeft", "Dead"
    std::string_view code;  // KeyboardEvent.code, the key's place: "KeyA", "AltRight"
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    bool altGraph = false;  // getModifierState("AltGraph")
    bool repeat = false;
};

// What the previous events leave behind: the right Alt key types
// characters (AltGr) while it is held, as in the window.
struct BrowserKeyState {
    bool rightAltHeld = false;
};

struct BrowserKeyResult {
    std::vector<std::string> keyTexts;
    bool toggleFullScreen = false;
    bool toggleStatistics = false;  // F9, the page's alone
    // The program takes the key, so the browser's own action is stopped.
    bool taken = false;
};

BrowserKeyResult mapBrowserKeyDown(const BrowserKeyEvent& event, BrowserKeyState& state);

// The keys that move the focus out of a page, reload it or leave it, which
// the page leaves to the browser wherever the program does nothing with
// them: F6, Ctrl+L, F5 and Alt+Left or Right always; Tab, Shift+Tab and
// Ctrl+R unless an entry is open, where they are the entry's own (blanks to
// the next tab stop, the insert mode).
bool isTheBrowsersOnAPage(const BrowserKeyEvent& event, bool entryOpen);
void mapBrowserKeyUp(const BrowserKeyEvent& event, BrowserKeyState& state);

}  // namespace morvik
