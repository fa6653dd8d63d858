// The one key translation (platform/key_press.h) through the window's and
// the page's fillers, against one table of presses (key_presses.txt, which the
// page tests in Chromium also type): each press is built as SDL's events and
// as the browser's event fields, so that a fault in the translation fails for
// both and a fault in one filler for that one.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/key_mapping.h"
#include "platform/web/browser_keys.h"

namespace morvik {
namespace {

using KeyTexts = std::vector<std::string>;

// One row of the table, in the browser's terms: key is the character in UTF-8 or the key's name,
// code is the key's place. SDL's view of the press is derived from these, so a row needs no second
// description.
struct Press {
    std::string name;
    std::string key;
    std::string code;
    bool ctrl = false, alt = false, shift = false, altGr = false;
    KeyTexts expected;
};

// Removes spaces only, not tabs. The early return is needed for a blank field, where first is npos
// and substr would throw. For "  F1 " first is 2 and the last character is at 3, which gives a
// length of 2.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Encodes code points up to U+FFFF, in one to three bytes; larger ones would need a fourth byte
// and must not be passed. For U+00E4 the upper bits give C0 | 3 = C3 and the lower six give 80 |
// 24 = A4, all in hex.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Finds the table beside this source file, so the source folder must still be there when the test
// runs. A file that cannot be opened gives an empty list and no error here; the test checks the
// number of rows for that reason.
std::vector<Press> readPresses() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "key_presses.txt";
    std::ifstream file(path);
    std::vector<Press> presses;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '|');) fields.push_back(trimmed(field));
        // getline gives no field after a final bar, so a row whose last field is empty comes out
        // one short. Filling up to five keeps the indexes below valid, and further fields are cut
        // off.
        fields.resize(5);
        Press press;
        press.name = fields[0];
        press.key = fields[1];
        press.code = fields[2];
        // A key written as U+ and hex digits stands for that character. A space or a bar needs
        // this form, since trimming would remove the one and splitting at bars the other.
        if (press.key.starts_with("U+")) press.key = utf8(std::stoul(press.key.substr(2), nullptr, 16));
        std::stringstream modifiers(fields[3]);
        for (std::string modifier; std::getline(modifiers, modifier, '+');) {
            // The names may come in any order but must have no spaces around the plus signs: they
            // are not trimmed, and a name that does not match is passed over silently.
            press.ctrl |= modifier == "Ctrl";
            press.alt |= modifier == "Alt";
            press.shift |= modifier == "Shift";
            press.altGr |= modifier == "AltGr";
        }
        std::stringstream bytes(fields[4]);
        std::string text;
        // The bytes are decimal numbers, read until one fails to parse. "0 59" becomes one text of
        // two bytes and "97" the text "a"; "0 0" is a single text too, because the step of two
        // skips the second zero.
        for (int byte; bytes >> byte;) text += static_cast<char>(byte);
        // Code 0 starts a text of two bytes; anything else is one.
        for (std::size_t i = 0; i < text.size(); i += text[i] == '\0' ? 2 : 1) {
            press.expected.push_back(text.substr(i, text[i] == '\0' ? 2 : 1));
        }
        presses.push_back(press);
    }
    return presses;
}

// ---- The press as the page's keyboard event -----------------------------------

KeyTexts pageKeyTexts(const Press& press) {
    BrowserKeyState state;
    // Ctrl together with AltGr sets alt as well, since Windows treats AltGr as Ctrl plus Alt. The
    // mapping must still see AltGr in it.
    const BrowserKeyEvent event{.key = press.key, .code = press.code, .ctrl = press.ctrl,
                                .alt = press.alt || (press.altGr && press.ctrl),
                                .shift = press.shift, .altGraph = press.altGr};
    KeyTexts texts = mapBrowserKeyDown(event, state).keyTexts;
    mapBrowserKeyUp(event, state);
    return texts;
}

// ---- The press as SDL reports it in the window --------------------------------

const std::map<std::string, SDL_Keycode> sdlNamedKeys = {
    {"Escape", SDLK_ESCAPE}, {"Enter", SDLK_RETURN}, {"Backspace", SDLK_BACKSPACE},
    {"Tab", SDLK_TAB}, {"Pause", SDLK_PAUSE}, {"Shift", SDLK_LSHIFT},
    {"F1", SDLK_F1}, {"F2", SDLK_F2}, {"F5", SDLK_F5}, {"F9", SDLK_F9}, {"F10", SDLK_F10},
    {"F11", SDLK_F11}, {"F12", SDLK_F12}, {"Home", SDLK_HOME}, {"End", SDLK_END}, {"PageUp", SDLK_PAGEUP},
    {"PageDown", SDLK_PAGEDOWN}, {"ArrowUp", SDLK_UP}, {"ArrowDown", SDLK_DOWN},
    {"ArrowLeft", SDLK_LEFT}, {"ArrowRight", SDLK_RIGHT}, {"Insert", SDLK_INSERT},
    {"Delete", SDLK_DELETE},
};

