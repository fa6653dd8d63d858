// The probability prompt as a user meets it, run through the headless program.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "frontends/runner/headless_run.h"
#include "pc/cp437.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::rectHas;
using testing::rectIs;
using testing::textAt;

// Plays the keys through the program and returns what it left behind. The time of day is fixed so
// that it cannot vary between runs. Keys without a final {Enter} leave the program at the prompt,
// with the entry still on the screen.
HeadlessResult run(const std::string& keys, Language language = Language::English) {
    return runHeadless({.language = language, .timeOfDay = 43200.0f, .keys = keys});
}

// Rows and columns count from 1 and pixels from 0: column 52 starts at 8 * 51 = 408 and row 4 at
// 14 * 3 = 42.
int cellLeftPx(int column) { return cellWidthPx * (column - 1); }
int cellTopPx(int row) { return cellHeightPx * (row - 1); }

// Every pixel of the cells is black or `colour`, and each cell that holds a
// glyph other than a blank shows some of `colour`.
::testing::AssertionResult cellsInColour(const HeadlessResult& result, int row, int from,
                                         int to, int colour) {
    for (int column = from; column <= to; ++column) {
        const int x0 = cellLeftPx(column), y0 = cellTopPx(row);
        for (int y = y0; y < y0 + cellHeightPx; ++y)
            for (int x = x0; x < x0 + cellWidthPx; ++x)
                if (result.screen.at(x, y) != 0 && result.screen.at(x, y) != colour)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") of column " << column << " is "
                           << int(result.screen.at(x, y));
        // The text grid counts from 0, unlike the row and column passed in. A code of 0 is a cell
        // nothing was written to and, like a blank, need not show the colour.
        const auto code = result.text[row - 1][column - 1];
        if (code != 0 && code != ' ' && !rectHas(result.screen, x0, y0, x0 + 7, y0 + 13, colour))
            return ::testing::AssertionFailure() << "column " << column << " shows no colour " << colour;
    }
    return ::testing::AssertionSuccess();
}

// ---- The question ---------------------------------------------------------------

struct QuestionCase {
    // Selects the texts the program is run with.
    Language language;
    std::array<std::string, 4> lines;
    // Follows from the last line: "(in percent)" fills columns 52 to 63, then come "?" and a
    // blank, so the entry starts at 66. The German line is 17 characters long and ends at 68,
    // which gives 71.
    int entryColumn;
};

std::ostream& operator<<(std::ostream& out, const QuestionCase& c) { return out << (c.language == Language::German ? "German " : "English ") << c.lines[0]; }

class Question : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(Question, StandsInMagentaAtColumn52AndTheEntryFollowsOnRow7) {
    const QuestionCase& c = GetParam();
    // There is no Enter after the 7, because an accepted entry would clear the question away.
    const auto result = run("7", c.language);
    EXPECT_EQ(result.state, State::Prompt);
    for (int row = 4; row <= 7; ++row) {
        // In code page 437 letters such as ß and ä are one byte each, so the size of the converted
        // line is its width in columns. The size of the source string need not be.
        const std::string line = toCp437(c.lines[row - 4]);
        const int lastColumn = 51 + int(line.size());
        EXPECT_EQ(textAt(result.text, row, 52, lastColumn), line) << "row " << row;
        EXPECT_TRUE(cellsInColour(result, row, 52, lastColumn, 5)) << "row " << row;
    }
    EXPECT_EQ(textAt(result.text, 7, c.entryColumn - 2, c.entryColumn), "? 7");
    EXPECT_TRUE(cellsInColour(result, 7, c.entryColumn - 2, c.entryColumn, 5));
}

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, Question,
    ::testing::Values(QuestionCase{Language::English,
                                   {"What is the probabilty", "that the ball passes",
                                    "a nail at its left side?", "(in percent)"},
                                   66},
                      QuestionCase{Language::German,
                                   {"Wie groß ist die Wahrschein-", "lichkeit, daß die Kugel je-",
                                    "weils links am Nagel vorbei-", "geht (in Prozent)"},
                                   71}));

