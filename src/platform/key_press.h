#pragma once
// One key press as every back end reports it, and the one decision from there
// to the program's key texts (pc/pc_keys.h). A back end fills a KeyPress from
// its own events, naming keys in its device's terms only, and hands it to
// translateKeyPress.

#include <string>
#include <string_view>
#include <vector>

namespace morvik {

// The keys the decision tells apart by name. Every other key is `other`:
// the typing keys (Ctrl and Alt combinations go by `letter` and `letterPlace`),
// dead keys, and keys the program has no use for.
enum class KeyName : unsigned char {
    other,
    modifier,  // Shift, Ctrl, Alt, AltGr, the system keys and the locks
    escape, enter, backspace, tab,
    pause,  // Break with Ctrl
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    home, up, pageUp, left, right, end, down, pageDown, insert, del,
};

struct KeyPress {
    // The keypad's cursor keys while Num Lock is off are named as the cursor keys.
    KeyName name = KeyName::other;
    // The letter the layout puts on the key, 'a' to 'z', or 0: Ctrl+letter goes by it.
    char letter = 0;
    // A letter key's place on the keyboard, 0 for A to 25 for Z, or -1:
    // Alt+letter goes by it, whatever the layout.
    int letterPlace = -1;
    // What the press types in UTF-8, where the device tells it with the press.
    std::string_view text;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    // AltGr types characters; it makes no Ctrl or Alt combination, even where
    // the device also reports Ctrl or Alt with it.
    bool altGr = false;
    bool repeat = false;  // the key is held down
};

struct KeyAction {
    std::vector<std::string> keyTexts;
    // The text the press types is no key: the press was a key of its own, or a
    // Ctrl or Alt combination (Ctrl+1 is no "1"). A device that sends the
    // typed text apart from the press drops it.
    bool typedTextIsNoKey = false;
    bool toggleFullScreen = false;  // F11, which is a function key for the program as well
    bool keepPicture = false;       // F12, which is a function key for the program as well
    bool toggleStatistics = false;  // F9, which is no key of the program's
};

KeyAction translateKeyPress(const KeyPress& press);

// The key texts of typed text: one for each character code page 437 has.
std::vector<std::string> typedKeyTexts(std::string_view utf8);

}  // namespace morvik
