// The line editor on its own, and its echo on a screen of its own.
#include "board/line_entry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>

#include "platform/headless/headless_platform.h"
#include "lesson/key_script.h"
#include "lesson/key_script_player.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::textAt;

// The editor as the last key of a script left it, with a tally of the outcomes.
// KeyOutcome::Editing is not counted, so a script of plain editing keys leaves the three counters
// at 0.
struct Pressed {
    LineEditor editor;
    int beeps = 0;
    int breaks = 0;
    int accepts = 0;
};

// Feeds a key script straight into a fresh editor, with no screen or platform. The loop does not
// stop at Enter or at a break, so keys behind them would still reach the editor.
Pressed press(const std::string& script) {
    Pressed pressed;
    for (const ScriptItem& item : parseKeyScript(script).items()) {
        // std::get throws std::bad_variant_access for an item that is not a ScriptKey, so these
        // scripts may hold nothing but keys.
        switch (pressed.editor.press(std::get<ScriptKey>(item).text)) {
            case KeyOutcome::Beep: ++pressed.beeps; break;
            case KeyOutcome::BrokenOff: ++pressed.breaks; break;
            case KeyOutcome::Accepted: ++pressed.accepts; break;
            case KeyOutcome::Editing: break;
        }
    }
    return pressed;
}

// The expected state after the keys. The cursor counts from 0 and may stand behind the last
// character: "abc" leaves it at 3. A case that leaves out insertMode expects insert mode to be
// off.
struct EditCase {
    const char* keys;
    std::string text;
    std::size_t cursor;
    bool insertMode = false;
};

// GoogleTest prints a parameter through this operator, so a failure shows the key script instead
// of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.keys; }

class EditingKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditingKeys, GiveTheEntryCursorAndMode) {
    const EditCase& c = GetParam();
    const Pressed pressed = press(c.keys);
    EXPECT_EQ(pressed.editor.text(), c.text);
    EXPECT_EQ(pressed.editor.cursor(), c.cursor);
    EXPECT_EQ(pressed.editor.insertMode(), c.insertMode);
    // None of these keys may beep, not even those without effect, such as Del at the end of the
    // entry.
    EXPECT_EQ(pressed.beeps, 0);
}