// The cleared area is columns 52 to 79 of rows 4 to 7, pixels 408 to 631 by 42 to 97. Column 80 is
// not part of it.
TEST(ProbabilityPrompt, AnAcceptedEntryLeavesThePromptAreaBlack) {
    const auto result = run("50{Enter}");
    ASSERT_EQ(result.state, State::Running);
    EXPECT_TRUE(rectIs(result.screen, cellLeftPx(52), cellTopPx(4), cellLeftPx(80) - 1,
                       cellTopPx(8) - 1, 0));
    for (int row = 4; row <= 7; ++row) EXPECT_EQ(textAt(result.text, row, 52, 79), std::string(28, ' '));
}

// ---- What the entry gives ---------------------------------------------------------

struct EntryCase {
    std::string keys;
    std::optional<float> pLeft;  // none: answered with "Redo from start"
};

std::ostream& operator<<(std::ostream& out, const EntryCase& c) { return out << '"' << c.keys << '"'; }

class Entries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entries, GiveTheProbabilityOrAreAskedAgain) {
    const EntryCase& c = GetParam();
    const auto result = run(c.keys + "{Enter}");
    if (c.pLeft) {
        // The entry is a percentage and the simulation gets a hundredth of it. There are no limits
        // at 0 and 100: "-20" gives -0.2 and "150" gives 1.5.
        EXPECT_EQ(result.sim.pLeft, *c.pLeft);
        EXPECT_EQ(result.state, State::Running);
        EXPECT_EQ(textAt(result.text, 9, 1, 15), std::string(15, ' '));
    } else {
        // A rejected entry must not touch the probability, which is still 0 from the start.
        EXPECT_EQ(result.sim.pLeft, 0.0f);
        EXPECT_EQ(result.state, State::Prompt);
        // The entry ends on row 7 and Enter moves to row 8. That row stays empty, the message
        // comes on row 9 and the new question mark on row 10. The blank at the end of each
        // expected text shows that nothing follows it.
        EXPECT_EQ(textAt(result.text, 9, 1, 16), "Redo from start ");
        EXPECT_EQ(textAt(result.text, 10, 1, 3), "?  ");
    }
}

// The editing cases trace to the text left at Enter: "5{Left}{Ins}2" becomes 25, "12{Home}{Del}"
// becomes 2, and "1{Right}5" becomes "1 5", which reads as 15. Ctrl+A is entered as a character,
// so it spoils the number.
INSTANTIATE_TEST_SUITE_P(
    ProbabilityPrompt, Entries,
    ::testing::Values(EntryCase{"50", 0.5f}, EntryCase{"12.5", 0.125f}, EntryCase{"33.3", 0.333f},
                      EntryCase{"5 0", 0.5f}, EntryCase{"5e1", 0.5f}, EntryCase{"5D1", 0.5f},
                      EntryCase{"-20", -0.2f}, EntryCase{"150", 1.5f},
                      EntryCase{"abc", std::nullopt}, EntryCase{"50x", std::nullopt},
                      EntryCase{"50,60", std::nullopt}, EntryCase{"12,5", std::nullopt},
                      // Editing keys on the way to the number.
                      EntryCase{"123{Esc}50", 0.5f}, EntryCase{"5{Left}{Ins}2", 0.25f},
                      EntryCase{"12{Home}{Del}", 0.02f}, EntryCase{"1{Right}5", 0.15f},
                      EntryCase{"{Tab}50", 0.5f}, EntryCase{"5{Backspace}7", 0.07f},
                      EntryCase{"8x{Left}0", 0.8f}, EntryCase{"80{Home}{Ctrl+E}9", 0.09f},
                      EntryCase{"1{Ctrl+A}", std::nullopt}));

