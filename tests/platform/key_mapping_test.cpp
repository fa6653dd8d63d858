/*
 * Builds SDL events in memory and checks what mapKeyEvent makes of them, without a window or a
 * keyboard. Small builders make presses, repeats, releases and text input; mapAll sends a sequence
 * through the mapping in order and adds up the key texts and the window's actions. One
 * KeyMappingState lives as long as one sequence, because what a text event gives can depend on the
 * press before it, so the order of the events is part of each case. The events carry UTF-8, while
 * the expected texts are bytes of code page 437.
 */
#include "platform/sdl/key_mapping.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace morvik {
namespace {

using KeyTexts = std::vector<std::string>;

// The braces make a string of two characters, code 0 and the scan code, where a C literal would
// end at the zero. They also refuse to narrow an int, hence the cast; codes above 127, such as 133
// for F11, keep their byte value.
std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The pressed or released state is derived from the type, so the two cannot disagree. Fields not
// set here stay 0 from the initialization.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod, SDL_Scancode scancode, bool repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.keysym.scancode = scancode;
    return event;
}

// With the scan code left unknown, the mapping has just the key code and the modifiers to go by.
// Cases that turn on the key's place, such as Ctrl+Break, pass one.
SDL_Event down(SDL_Keycode key, Uint16 mod = KMOD_NONE,
               SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    return keyEvent(SDL_KEYDOWN, key, mod, scancode, false);
}

// Differs from a fresh press in the repeat flag alone, so a test can tell an action done once a
// press from a key text that comes again while the key is held.
SDL_Event repeated(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    return keyEvent(SDL_KEYDOWN, key, mod, SDL_SCANCODE_UNKNOWN, true);
}

SDL_Event up(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    return keyEvent(SDL_KEYUP, key, mod, SDL_SCANCODE_UNKNOWN, false);
}

// A letter key at its US place, as SDL reports it.
SDL_Event letterDown(char letter, Uint16 mod = KMOD_NONE) {
    // SDL numbers the letters' scan codes from A to Z without gaps, so 'q' lies 16 after
    // SDL_SCANCODE_A. The letter must be a small one: a capital is made with KMOD_LSHIFT and a
    // text event, as the key code stays that of the small letter.
    return down(letter, mod, static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letter - 'a')));
}

SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds. The last byte is still 0 from the
    // initialization, so the text is terminated even when strncpy fills the rest.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// The actions are counted, not flagged, so that one wrongly done again on a repeat shows as a
// number too high.
struct Mapped {
    KeyTexts keyTexts;
    int fullScreenToggles = 0;
    int pictureKeeps = 0;
    int statisticsToggles = 0;
};

// Starts with a fresh state, so that no case inherits a text still to be dropped from the case
// before. Within the sequence the state carries over: after Ctrl+1 the text "1" vanishes, and the
// "b" typed next comes through.
Mapped mapAll(const std::vector<SDL_Event>& events) {
    KeyMappingState state;
    Mapped mapped;
    for (const SDL_Event& event : events) {
        const KeyAction input = mapKeyEvent(event, state);
        // An event may give several texts or none: "Tür" arrives as one text event and leaves as
        // three key texts.
        mapped.keyTexts.insert(mapped.keyTexts.end(), input.keyTexts.begin(), input.keyTexts.end());
        mapped.fullScreenToggles += input.toggleFullScreen ? 1 : 0;
        mapped.pictureKeeps += input.keepPicture ? 1 : 0;
        mapped.statisticsToggles += input.toggleStatistics ? 1 : 0;
    }
    return mapped;
}

struct SequenceCase {
    const char* name;
    std::vector<SDL_Event> events;
    KeyTexts expected;
};