// SDL names a keypad key by its place, whatever Num Lock makes of it.
const std::map<std::string, SDL_Keycode> sdlKeypadKeys = {
    {"Numpad8", SDLK_KP_8}, {"Numpad3", SDLK_KP_3}, {"NumpadDecimal", SDLK_KP_PERIOD},
    {"NumpadEnter", SDLK_KP_ENTER},
};

// Decodes one to three bytes, the reverse of utf8, and expects well-formed text that is not empty.
// The cast through unsigned char matters where char is signed: the byte C3 would otherwise turn
// into a huge value and fail both comparisons.
char32_t firstCharacter(const std::string& text) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
    if (byte(0) < 0x80) return byte(0);
    if (byte(0) < 0xE0) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

// Tells a character from a key's name by encoding the first character again and comparing it with
// the whole key. "ä" comes back equal; "Escape" comes back as "E" and is no character. The check
// for an empty key must come first, as firstCharacter needs a byte to read.
bool typesCharacter(const Press& press) {
    return !press.key.empty() && firstCharacter(press.key) >= 0x20 &&
           utf8(firstCharacter(press.key)) == press.key;
}

// Gives the press, then its text if it has one, then the release. The text has to lie between the
// two, because the mapping treats a text after the release as no longer that key's.
std::vector<SDL_Event> sdlEvents(const Press& press) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    Uint16 mod = KMOD_NONE;
    if (press.ctrl) mod |= KMOD_LCTRL;
    if (press.alt) mod |= KMOD_LALT;
    if (press.shift) mod |= KMOD_LSHIFT;
    if (press.altGr) mod |= KMOD_RALT;
    const bool character = typesCharacter(press);
    SDL_Keycode sym = SDLK_UNKNOWN;
    // The keypad is looked up first, by place: the keypad's Enter could otherwise be found by its
    // name and become the main Enter key.
    if (const auto keypad = sdlKeypadKeys.find(press.code); keypad != sdlKeypadKeys.end()) {
        sym = keypad->second;
        // A keypad key that types a character means Num Lock is on: Numpad8 with the key "8" gets
        // KMOD_NUM, with "ArrowUp" it does not.
        if (character) mod |= KMOD_NUM;
    } else if (const auto named = sdlNamedKeys.find(press.key); named != sdlNamedKeys.end()) {
        sym = named->second;
    } else if (character) {
        const char32_t c = firstCharacter(press.key);
        // SDL's key code for a letter is the small one even with Shift held, so 'A' becomes 'a'.
        // Other characters use their code point, such as E4 hex for "ä".
        sym = static_cast<SDL_Keycode>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    down.key.keysym.sym = sym;
    down.key.keysym.mod = mod;
    if (press.code.size() == 4 && press.code.starts_with("Key")) {
        // "KeyQ" gives 'Q' - 'A' = 16, the same distance from SDL_SCANCODE_A. Places other than
        // letters and Pause keep the scan code 0, which is SDL_SCANCODE_UNKNOWN.
        down.key.keysym.scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (press.code[3] - 'A'));
    } else if (press.code == "Pause") {
        down.key.keysym.scancode = SDL_SCANCODE_PAUSE;
    }
    std::vector<SDL_Event> events{down};
    // Ctrl+letter types nothing; every other character press has its text.
    const bool ctrlLetter = press.ctrl && !press.altGr && sym >= SDLK_a && sym <= SDLK_z;
    // Alt+letter gets a text event here too, so the mapping has to drop it.
    if (character && !ctrlLetter) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.type = SDL_TEXTINPUT;
        // copy adds no terminating zero; the zeroed event supplies it, as the last byte is never
        // written.
        press.key.copy(text.text.text, sizeof text.text.text - 1);
        events.push_back(text);
    }
    // Made from the press, so that the release has the same key, modifiers and scan code.
    SDL_Event up = down;
    up.type = up.key.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    events.push_back(up);
    return events;
}

// Collects what the press, the text and the release give together, so a character given twice or a
// text on release fails the comparison.
KeyTexts windowKeyTexts(const Press& press) {
    KeyMappingState state;
    KeyTexts texts;
    for (const SDL_Event& event : sdlEvents(press)) {
        for (auto& text : mapKeyEvent(event, state).keyTexts) texts.push_back(text);
    }
    return texts;
}

TEST(KeyTable, WindowAndPageGiveEachPressTheSameKeyText) {
    const std::vector<Press> presses = readPresses();
    // Without this check an unread table would leave the loop with nothing to compare, and the
    // test would pass.
    ASSERT_GE(presses.size(), 40u) << "key_presses.txt was not read";
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        EXPECT_EQ(windowKeyTexts(press), press.expected) << "in the window";
        EXPECT_EQ(pageKeyTexts(press), press.expected) << "on the page";
    }
}