// Zero is a valid number but no usable answer, so it is not met with "Redo from start". The
// question comes back in its old place, and the typed 0 is gone from column 66.
TEST(ProbabilityPrompt, ZeroOrAnEmptyEntryAsksAgainOnARedrawnBoard) {
    for (const std::string keys : {"{Enter}", "0{Enter}"}) {
        const auto result = run(keys);
        EXPECT_EQ(result.state, State::Prompt) << keys;
        EXPECT_EQ(result.sim.pLeft, 0.0f) << keys;
        EXPECT_EQ(textAt(result.text, 4, 52, 73), "What is the probabilty") << keys;
        EXPECT_EQ(textAt(result.text, 7, 64, 66), "?  ") << keys;
        EXPECT_EQ(textAt(result.text, 8, 1, 15), std::string(15, ' ')) << keys;
    }
    // The next entry must work as usual after the redraw.
    EXPECT_EQ(run("0{Enter}25{Enter}").sim.pLeft, 0.25f);
}

TEST(ProbabilityPrompt, EscInTheMiddleErasesTheEntryAndTheEntryGoesOn) {
    const auto result = run("123{Left}{Esc}");
    EXPECT_EQ(result.state, State::Prompt);
    // Left puts the cursor on the 3 in column 68. Esc has to clear all of columns 66 to 68, not
    // just the part on one side of the cursor.
    EXPECT_EQ(textAt(result.text, 7, 64, 69), "?     ");
}

TEST(ProbabilityPrompt, ControlCharactersAreShownAsTheirGlyphs) {
    const auto result = run("{Ctrl+A}{Ctrl+Z}");
    // Row 7, column 66 in the grid that counts from 0. The codes 1 and 26 themselves are stored,
    // one cell each.
    EXPECT_EQ(result.text[6][65], 1);
    EXPECT_EQ(result.text[6][66], 26);
    EXPECT_TRUE(cellsInColour(result, 7, 66, 67, 5));
}

// ---- Where the rejections go ------------------------------------------------------

TEST(ProbabilityPrompt, OverflowIsAnsweredWithBothTexts) {
    const auto result = run("1e39{Enter}");
    EXPECT_EQ(result.state, State::Prompt);
    // Row 8 stays empty as after a plain rejection. The extra message then pushes the new question
    // mark down to row 11.
    EXPECT_EQ(textAt(result.text, 8, 1, 16), std::string(16, ' '));
    EXPECT_EQ(textAt(result.text, 9, 1, 9), "Overflow ");
    EXPECT_EQ(textAt(result.text, 10, 1, 16), "Redo from start ");
    EXPECT_EQ(textAt(result.text, 11, 1, 3), "?  ");
}

