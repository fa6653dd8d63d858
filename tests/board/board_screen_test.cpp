// The board as a user sees it, run through the headless program.
#include <gtest/gtest.h>

#include <string>

#include "frontends/runner/headless_run.h"
#include "console/font.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::extentOf;
using testing::Extent;
using testing::rectIs;
using testing::textAt;

// The time of day is the same for every run, so two runs that differ only in their keys can be
// compared count by count and pixel by pixel.
HeadlessResult run(const std::string& keys, Language language = Language::English) {
    return runHeadless({.language = language, .timeOfDay = 43200.0f, .keys = keys});
}

// Centre of nail j in a row, both counted from 1. Nails stand 56 pixels apart and each row starts
// 28 further left than the one above, so row 1 has its nail at x = 320 and row 10 runs from 68 to
// 572.
int nailX(int row, int j) { return 348 - 28 * row + 56 * (j - 1); }
int nailY(int row) { return 20 * row + 30; }

// Without keys the run stops at the question. The title area, the sample line and the zero counts
// must already be there, while rows 21 and 24 stay blank until p is known.
TEST(BoardScreen, TheQuestionComesWithTheUpperBoardDrawn) {
    const auto result = run("");
    EXPECT_EQ(result.state, State::Prompt);
    EXPECT_EQ(textAt(result.text, 4, 5, 26), "p(Ball falls left) = ?");
    EXPECT_EQ(textAt(result.text, 6, 5, 25), "Sample = rows n = 10 ");
    EXPECT_EQ(textAt(result.text, 19, 3, 8), "     0");
    // The labels, the legend and the total wait for p.
    EXPECT_EQ(textAt(result.text, 21, 1, 80), std::string(80, ' '));
    EXPECT_EQ(textAt(result.text, 24, 1, 80), std::string(80, ' '));
}

TEST(BoardScreen, NailsAreFilledSevenByFiveInYellow) {
    // The reference is bound to a member of the temporary result, which keeps the whole result
    // alive until the end of the test.
    const auto& screen = run("50{Enter}").screen;
    struct Nail { int row, j; };
    // The sample takes the single top nail, both ends and the middle of the last row, and one nail
    // inside the triangle.
    for (Nail nail : {Nail{1, 1}, Nail{10, 1}, Nail{10, 5}, Nail{10, 10}, Nail{5, 3}}) {
        const int x = nailX(nail.row, nail.j), y = nailY(nail.row);
        SCOPED_TRACE("nail " + std::to_string(nail.row) + "/" + std::to_string(nail.j));
        // The search window is larger than the nail on all sides, so a nail drawn too large or off
        // its centre changes the extent found. The two strips after it show that the middle row
        // and column are filled.
        EXPECT_EQ(extentOf(screen, 14, x - 8, y - 6, x + 8, y + 6), (Extent{x - 3, y - 2, x + 3, y + 2}));
        EXPECT_TRUE(rectIs(screen, x - 3, y, x + 3, y, 14));
        EXPECT_TRUE(rectIs(screen, x, y - 2, x, y + 2, 14));
    }
    // These two pin the helper itself: the last row must lie evenly around x = 320, or the loop
    // would look in the wrong places.
    EXPECT_EQ(nailX(10, 1), 68);
    EXPECT_EQ(nailX(10, 10), 572);
}

TEST(BoardScreen, BinsAreLowerHalfArcsThatMeetBelowTheLastNails) {
    const auto& screen = run("50{Enter}").screen;
    for (int k = 0; k <= 10; ++k) {
        SCOPED_TRACE("bin " + std::to_string(k));
        // Bin centres run from 40 to 600. An arc reaches 28 pixels to either side, from its ends
        // at y = 258 down to 278. The window stops at 27 so that it leaves out the points shared
        // with the neighbours.
        const int centre = 40 + 56 * k;
        // Everything yellow below the nails and above the labels belongs to the arcs.
        const Extent arc = extentOf(screen, 14, centre - 27, 240, centre + 27, 279);
        EXPECT_EQ(arc.y1, 278);
        EXPECT_EQ(screen.at(centre, 278), 14);
        EXPECT_EQ(screen.at(centre - 28, 258), 14);
        EXPECT_EQ(screen.at(centre + 28, 258), 14);
        EXPECT_EQ(extentOf(screen, 14, centre - 28, 240, centre + 28, 257), Extent{});  // open at the top
    }
    // Neighbouring arcs share one end point. These x values, 68 to 572, are also those of the
    // nails in row 10, so a ball passing a nail on either side comes down inside a bin.
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(screen.at(68 + 56 * k, 258), 14);
    EXPECT_EQ(extentOf(screen, 14, 0, 240, 639, 300), (Extent{12, 258, 628, 278}));
}