// In "abc{Left}{Left}x" the cursor goes from 3 to 1, x replaces b and the cursor ends at 2; with
// {Ins} before the x, b moves right instead. Tab puts blanks in even while overwriting:
// "abc{Home}{Tab}" keeps abc behind 8 blanks, and from position 3 it adds 5. Backspace at the very
// start takes the character under the cursor, so "abc{Home}{Backspace}" gives "bc".
INSTANTIATE_TEST_SUITE_P(
    LineEditor, EditingKeys,
    ::testing::Values(
        // Overwrite and insert.
        EditCase{"abc", "abc", 3},
        EditCase{"abc{Left}{Left}x", "axc", 2},
        EditCase{"abc{Left}{Left}{Ins}x", "axbc", 2, true},
        EditCase{"abc{Home}{Ctrl+R}xy", "xyabc", 2, true},
        EditCase{"abc{Home}{Ins}{Ins}x", "xbc", 1},
        // Esc and Ctrl+U erase everything and the entry goes on.
        EditCase{"123{Esc}", "", 0},
        EditCase{"12{Left}3{Esc}45", "45", 2},
        EditCase{"123{Ctrl+U}4", "4", 1},
        // Backspace and Del.
        EditCase{"abc{Backspace}", "ab", 2},
        EditCase{"abc{Left}{Ctrl+H}", "ac", 1},
        EditCase{"abc{Home}{Backspace}", "bc", 0},
        EditCase{"{Backspace}", "", 0},
        EditCase{"abc{Home}{Right}{Del}", "ac", 1},
        EditCase{"abc{Del}", "abc", 3},
        // Cursor moves; Right at the end appends a blank.
        EditCase{"ab{Right}c", "ab c", 4},
        EditCase{"abc{Home}{Right}{Right}x", "abx", 3},
        EditCase{"abc{Home}{Left}x", "xbc", 1},
        EditCase{"abc{Ctrl+K}x", "xbc", 1},
        EditCase{"abc{Home}{End}x", "abcx", 4},
        EditCase{"abc{Home}{Ctrl+N}x", "abcx", 4},
        // Erase to the end.
        EditCase{"abcdef{Left}{Left}{Left}{Ctrl+E}", "abc", 3},
        EditCase{"abcdef{Home}{Right}{Ctrl+End}", "a", 1},
        // Words are runs of letters and digits.
        EditCase{"12 ab.cd{Ctrl+B}", "12 ab.cd", 6},
        EditCase{"12 ab.cd{Ctrl+B}{Ctrl+Left}", "12 ab.cd", 3},
        EditCase{"12 ab.cd{Ctrl+B}{Ctrl+B}{Ctrl+B}{Ctrl+B}", "12 ab.cd", 0},
        EditCase{"12 ab.cd{Home}{Ctrl+F}", "12 ab.cd", 3},
        EditCase{"12 ab.cd{Home}{Ctrl+Right}{Ctrl+Right}", "12 ab.cd", 6},
        EditCase{"12 ab.cd{Home}{Ctrl+F}{Ctrl+F}{Ctrl+F}", "12 ab.cd", 8},
        EditCase{"12  {Home}{Ctrl+F}", "12  ", 4},
        // Tab fills blanks up to the next multiple of 8 positions.
        EditCase{"{Tab}", std::string(8, ' '), 8},
        EditCase{"abc{Tab}x", "abc     x", 9},
        EditCase{"12345678{Ctrl+I}", "12345678" + std::string(8, ' '), 16},
        EditCase{"abc{Home}{Tab}", std::string(8, ' ') + "abc", 8},
        // Backspace, Del and Tab leave insert mode on ...
        EditCase{"abc{Left}{Ins}{Backspace}x", "axc", 2, true},
        EditCase{"abc{Home}{Ins}{Del}x", "xbc", 1, true},
        EditCase{"ab{Home}{Ins}{Tab}x", std::string(8, ' ') + "xab", 9, true},
        // ... while the cursor keys, the erasing keys and Ctrl+J switch it off.
        EditCase{"abc{Home}{Ins}x{Left}y", "yabc", 1},
        EditCase{"ab{Ins}{Right}", "ab ", 3},
        EditCase{"ab{Ins}{Home}", "ab", 0},
        EditCase{"ab{Ins}{End}", "ab", 2},
        EditCase{"ab cd{Ins}{Ctrl+B}", "ab cd", 3},
        EditCase{"ab cd{Home}{Ins}{Ctrl+Right}", "ab cd", 3},
        EditCase{"ab{Ins}{Esc}", "", 0},
        EditCase{"ab{Ins}{Ctrl+U}", "", 0},
        EditCase{"ab{Left}{Ins}{Ctrl+E}", "a", 1},
        EditCase{"ab{Ins}{Ctrl+J}", "ab", 2},
        // Control characters that are entered as their glyphs.
        EditCase{"{Ctrl+A}{Ctrl+D}{Ctrl+O}{Ctrl+P}{Ctrl+Q}{Ctrl+S}{Ctrl+V}{Ctrl+W}{Ctrl+X}"
                 "{Ctrl+Y}{Ctrl+Z}",
                 "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a", 11},
        EditCase{"{Code 127}{Code 128}{Code 225}{Code 255}", "\x7f\x80\xe1\xff", 4},
        // Keys that do nothing at all.
        EditCase{"ab{Left}{F1}{F2}{F5}{F10}{F11}{F12}{Ctrl+T}", "ab", 1},
        EditCase{"ab{Left}{Ins}{F1}{Ctrl+T}", "ab", 1, true}));

// The entry that must remain and the exact number of beeps on the way to it.
struct BeepCase {
    const char* keys;
    std::string text;
    int beeps;
};

std::ostream& operator<<(std::ostream& out, const BeepCase& c) { return out << c.keys; }

class BeepingKeys : public ::testing::TestWithParam<BeepCase> {};

TEST_P(BeepingKeys, BeepAndLeaveTheEntry) {
    const BeepCase& c = GetParam();
    const Pressed pressed = press(c.keys);
    EXPECT_EQ(pressed.editor.text(), c.text);
    EXPECT_EQ(pressed.beeps, c.beeps);
    // Neither counter can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(pressed.breaks + pressed.accepts, 0);
}

// Typing goes on after a beep: in "1{Up}2{Down}3" the two arrows beep and the digits still join up
// to "123".
INSTANTIATE_TEST_SUITE_P(
    LineEditor, BeepingKeys,
    ::testing::Values(BeepCase{"1{Up}2{Down}3", "123", 2},
                      BeepCase{"{PgUp}{PgDn}{Ctrl+G}{Ctrl+L}", "", 4},
                      BeepCase{"5{Code 28}{Code 29}{Code 30}{Code 31}", "5", 4},
                      BeepCase{"{Code 0}", "", 1}));

// The cursor is at 0 and insert mode is on when Enter comes. The entry must still be the whole
// "50", not the part before the cursor. Ctrl+M is code 13, the same as Enter.
TEST(LineEditor, EnterAcceptsWhereverTheCursorStandsAndEndsInsertMode) {
    const Pressed pressed = press("50{Home}{Ins}{Enter}");
    EXPECT_EQ(pressed.accepts, 1);
    EXPECT_EQ(pressed.editor.text(), "50");
    EXPECT_FALSE(pressed.editor.insertMode());
    EXPECT_EQ(press("{Ctrl+M}").accepts, 1);
}