TEST(ProbabilityPrompt, A15CharacterEntryReachesColumn80AndALongerOneWraps) {
    // Columns 66 to 80 hold 15 characters. The full row ends the line by itself, so the message
    // stands on row 9, where a short entry would put it too.
    const auto fifteen = run("abcdefghijklmno{Enter}");
    EXPECT_EQ(textAt(fifteen.text, 7, 80, 80), "o");
    EXPECT_EQ(textAt(fifteen.text, 8, 1, 80), std::string(80, ' '));
    EXPECT_EQ(textAt(fifteen.text, 9, 1, 15), "Redo from start");

    // The 16th character opens row 8, and everything after it moves down by one row.
    const auto sixteen = run("abcdefghijklmnop{Enter}");
    EXPECT_EQ(textAt(sixteen.text, 8, 1, 2), "p ");
    EXPECT_EQ(textAt(sixteen.text, 9, 1, 80), std::string(80, ' '));
    EXPECT_EQ(textAt(sixteen.text, 10, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(sixteen.text, 11, 1, 2), "? ");

    // Accepted, the part beyond column 79 stays on the board.
    const auto accepted = run("1234567890123456{Enter}");
    EXPECT_EQ(accepted.state, State::Running);
    // The 15th digit, 5, stands in column 80, just outside the cleared area, and the 6 on row 8 is
    // outside it too. Column 79 is inside and so turns blank.
    EXPECT_EQ(textAt(accepted.text, 7, 79, 80), " 5");
    EXPECT_EQ(textAt(accepted.text, 8, 1, 1), "6");
}

// The second entry is typed behind the question mark on row 10. Accepting it clears the prompt
// area beside the board and leaves these lines alone.
TEST(ProbabilityPrompt, RejectedEntriesAndTheAcceptedOneStayBelowTheBoard) {
    const auto result = run("abc{Enter}50{Enter}");
    EXPECT_EQ(result.sim.pLeft, 0.5f);
    EXPECT_EQ(textAt(result.text, 9, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(result.text, 10, 1, 4), "? 50");
}

// Each rejection takes three rows: the nth message stands on row 9 + 3 * (n - 1), with the
// question mark below it. The fifth gives rows 21 and 22. The sixth would need 24 and 25, one more
// than there are, so everything moves up by one, the board from row 4 to row 3 included.
TEST(ProbabilityPrompt, FromTheSixthRejectionTheWholeScreenScrolls) {
    std::string keys;
    for (int i = 0; i < 5; ++i) keys += "x{Enter}";
    const auto five = run(keys);
    EXPECT_EQ(textAt(five.text, 4, 5, 26), "p(Ball falls left) = ?");
    EXPECT_EQ(textAt(five.text, 21, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(five.text, 22, 1, 2), "? ");

    const auto six = run(keys + "x{Enter}");
    EXPECT_EQ(textAt(six.text, 3, 5, 26), "p(Ball falls left) = ?");
    EXPECT_EQ(textAt(six.text, 21, 1, 3), "? x");
    EXPECT_EQ(textAt(six.text, 23, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(six.text, 24, 1, 2), "? ");
}

// ---- The limit of 255 ------------------------------------------------------------

TEST(ProbabilityPrompt, TheEntryHolds255CharactersAndBeepsForTheRest) {
    const auto result = run(std::string(300, '1'));
    // 300 keys less the 255 that fit leaves 45, one beep for each key too many.
    EXPECT_EQ(result.beeps, 45);
    // 15 characters on row 7, then three full rows.
    EXPECT_EQ(textAt(result.text, 7, 66, 80), std::string(15, '1'));
    for (int row = 8; row <= 10; ++row) EXPECT_EQ(textAt(result.text, row, 1, 80), std::string(80, '1'));
    EXPECT_EQ(textAt(result.text, 11, 1, 1), " ");

    // The entry ends exactly at column 80 of row 10, so Enter leads to row 11 and the first
    // message comes on row 12. A number of 255 ones is far too large for a single.
    const auto entered = run(std::string(300, '1') + "{Enter}");
    EXPECT_EQ(textAt(entered.text, 12, 1, 8), "Overflow");
    EXPECT_EQ(textAt(entered.text, 13, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(entered.text, 14, 1, 2), "? ");
}

// Whatever the keys, the entry ends in a number or in a rejection.
TEST(ProbabilityPrompt, EntriesOfAnyCodesAreAnsweredWithoutHarm) {
    // Codes 3 and 13 are left out because a break or an Enter would end the entry before the later
    // codes arrive.
    std::string everyCode;
    for (int code = 1; code <= 255; ++code)
        if (code != 3 && code != 13) everyCode += "{Code " + std::to_string(code) + "}";
    // Ctrl+G and Ctrl+L beep, Esc (27) erases what came before it, 28-31 beep
    // and 32-255 stay.
    const auto all = run(everyCode + "{Home}{Ins}{Ctrl+A}{Tab}{Enter}");
    EXPECT_EQ(all.state, State::Prompt);
    // Codes 7, 12 and 28 to 31. The 224 characters that stay, plus 8 more put in at the front, are
    // within 255, so the limit adds no beep.
    EXPECT_EQ(all.beeps, 6);
    // Ctrl+A goes in at the start and the tab adds 7 blanks to reach position 8. The eighth blank
    // is code 32, the first of the characters that stayed.
    EXPECT_EQ(textAt(all.text, 7, 66, 74), "\x01" + std::string(8, ' '));
    EXPECT_EQ(textAt(all.text, 7, 74, 80), " !\"#$%&");
    // The 232 characters fill row 7 from column 66, rows 8 and 9, and part of row 10. Enter goes
    // to row 11 and the message to row 12.
    EXPECT_EQ(textAt(all.text, 12, 1, 15), "Redo from start");

    std::mt19937 random(1234);
    const char* extendedKeys[] = {"{Left}", "{Right}", "{Home}", "{End}", "{Ins}", "{Del}",
                                  "{Ctrl+Left}", "{Ctrl+Right}", "{Ctrl+End}", "{Up}", "{F3}"};
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string keys;
        // 400 keys are enough to run into the length limit in some attempts.
        for (int i = 0; i < 400; ++i) {
            if (random() % 5 == 0) {
                keys += extendedKeys[random() % std::size(extendedKeys)];
            } else {
                const int code = int(random() % 255) + 1;
                // As above, no break and no early Enter, so the one added at the end is what gets
                // answered.
                if (code != 3 && code != 13) keys += "{Code " + std::to_string(code) + "}";
            }
        }
        const auto result = run(keys + "{Enter}");
        // Adds the key script to any failure reported below, since the attempts differ in nothing
        // else.
        SCOPED_TRACE(keys);
        ASSERT_TRUE(result.state == State::Prompt || result.state == State::Running);
        // The program runs exactly when it has a probability other than 0: a rejection leaves the
        // 0 in place and an entered 0 is asked again.
        EXPECT_EQ(result.sim.pLeft == 0.0f, result.state == State::Prompt);
    }
}

// ---- Breaking off ----------------------------------------------------------------

class BreakingOff : public ::testing::TestWithParam<const char*> {};

TEST_P(BreakingOff, ShowsTheBreakAndEndsWithStatus0AfterAKey) {
    // A std::string, so that the + below joins texts; two plain character pointers cannot be
    // added.
    const std::string breakKey = GetParam();
    const auto waiting = run("12{Home}" + breakKey);
    EXPECT_EQ(waiting.state, State::Prompt);
    EXPECT_EQ(waiting.exitStatus, std::nullopt);
    // Home had moved the cursor onto the 1, but the message must stand behind the 2 and leave the
    // entry readable.
    EXPECT_EQ(textAt(waiting.text, 7, 64, 74), "? 12*Break*");
    EXPECT_EQ(textAt(waiting.text, 8, 1, 31), "Hit any key to return to system");

    // The wait lets the message appear before the x is typed. A key that comes earlier does not
    // count as the answer.
    const auto ended = run("12{Home}" + breakKey + "{wait 100}x");
    EXPECT_EQ(ended.state, State::Ended);
    EXPECT_EQ(ended.exitStatus, 0);
    // Even the text grid is back to its initial state, with codes of 0 and not blanks.
    EXPECT_EQ(ended.text, TextGrid{});
    EXPECT_TRUE(rectIs(ended.screen, 0, 0, screenWidthPx - 1, screenHeightPx - 1, 0));
}

INSTANTIATE_TEST_SUITE_P(ProbabilityPrompt, BreakingOff,
                         ::testing::Values("{Ctrl+C}", "{Ctrl+Break}"));

// Here the x follows the break without a wait, so it must be dropped and the program must go on
// waiting for a key.
TEST(ProbabilityPrompt, KeysTypedBeforeTheBreakMessageAreThrownAway) {
    const auto result = run("12{Ctrl+C}x");
    EXPECT_EQ(result.state, State::Prompt);
    EXPECT_EQ(result.exitStatus, std::nullopt);
}

// The second entry stands on row 10 behind "? ", so the message starts at column 4 there, and the
// closing line goes to the row below instead of a fixed place.
TEST(ProbabilityPrompt, ABreakInALaterEntryStandsBehindIt) {
    const auto result = run("abc{Enter}7{Ctrl+Break}");
    EXPECT_EQ(textAt(result.text, 10, 1, 10), "? 7*Break*");
    EXPECT_EQ(textAt(result.text, 11, 1, 31), "Hit any key to return to system");
}

}  // namespace
}  // namespace morvik