// The events SDL sends for presses, as they arrive on X11, and what the
// program must get from them.
TEST(KeyMapping, TurnsPressesIntoOneKeyTextEach) {
    // A plain character must come from its text event and not from its press as well, or a letter
    // would count twice. Esc, Enter and the cursor keys have no text event here, so their press
    // has to give the text. The text "ä" is the bytes C3 A4 in UTF-8 and must come out as the
    // single byte 84 hex, which is 132.
    const SequenceCase cases[] = {
        {"a letter", {letterDown('a'), text("a"), up('a')}, {"a"}},
        {"a capital", {down(SDLK_LSHIFT, KMOD_LSHIFT), letterDown('a', KMOD_LSHIFT), text("A")},
         {"A"}},
        {"German a-umlaut is code 132",
         {down(0xE4, KMOD_NONE, SDL_SCANCODE_APOSTROPHE), text("ä"), up(0xE4)}, {"\x84"}},
        {"German sharp s is code 225", {down(0xDF, KMOD_NONE, SDL_SCANCODE_MINUS), text("ß")},
         {"\xE1"}},
        {"a character without a code page 437 code is dropped", {text("€"), text("a")}, {"a"}},
        {"an input method sends several characters at once", {text("Tür")},
         {"T", "\x81", "r"}},
        {"dead key, then the accented letter", {down(SDLK_UNKNOWN), letterDown('e'), text("ê")},
         {"\x88"}},
        {"text with no key before it", {text("é")}, {"\x82"}},
        {"Ctrl+A is 1", {down(SDLK_LCTRL, KMOD_LCTRL), letterDown('a', KMOD_LCTRL)}, {"\x01"}},
        {"Ctrl+C is 3, with either Ctrl and Shift", {letterDown('c', KMOD_RCTRL | KMOD_LSHIFT)},
         {"\x03"}},
        {"Ctrl+Z is 26", {letterDown('z', KMOD_LCTRL)}, {"\x1A"}},
        {"Ctrl+digit: its text is dropped", {down(SDLK_1, KMOD_LCTRL), text("1")}, {}},
        {"after Ctrl+digit the next letter passes",
         {down(SDLK_1, KMOD_LCTRL), text("1"), letterDown('b'), text("b")}, {"b"}},
        {"Alt+letter: code 0 and the letter's scan code, its text dropped",
         {letterDown('x', KMOD_LALT), text("x"), letterDown('q', KMOD_LALT), text("q")},
         {extended(45), extended(16)}},
        {"AltGr types its character",
         {down(SDLK_RALT, KMOD_RALT), letterDown('q', KMOD_RALT), text("@")}, {"@"}},
        {"AltGr as Mode, with Alt held too", {down(SDLK_LESS, KMOD_MODE | KMOD_LALT), text("|")},
         {"|"}},
        {"AltGr reported together with Ctrl", {letterDown('q', KMOD_LCTRL | KMOD_RALT), text("@")},
         {"@"}},
        {"text after a key's release is not that key's",
         {down(SDLK_ESCAPE), up(SDLK_ESCAPE), text("é")}, {"\x1B", "\x82"}},
        {"a held letter repeats",
         {letterDown('a'), text("a"), keyEvent(SDL_KEYDOWN, 'a', KMOD_NONE, SDL_SCANCODE_A, true),
          text("a")},
         {"a", "a"}},
        {"a held cursor key repeats", {down(SDLK_LEFT), repeated(SDLK_LEFT), repeated(SDLK_LEFT)},
         {extended(75), extended(75), extended(75)}},
        {"modifiers alone give nothing",
         {down(SDLK_LSHIFT, KMOD_LSHIFT), up(SDLK_LSHIFT), down(SDLK_LCTRL, KMOD_LCTRL),
          up(SDLK_LCTRL), down(SDLK_LALT, KMOD_LALT), up(SDLK_LALT)},
         {}},
        {"Esc", {down(SDLK_ESCAPE)}, {"\x1B"}},
        {"Enter", {down(SDLK_RETURN)}, {"\r"}},
        {"keypad Enter", {down(SDLK_KP_ENTER)}, {"\r"}},
        {"Backspace", {down(SDLK_BACKSPACE)}, {"\b"}},
        {"Tab", {down(SDLK_TAB)}, {"\t"}},
        {"Shift+Tab", {down(SDLK_TAB, KMOD_LSHIFT)}, {extended(15)}},
        {"keypad with Num Lock on types digits", {down(SDLK_KP_8, KMOD_NUM), text("8")}, {"8"}},
        // The pace keys: the keypad's + and - type the same texts as the main row's.
        {"keypad + and -, Num Lock on or off",
         {down(SDLK_KP_PLUS, KMOD_NUM), text("+"), down(SDLK_KP_MINUS), text("-")}, {"+", "-"}},
        {"main row + and -", {down(SDLK_PLUS, KMOD_LSHIFT), text("+"), down(SDLK_MINUS), text("-")},
         {"+", "-"}},
        {"keypad with Num Lock off is the cursor block",
         {down(SDLK_KP_8), down(SDLK_KP_PERIOD), down(SDLK_KP_3)},
         {extended(72), extended(83), extended(81)}},
        {"Ctrl+Pause is Break", {down(SDLK_PAUSE, KMOD_LCTRL, SDL_SCANCODE_PAUSE)},
         {std::string(2, '\0')}},
        {"Ctrl+Break known by its scan code only",
         {down(SDLK_UNKNOWN, KMOD_RCTRL, SDL_SCANCODE_PAUSE)}, {std::string(2, '\0')}},
        {"Pause alone gives nothing", {down(SDLK_PAUSE, KMOD_NONE, SDL_SCANCODE_PAUSE)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mapped mapped = mapAll(c.events);
        EXPECT_EQ(mapped.keyTexts, c.expected);
        // F11 is in none of these sequences, so the window must not switch.
        EXPECT_EQ(mapped.fullScreenToggles, 0);
    }
}

// The scanCode here is the second byte that the program gets, not SDL's own scan code for the key.
struct ExtendedCase {
    const char* name;
    SDL_Keycode key;
    Uint16 mod;
    int scanCode;
};

TEST(KeyMapping, GivesExtendedKeysCodeZeroAndTheirScanCode) {
    const ExtendedCase cases[] = {
        {"F1", SDLK_F1, KMOD_NONE, 59},       {"F2", SDLK_F2, KMOD_NONE, 60},
        {"F5", SDLK_F5, KMOD_NONE, 63},       {"F8", SDLK_F8, KMOD_NONE, 66},
        {"F10", SDLK_F10, KMOD_NONE, 68},     {"F12", SDLK_F12, KMOD_NONE, 134},
        {"Home", SDLK_HOME, KMOD_NONE, 71},   {"Up", SDLK_UP, KMOD_NONE, 72},
        {"PgUp", SDLK_PAGEUP, KMOD_NONE, 73}, {"Left", SDLK_LEFT, KMOD_NONE, 75},
        {"Right", SDLK_RIGHT, KMOD_NONE, 77}, {"End", SDLK_END, KMOD_NONE, 79},
        {"Down", SDLK_DOWN, KMOD_NONE, 80},   {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, 81},
        {"Ins", SDLK_INSERT, KMOD_NONE, 82},  {"Del", SDLK_DELETE, KMOD_NONE, 83},
        {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, 115},
        {"Ctrl+Right", SDLK_RIGHT, KMOD_RCTRL, 116},
        {"Ctrl+End", SDLK_END, KMOD_LCTRL, 117},
        {"Ctrl+Home", SDLK_HOME, KMOD_LCTRL, 119},
        {"Ctrl+PgUp", SDLK_PAGEUP, KMOD_LCTRL, 132},
        {"Ctrl+PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, 118},
        {"Shift+Left is Left", SDLK_LEFT, KMOD_LSHIFT, 75},
        {"AltGr+Left is Left", SDLK_LEFT, KMOD_RALT, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ctrl selects another code for the same key, 75 becoming 115 for Left, while Shift and
        // AltGr leave it at 75.
        EXPECT_EQ(mapAll({down(c.key, c.mod)}).keyTexts, KeyTexts{extended(c.scanCode)});
    }
}

// F11 switches the window and is the function key it is for the program.
TEST(KeyMapping, GivesF11BothToTheWindowAndToTheProgram) {
    const Mapped mapped = mapAll({down(SDLK_F11), repeated(SDLK_F11), up(SDLK_F11),
                                  down(SDLK_F11, KMOD_LCTRL)});
    // The press, the repeat and the press with Ctrl give one text each and the release none, which
    // makes three. The repeat does not switch the window, which leaves two.
    EXPECT_EQ(mapped.keyTexts, KeyTexts(3, extended(133)));
    EXPECT_EQ(mapped.fullScreenToggles, 2) << "once a press, not once a repeat";
}

TEST(KeyMapping, F12KeepsThePictureOnceAPressAndStaysAKey) {
    const Mapped mapped = mapAll({down(SDLK_F12), repeated(SDLK_F12), up(SDLK_F12),
                                  down(SDLK_F12, KMOD_LSHIFT), letterDown('a'), text("a")});
    // The "a" at the end shows that F12 does not swallow the text of the key after it.
    EXPECT_EQ(mapped.keyTexts, (KeyTexts{extended(134), extended(134), extended(134), "a"}));
    EXPECT_EQ(mapped.pictureKeeps, 2) << "once a press, not once a repeat";
    EXPECT_EQ(mapped.fullScreenToggles, 0);
}

// F9 shows and hides the statistics beside the picture, and is no key of the
// program's: it must not end a pause that a drop target made.
TEST(KeyMapping, F9TogglesTheStatisticsOnceAPressAndIsTheWindowsAlone) {
    // The text "9" that follows the press must vanish along with F9, yet the later "a" must pass,
    // so the dropping may not outlast the key.
    const Mapped mapped = mapAll({down(SDLK_F9), text("9"), repeated(SDLK_F9), up(SDLK_F9), letterDown('a'), text("a")});
    EXPECT_EQ(mapped.keyTexts, KeyTexts{"a"});
    EXPECT_EQ(mapped.statisticsToggles, 1) << "once a press, not once a repeat";
}

TEST(KeyMapping, IgnoresEventsThatAreNoKeys) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_EXPOSED;
    // Ctrl+A stands between events of other kinds. SDL_Event is a union, so a mapping that read
    // the key fields before checking the type would take a mouse event's bytes for a key.
    const Mapped mapped = mapAll({motion, window, letterDown('a', KMOD_LCTRL), motion});
    EXPECT_EQ(mapped.keyTexts, KeyTexts{"\x01"});
}

}  // namespace
}  // namespace morvik