// A break is an outcome of its own and does not erase: the "1" typed before it stays in the
// editor.
TEST(LineEditor, CtrlCAndCtrlBreakBreakOff) {
    EXPECT_EQ(press("1{Ctrl+C}").breaks, 1);
    EXPECT_EQ(press("1{Ctrl+Break}").breaks, 1);
    EXPECT_EQ(press("1{Ctrl+Break}").editor.text(), "1");
}

TEST(LineEditor, HoldsAtMost255CharactersAndBeepsForEachOneBeyond) {
    const std::string full(maxEntryLength, '7');
    const Pressed typed = press(full + "89");
    EXPECT_EQ(typed.editor.text(), full);
    // One beep for the 8 and one for the 9, as neither finds room.
    EXPECT_EQ(typed.beeps, 2);

    // Right at the end would append a blank; insert mode cannot make room.
    EXPECT_EQ(press(full + "{Right}").beeps, 1);
    const Pressed inserted = press(full + "{Home}{Ins}1");
    EXPECT_EQ(inserted.beeps, 1);
    EXPECT_EQ(inserted.editor.text(), full);

    // Overwriting inside a full entry is no lengthening.
    const Pressed overwritten = press(full + "{Home}1");
    EXPECT_EQ(overwritten.beeps, 0);
    EXPECT_EQ(overwritten.editor.text(), "1" + full.substr(1));

    // A tab puts in the blanks that fit and beeps for the rest.
    const Pressed tabbed = press(std::string(maxEntryLength - 3, '7') + "{Tab}");
    // The entry has 252 characters, so the next multiple of 8 is 256 and the tab wants 4 blanks.
    // Three fit, and the fourth gives the single beep.
    EXPECT_EQ(tabbed.editor.text(), std::string(maxEntryLength - 3, '7') + "   ");
    EXPECT_EQ(tabbed.beeps, 1);
}

// Throws 200000 keys at one editor without ever resetting it, so states build up that no
// handwritten case reaches. Outcomes are ignored, and the editor must stay usable after Enter and
// breaks as well.
TEST(LineEditor, RandomKeysKeepTheEntryWithinItsBounds) {
    // The fixed seed repeats the same key sequence in each run, so a failure can be reproduced.
    std::mt19937 random(4711);
    // Strings with a zero byte need an explicit length, since construction from a plain literal
    // stops at the first zero. Beside two-byte keys with a leading zero, the list has odd shapes:
    // an empty key, a lone zero and two ordinary characters.
    const std::string extended[] = {"", std::string(1, '\0'), std::string(2, '\0'), "ab",
                                    std::string("\0\x4b", 2), std::string("\0\x4d", 2),
                                    std::string("\0\x53", 2), std::string("\0\x52", 2)};
    LineEditor editor;
    for (int i = 0; i < 200000; ++i) {
        std::string key;
        if (random() % 4 == 0) {
            key = extended[random() % std::size(extended)];
            // Half of the picks are replaced by a zero and a random second byte, so that second
            // bytes outside the list are tried too.
            if (random() % 2) key = std::string(1, '\0') + char(random() % 256);
        } else {
            key = std::string(1, char(random() % 256));
        }
        editor.press(key);
        // ASSERT ends the test at the first broken bound, as later keys would only build on a bad
        // state.
        ASSERT_LE(editor.text().size(), maxEntryLength);
        ASSERT_LE(editor.cursor(), editor.text().size());
    }
}

// ---- The echo -----------------------------------------------------------------

// A screen with a scripted keyboard, the text cursor placed where an entry starts.
struct EchoScreen {
    explicit EchoScreen(const std::string& keys) : platform({.script = playKeyScript(keys)}) {
        console.setGraphicsMode();
    }
    // The platform must be declared before the console, which is constructed from it: members are
    // initialised in the order of their declaration, whatever the constructor says.
    HeadlessPlatform platform;
    Console console{platform};
};

// Gives the accepted entry, or nullopt when the entry was broken off. Anything the test wants on
// the screen beforehand must be printed before this call, which uses up the scripted keys.
std::optional<std::string> readLineAt(EchoScreen& echo, int row, int column) {
    echo.console.locate(row, column);
    return readLine(echo.console);
}

TEST(EntryEcho, ShowsTheEntryFromTheCursorAndWrapsToColumnOne) {
    EchoScreen echo("abcdefghij{Enter}");
    ASSERT_EQ(readLineAt(echo, 7, 75), "abcdefghij");
    // Columns 75 to 80 take six characters and the other four go to row 8. Reading from column 74
    // also shows that the cell before the entry is untouched.
    EXPECT_EQ(textAt(echo.console.text(), 7, 74, 80), " abcdef");
    EXPECT_EQ(textAt(echo.console.text(), 8, 1, 5), "ghij ");
    // Enter leaves the cursor at column 1 of the row after the entry's end.
    EXPECT_EQ(echo.console.cursorRow(), 9);
    EXPECT_EQ(echo.console.cursorColumn(), 1);
}

