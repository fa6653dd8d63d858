#pragma once
// The PC keyboard as the program sees it. A key arrives as a key text: one
// character in code page 437, or, for an extended key, code 0 followed by the
// key's scan code. Whatever makes key texts (a window, a key script) or reads
// them (the line entry, the screens) takes its codes from here.

#include <string>
#include <string_view>

namespace morvik {

// Control characters: Ctrl+A is 1 up to Ctrl+Z, 26; some keys share them.
namespace control {
constexpr unsigned char ctrl(char upperCaseLetter) {
    return static_cast<unsigned char>(upperCaseLetter - 'A' + 1);
}
inline constexpr unsigned char ctrlB = ctrl('B');
inline constexpr unsigned char ctrlC = ctrl('C');
inline constexpr unsigned char ctrlE = ctrl('E');
inline constexpr unsigned char ctrlF = ctrl('F');
inline constexpr unsigned char ctrlG = ctrl('G');
inline constexpr unsigned char backspace = ctrl('H');
inline constexpr unsigned char tab = ctrl('I');
inline constexpr unsigned char ctrlJ = ctrl('J');
inline constexpr unsigned char ctrlK = ctrl('K');
inline constexpr unsigned char ctrlL = ctrl('L');
inline constexpr unsigned char enter = ctrl('M');
inline constexpr unsigned char ctrlN = ctrl('N');
inline constexpr unsigned char ctrlR = ctrl('R');
inline constexpr unsigned char ctrlT = ctrl('T');
inline constexpr unsigned char ctrlU = ctrl('U');
inline constexpr unsigned char escape = 27;
inline constexpr unsigned char firstPrintable = 32;
}  // namespace control

// Scan codes of the extended keys.
namespace scan {
inline constexpr unsigned char ctrlBreak = 0;  // a key text of two zero codes
inline constexpr unsigned char shiftTab = 15;
inline constexpr unsigned char f1 = 59;  // F1 to F10 run on without a gap
inline constexpr unsigned char f10 = 68;
inline constexpr unsigned char home = 71;
inline constexpr unsigned char up = 72;
inline constexpr unsigned char pageUp = 73;
inline constexpr unsigned char left = 75;
inline constexpr unsigned char right = 77;
inline constexpr unsigned char end = 79;
inline constexpr unsigned char down = 80;
inline constexpr unsigned char pageDown = 81;
inline constexpr unsigned char insert = 82;
inline constexpr unsigned char del = 83;
inline constexpr unsigned char ctrlLeft = 115;
inline constexpr unsigned char ctrlRight = 116;
inline constexpr unsigned char ctrlEnd = 117;
inline constexpr unsigned char ctrlPageDown = 118;
inline constexpr unsigned char ctrlHome = 119;
inline constexpr unsigned char ctrlPageUp = 132;
inline constexpr unsigned char f11 = 133;
inline constexpr unsigned char f12 = 134;

// Function key n, 1 to 12.
constexpr unsigned char functionKey(int n) {
    return static_cast<unsigned char>(n <= 10 ? f1 + (n - 1) : f11 + (n - 11));
}

// Alt+letter: the scan codes of the letter keys by their place on the
// keyboard, for A to Z.
inline constexpr unsigned char altLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace scan

// The key text of a character key.
inline std::string characterKey(unsigned char code) { return std::string(1, static_cast<char>(code)); }

// The key text of an extended key: code 0, then its scan code.
inline std::string extendedKey(unsigned char scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

// An extended key beside the typing keys, and the scan code it gives with
// Ctrl held (0: Ctrl changes nothing). Each back end maps only its own names
// of these keys; what they become is written here once.
struct ExtendedKeyCodes {
    unsigned char scanCode;
    unsigned char ctrlScanCode = 0;
};

namespace extended {
inline constexpr ExtendedKeyCodes home{scan::home, scan::ctrlHome};
inline constexpr ExtendedKeyCodes up{scan::up};
inline constexpr ExtendedKeyCodes pageUp{scan::pageUp, scan::ctrlPageUp};
inline constexpr ExtendedKeyCodes left{scan::left, scan::ctrlLeft};
inline constexpr ExtendedKeyCodes right{scan::right, scan::ctrlRight};
inline constexpr ExtendedKeyCodes end{scan::end, scan::ctrlEnd};
inline constexpr ExtendedKeyCodes down{scan::down};
inline constexpr ExtendedKeyCodes pageDown{scan::pageDown, scan::ctrlPageDown};
inline constexpr ExtendedKeyCodes insert{scan::insert};
inline constexpr ExtendedKeyCodes del{scan::del};
// F1 to F12.
constexpr ExtendedKeyCodes functionKey(int n) { return {scan::functionKey(n)}; }
}  // namespace extended

// The key text of an extended key, with Ctrl held or not.
inline std::string extendedKeyText(ExtendedKeyCodes key, bool ctrl) {
    return extendedKey(ctrl && key.ctrlScanCode != 0 ? key.ctrlScanCode : key.scanCode);
}

// Esc ends the program on both screens, and clears an entry.
inline constexpr char escapeText[] = {static_cast<char>(control::escape)};
inline constexpr std::string_view escapeKey{escapeText, 1};

// The space bar, which the running board otherwise ignores, reads the counts
// to a screen reader in every language.
inline constexpr std::string_view readCountsKey{" "};

}  // namespace morvik