// ---- What only the page has --------------------------------------------------

BrowserKeyEvent keyEvent(std::string_view key, std::string_view code) {
    BrowserKeyEvent event;
    event.key = key;
    event.code = code;
    return event;
}

TEST(BrowserKeys, RightAltHeldTypesCharactersAsAltGr) {
    BrowserKeyState state;
    mapBrowserKeyDown(keyEvent("Alt", "AltRight"), state);
    // The event for Q is the same both times, with alt set. Only the state, which has seen
    // AltRight go down and later up, can tell the character "q" from Alt+Q, code 0 and 16.
    BrowserKeyEvent q = keyEvent("q", "KeyQ");
    q.alt = true;  // a US layout reports the right Alt as plain Alt
    EXPECT_EQ(mapBrowserKeyDown(q, state).keyTexts, KeyTexts{"q"});
    mapBrowserKeyUp(keyEvent("Alt", "AltRight"), state);
    const KeyTexts altQ{std::string{'\0', 16}};
    EXPECT_EQ(mapBrowserKeyDown(q, state).keyTexts, altQ)
        << "once released, Alt+Q is the Alt combination again";
}

TEST(BrowserKeys, StopsTheBrowsersActionOnlyForKeysTheProgramTakes) {
    struct Case {
        const char* name;
        BrowserKeyEvent event;
        bool taken;
    };
    BrowserKeyEvent ctrlR = keyEvent("r", "KeyR");
    ctrlR.ctrl = true;
    BrowserKeyEvent ctrlDigit = keyEvent("1", "Digit1");
    ctrlDigit.ctrl = true;
    BrowserKeyEvent metaQ = keyEvent("q", "KeyQ");
    metaQ.meta = true;
    const Case cases[] = {
        {"Tab", keyEvent("Tab", "Tab"), true},
        {"Backspace", keyEvent("Backspace", "Backspace"), true},
        {"the space bar", keyEvent(" ", "Space"), true},
        {"F5", keyEvent("F5", "F5"), true},
        {"Ctrl+R is Ctrl+letter", ctrlR, true},
        {"F11", keyEvent("F11", "F11"), true},
        {"F12 stays the browser's: its developer tools", keyEvent("F12", "F12"), false},
        {"Ctrl+digit picks a tab", ctrlDigit, false},
        {"a dead key starts its accent", keyEvent("Dead", "BracketLeft"), false},
        {"a modifier alone", keyEvent("Control", "ControlLeft"), false},
        {"the system's Meta combinations", metaQ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so that no key counts as held from the case before.
        BrowserKeyState state;
        EXPECT_EQ(mapBrowserKeyDown(c.event, state).taken, c.taken);
    }
}

// As in the window: F9 shows and hides the statistics, and is no key of the program's.
TEST(BrowserKeys, GivesF9ToThePageAlone) {
    BrowserKeyState state;
    BrowserKeyEvent press = keyEvent("F9", "F9");
    const BrowserKeyResult first = mapBrowserKeyDown(press, state);
    press.repeat = true;
    const BrowserKeyResult held = mapBrowserKeyDown(press, state);
    EXPECT_TRUE(first.toggleStatistics);
    EXPECT_FALSE(held.toggleStatistics) << "once a press, not once a repeat";
    EXPECT_TRUE(first.keyTexts.empty() && held.keyTexts.empty());
    // Not taken, although the page acts on the press: taken concerns the browser's own action,
    // which F9 leaves alone.
    EXPECT_FALSE(first.taken || held.taken);
}

// As in the window: F11 switches full screen and is the function key it is.
TEST(BrowserKeys, GivesF11BothToThePageAndToTheProgram) {
    BrowserKeyState state;
    BrowserKeyEvent press = keyEvent("F11", "F11");
    const BrowserKeyResult first = mapBrowserKeyDown(press, state);
    press.repeat = true;
    // The same state as for the first press, so the repeat flag is what holds back a second
    // switch. The key text still comes again, and the browser's own action has to be stopped on
    // the repeat too.
    const BrowserKeyResult held = mapBrowserKeyDown(press, state);
    const KeyTexts f11{std::string{'\0', static_cast<char>(133)}};
    EXPECT_TRUE(first.toggleFullScreen);
    EXPECT_FALSE(held.toggleFullScreen) << "once a press, not once a repeat";
    EXPECT_EQ(first.keyTexts, f11);
    EXPECT_EQ(held.keyTexts, f11);
    EXPECT_TRUE(first.taken && held.taken);
}

}  // namespace
}  // namespace morvik