// The six characters fill columns 75 to 80 exactly. Enter must lead to row 8, not to row 9 as it
// would if the full row and the Enter each ended a line.
TEST(EntryEcho, AnEntryEndingAtColumn80EndsItsLineThere) {
    EchoScreen echo("abcdef{Enter}");
    ASSERT_EQ(readLineAt(echo, 7, 75), "abcdef");
    EXPECT_EQ(echo.console.cursorRow(), 8);
    EXPECT_EQ(echo.console.cursorColumn(), 1);
}

TEST(EntryEcho, EchoesInTheCurrentColourWithOpaqueCells) {
    EchoScreen echo("8{Enter}");
    echo.console.setColour(5);
    ASSERT_EQ(readLineAt(echo, 3, 10), "8");
    const Screen& pixels = echo.console.screen();
    // Column 10 starts at pixel 8 * 9 = 72 and row 3 at 14 * 2 = 28, which gives the cell 72 to 79
    // by 28 to 41.
    EXPECT_TRUE(testing::rectHas(pixels, 72, 28, 79, 41, 5));
    for (int y = 28; y <= 41; ++y)
        for (int x = 72; x <= 79; ++x) ASSERT_TRUE(pixels.at(x, y) == 5 || pixels.at(x, y) == 0);
}

// The echo covers columns 10 to 15 and the X's start at 16. Two Dels shorten the entry to columns
// 10 to 13, so 14 and 15 must turn blank while 16 to 19 stay as they are.
TEST(EntryEcho, ErasedCharactersAreBlankedAndUntouchedCellsKept) {
    EchoScreen echo("abcdef{Home}{Del}{Del}{Enter}");
    echo.console.locate(5, 16);
    echo.console.printText("XXXX", false);
    ASSERT_EQ(readLineAt(echo, 5, 10), "cdef");
    EXPECT_EQ(textAt(echo.console.text(), 5, 10, 20), "cdef  XXXX ");
}

TEST(EntryEcho, RedrawsOnlyTheCellsThatChanged) {
    // A mark put into the echoed "b" survives edits further right.
    HeadlessPlatform platform({});
    Console console(platform);
    console.setGraphicsMode();
    console.locate(2, 1);
    LineEditor editor;
    EntryEcho echo(console);
    // The editor knows nothing of the screen, so show() has to follow each key for the echo to
    // keep up.
    for (const char* key : {"a", "b", "c"}) {
        editor.press(key);
        echo.show(editor);
    }
    // The print leaves the text cursor at column 3, yet the next character belongs in column 4:
    // the echo must place its cells by the start of the entry, not by where others left the
    // cursor.
    console.locate(2, 2);
    console.printText("#", false);
    // "\x08" is Backspace. It removes the d, and the e then takes its place in column 4.
    for (const char* key : {"d", "\x08", "e"}) {
        editor.press(key);
        echo.show(editor);
    }
    EXPECT_EQ(textAt(console.text(), 2, 1, 5), "a#ce ");
}

// The wrap after column 80 moves "abcdef" to row 23 and the Enter moves it on to row 22, with
// "ghij" in row 23 and an empty row 24. The mark goes from row 10 to row 8 in the same two steps.
TEST(EntryEcho, ScrollsTheScreenWhenTheEntryRunsBelowRow24) {
    EchoScreen echo("abcdefghij{Enter}");
    echo.console.locate(10, 1);
    echo.console.printText("mark", false);
    ASSERT_EQ(readLineAt(echo, 24, 75), "abcdefghij");
    // Once for the wrap, once for the line end after the entry.
    EXPECT_EQ(textAt(echo.console.text(), 8, 1, 4), "mark");
    EXPECT_EQ(textAt(echo.console.text(), 22, 75, 80), "abcdef");
    EXPECT_EQ(textAt(echo.console.text(), 23, 1, 4), "ghij");
    EXPECT_EQ(textAt(echo.console.text(), 24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(echo.console.cursorRow(), 24);
    EXPECT_EQ(echo.console.cursorColumn(), 1);
}

// The entry fills columns 66 to 70 and Home puts the editing cursor back on 66. The break must
// still leave the text cursor at 71, so that whatever is printed next does not overwrite the
// entry.
TEST(EntryEcho, ABreakLeavesTheTextCursorBehindTheEntry) {
    EchoScreen echo("12345{Home}{Ctrl+C}");
    EXPECT_EQ(readLineAt(echo, 7, 66), std::nullopt);
    EXPECT_EQ(echo.console.cursorRow(), 7);
    EXPECT_EQ(echo.console.cursorColumn(), 71);
}

}  // namespace
}  // namespace morvik