TEST(BoardScreen, TheBallRestsAtTheTopWithAWhiteRimAndRedFill) {
    const auto& screen = run("").screen;
    // The red fill must lie strictly inside the 21 x 15 block, so that the rim is at least one
    // pixel wide on each side.
    const Extent fill = extentOf(screen, 12, 290, 20, 350, 45);
    EXPECT_GT(fill.x0, 310);
    EXPECT_LT(fill.x1, 330);
    EXPECT_GT(fill.y0, 28);
    EXPECT_LT(fill.y1, 42);
    // The search for white starts at y = 28 because text row 2 covers y = 14 to 27 and its white
    // letters would widen the extent.
    const Extent ball = extentOf(screen, 15, 300, 28, 340, 42);
    EXPECT_EQ(ball, (Extent{310, 28, 330, 42}));
    EXPECT_EQ(screen.at(320, 35), 12);
    for (auto [x, y] : {std::pair{310, 35}, {330, 35}, {320, 28}, {320, 42}}) EXPECT_EQ(screen.at(x, y), 15);
}

// A text with its cell position and the pixel columns it should cover. The pixel values are
// written out by hand, so they check the cell arithmetic independently.
struct TextCase {
    Language language;
    int row, column;
    std::string text;  // code page 437
    int x0Px, x1Px;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    return out << (c.language == Language::German ? "German " : "English ") << "row " << c.row << " column " << c.column << " \"" << c.text << '"';
}

class BoardTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(BoardTexts, StandAtTheirCellsAndPixels) {
    const TextCase& c = GetParam();
    const auto result = run("50{Enter}", c.language);
    // Code page 437 uses one byte for a character, so the length of the string is the number of
    // cells, also for the \x84 in the German line.
    const int columns = int(c.text.size());
    EXPECT_EQ(textAt(result.text, c.row, c.column, c.column + columns - 1), c.text);
    // Cells are 8 pixels wide and columns count from 1: column 15 starts at 8 * 14 = 112, and a
    // text of 47 characters there ends at 8 * 61 - 1 = 487.
    EXPECT_EQ(8 * (c.column - 1), c.x0Px);
    EXPECT_EQ(8 * (c.column + columns - 1) - 1, c.x1Px);
    // Each cell of the text shows its glyph in white on black, pixel by pixel.
    const int y0 = 14 * (c.row - 1);
    for (int i = 0; i < columns; ++i) {
        // The cast matters where char is signed: \x84 would otherwise be a negative index.
        const Glyph& glyph = glyphOf(static_cast<std::uint8_t>(c.text[i]));
        for (int dy = 0; dy < 14; ++dy)
            for (int dx = 0; dx < 8; ++dx) {
                const int x = c.x0Px + 8 * i + dx, y = y0 + dy;
                // The highest bit of a glyph row is its leftmost pixel, so dx = 0 reads bit 7.
                const int expected = (glyph[dy] >> (7 - dx)) & 1 ? 15 : 0;
                // ASSERT stops at the first wrong pixel; a text shifted by one cell would
                // otherwise report hundreds.
                ASSERT_EQ(result.screen.at(x, y), expected) << "at (" << x << ", " << y << ") in \"" << c.text << "\"";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, BoardTexts,
    ::testing::Values(
        TextCase{Language::English, 2, 15, "M O R V I K - R O A R D   Binomial Distribution", 112, 487},
        TextCase{Language::German, 2, 15, "M O R V I K - B R E T T  -  binomische Verteilung", 112, 503},
        TextCase{Language::English, 4, 5, "p(Ball falls left) = 0.50", 32, 231},
        TextCase{Language::German, 4, 5, "p(Kugel f\x84llt links) = 0.50", 32, 247},
        TextCase{Language::English, 6, 5, "Sample = rows n = 10 ", 32, 199},
        TextCase{Language::German, 6, 5, "Stichprobe n = 10 ", 32, 175},
        TextCase{Language::English, 19, 73, "     0", 576, 623},
        TextCase{Language::English, 21, 3, "a = 10", 16, 63},
        TextCase{Language::German, 21, 74, "a = 0", 584, 623},
        TextCase{Language::English, 23, 5, "Cancel   < ESC >", 32, 159},
        TextCase{Language::German, 23, 5, "Abbruch < ESC >", 32, 151},
        TextCase{Language::English, 23, 32, "Stop   < S >", 248, 343},
        TextCase{Language::German, 23, 32, "Anhalten   < H >", 248, 375},
        TextCase{Language::English, 23, 60, "Diagram   < D >", 472, 591},
        TextCase{Language::German, 23, 60, "Tabelle   < T >", 472, 591},
        TextCase{Language::English, 24, 5, "Number of balls: 0 ", 32, 183},
        TextCase{Language::German, 24, 5, "Zahl der Kugeln: 0 ", 32, 183}));

TEST(BoardScreen, ProbabilityLineShowsTwoDecimalsOrAQuestionMark) {
    struct Case { std::string percent, shown; };
    // The value is shown in a field of four characters. 999.6 percent gives 9.996, which rounds to
    // 10.00 and is too wide, so a percent sign goes in front. 999.5 gives 9.995, whose nearest
    // float lies just below it and rounds to 9.99.
    for (const Case& c : {Case{"33.3", "0.33"}, Case{"0.4", "0.00"}, Case{"100", "1.00"},
                          Case{"999.6", "%10.00"}, Case{"999.5", "9.99"}, Case{"-20", "?"}}) {
        const auto result = run(c.percent + "{Enter}");
        // The value starts in column 26, behind the 21 characters of "p(Ball falls left) = " that
        // begin in column 5.
        EXPECT_EQ(textAt(result.text, 4, 26, 25 + int(c.shown.size())), c.shown) << c.percent;
    }
}

TEST(BoardScreen, RedrawAfterTheDiagramShowsTheCountsAndNoQuestion) {
    const auto before = run("50{Enter}{balls 40}");
    const auto after = run("50{Enter}{balls 40}dp");
    const auto fresh = run("50{Enter}");
    EXPECT_EQ(after.state, State::Running);
    EXPECT_EQ(after.sim.ballsDropped, 40);
    // The board as the balls left it, with the next ball resting at the top.
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x) {
            // After the fortieth ball the top of the board is empty, but a redraw puts the next
            // ball there. That block is therefore compared with a board on which no ball has
            // fallen yet.
            const bool restingBall = x >= 310 && x <= 330 && y >= 28 && y <= 42;
            const auto& expected = restingBall ? fresh.screen : before.screen;
            ASSERT_EQ(after.screen.at(x, y), expected.at(x, y)) << "at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(textAt(after.text, 24, 21, 24), " 40 ");
}

// The first pixel in which two pictures differ, if any.
::testing::AssertionResult samePicture(const Screen& actual, const Screen& expected) {
    // The scan goes row by row, so the pixel reported is the topmost difference, and the leftmost
    // one in that row.
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x)
            if (actual.at(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << int(actual.at(x, y)) << ", expected " << int(expected.at(x, y));
    return ::testing::AssertionSuccess();
}

// Keys for a number of entries that are not numbers; each is answered with "Redo from start" and
// leaves the program at the question.
std::string rejected(int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += "a{Enter}";
    return keys;
}

TEST(BoardScreen, EntriesThatScrollTheScreenGetTheBoardDrawnWhole) {
    const auto clean = run("50{Enter}{balls 20}");
    // Six rejected entries are enough to scroll the screen, while the next test shows that five
    // are not. Thirty scroll it many times over.
    for (int times : {6, 8, 30}) {
        const auto result = run(rejected(times) + "50{Enter}{balls 20}");
        EXPECT_EQ(result.state, State::Running);
        // Rejected entries must not disturb the random sequence: the same 20 balls have to land in
        // the same bins, or the pictures could not be equal either.
        EXPECT_EQ(result.sim.binCounts, clean.sim.binCounts) << times << " rejected";
        EXPECT_TRUE(samePicture(result.screen, clean.screen)) << times << " rejected";
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(textAt(result.text, row, 1, 80), textAt(clean.text, row, 1, 80)) << times << " rejected, row " << row;
    }
}

TEST(BoardScreen, EntriesThatDoNotScrollStayOnTheBoard) {
    const auto result = run(rejected(5) + "50{Enter}{balls 20}");
    // A scroll would have moved the title up from row 2.
    EXPECT_EQ(textAt(result.text, 2, 15, 61), "M O R V I K - R O A R D   Binomial Distribution");
    // The answers stay where the entry left them, over the board.
    EXPECT_EQ(textAt(result.text, 9, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(result.text, 18, 1, 15), "Redo from start");
}

}  // namespace
}  // namespace morvik
