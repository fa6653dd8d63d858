// Modes and text output of the console: opaque cells, the fit rule,
// wrapping, the pending column 81 and scrolling.

#include "console/console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/fake_platform.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::FakePlatform;
using testing::rectHas;
using testing::rectIs;
using testing::textAt;

// Code 219 is the solid block of the PC character set. As a plain char it may be negative, yet the
// text grid has to report it as 219.
constexpr char fullBlock = char(219);

// A fresh console on a fake platform for each test, already in graphics mode when the test body
// starts.
class TextTest : public ::testing::Test {
protected:
    TextTest() { service.setGraphicsMode(); }

    // Where the next character would land.
    std::pair<int, int> cursor() const { return {service.cursorRow(), service.cursorColumn()}; }

    FakePlatform platform;
    // Stays below platform: members are built in this order, and the console takes the platform at
    // construction.
    Console service{platform};
};

TEST_F(TextTest, FullBlockFillsExactlyItsCell) {
    service.setColour(9);
    service.locate(19, 73);
    service.printText(std::string(1, fullBlock), false);
    // Row 19, column 73 is x 576..583, y 252..265.
    EXPECT_TRUE(rectIs(service.screen(), 576, 252, 583, 265, 9));
    // rectIs alone would also pass if the block spilled over its cell; the extent of colour 9 on
    // the whole screen rules that out.
    EXPECT_EQ(testing::extentOf(service.screen(), 9), (testing::Extent{576, 252, 583, 265}));
    EXPECT_EQ(service.text()[18][72], 219);
}

TEST_F(TextTest, CellsAreOpaque) {
    // With the whole screen in colour 12, a pixel that the character leaves unwritten shows up as
    // 12.
    service.drawLine({0, 0}, {639, 349}, 12, LineKind::FilledBox);
    service.setColour(14);
    service.locate(3, 5);  // x 32..39, y 28..41
    service.printText("A", false);
    const Screen& s = service.screen();
    for (int y = 28; y <= 41; ++y)
        for (int x = 32; x <= 39; ++x)
            ASSERT_TRUE(s.at(x, y) == 0 || s.at(x, y) == 14) << "(" << x << ", " << y << ")";
    EXPECT_TRUE(rectHas(s, 32, 28, 39, 41, 14));
    EXPECT_TRUE(rectHas(s, 32, 28, 39, 41, 0));
    EXPECT_TRUE(rectIs(s, 24, 28, 31, 41, 12)) << "the cell to the left";
    EXPECT_TRUE(rectIs(s, 40, 28, 47, 41, 12)) << "the cell to the right";

    // Printing "A" moved the cursor to column 6, so the blank needs a new locate to hit the same
    // cell.
    service.locate(3, 5);
    service.printText(" ", false);
    EXPECT_TRUE(rectIs(s, 32, 28, 39, 41, 0)) << "a blank erases the cell";
    EXPECT_EQ(textAt(service.text(), 3, 5, 5), " ");
}

TEST_F(TextTest, PrintingColumn80LeavesTheCursorPendingAtColumn81) {
    service.locate(5, 78);
    service.printText("abc", false);
    EXPECT_EQ(textAt(service.text(), 5, 78, 80), "abc");
    EXPECT_EQ(cursor(), std::pair(5, 81));
    // Had the cursor already wrapped to row 6, this line end would lead to row 7.
    service.lineEnd();
    EXPECT_EQ(cursor(), std::pair(6, 1)) << "a line end from column 81 moves one row only";

    service.locate(8, 80);
    // printText would move "yz" whole to row 9, as one column is left for two characters;
    // printFormatted writes on and wraps.
    service.printFormatted("yz", false);
    EXPECT_EQ(textAt(service.text(), 8, 80, 80), "y");
    EXPECT_EQ(textAt(service.text(), 9, 1, 1), "z") << "the character due at column 81 wraps";
    EXPECT_EQ(cursor(), std::pair(9, 2));
}

TEST_F(TextTest, LongTextWrapsPastColumn80) {
    std::string text;
    // Since 80 is no multiple of 26, row 8 has to go on with 'c' (80 % 26 = 2); a text that
    // started again at the wrap would show.
    for (int i = 0; i < 100; ++i) text += char('a' + i % 26);
    service.locate(7, 1);
    service.printText(text, false);
    EXPECT_EQ(textAt(service.text(), 7, 1, 80), text.substr(0, 80));
    EXPECT_EQ(textAt(service.text(), 8, 1, 20), text.substr(80));
    EXPECT_EQ(cursor(), std::pair(8, 21));
}

struct FitCase {
    const char* name;
    int column;
    std::string text;
    bool formatted;
    int firstRow, firstColumn;  // where the text's first character lands
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) { return out << c.name; }

class FitRuleTest : public TextTest, public ::testing::WithParamInterface<FitCase> {};

// printText moves a text when column + length - 1 goes past 80, unless it starts in column 1. Six
// characters from column 75 end at 80 and stay; from 76 they would end at 81, so they start at row
// 11, column 1.
TEST_P(FitRuleTest, TextThatDoesNotFitMovesToTheNextRow) {
    const FitCase& c = GetParam();
    service.locate(10, c.column);
    if (c.formatted)
        service.printFormatted(c.text, false);
    else
        service.printText(c.text, false);
    EXPECT_EQ(textAt(service.text(), c.firstRow, c.firstColumn, c.firstColumn), c.text.substr(0, 1));
    // A moved text leaves nothing behind: from column 76 on, the five cells of row 10 are still
    // blank.
    if (c.firstRow == 11) {
        EXPECT_EQ(textAt(service.text(), 10, c.column, 80), std::string(81 - c.column, ' '));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitRuleTest,
    ::testing::Values(FitCase{"FitsExactly", 75, "123456", false, 10, 75},
                      FitCase{"OneTooLong", 76, "123456", false, 11, 1},
                      FitCase{"FormattedStaysPut", 76, "123456", true, 10, 76},
                      FitCase{"AtColumnOneNeverMoves", 1, std::string(100, 'x'), false, 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The diagram's header: texts printed one after another on row 2 from column 20.
TEST_F(TextTest, HeaderItemsMoveWholeToTheNextRow) {
    // From column 20 the lengths 28, 7, 12, 4 and 10 add up to 61 and end exactly in column 80.
    // The closing bracket is then due at column 81, does not fit and opens row 3.
    service.locate(2, 20);
    for (const char* item : {"Frequency distribution after", " 12345 ", "experiments ", "(p =", " .3333333 "})
        service.printText(item, false);
    service.printText(")", true);
    EXPECT_EQ(textAt(service.text(), 2, 20, 80),
              "Frequency distribution after 12345 experiments (p = .3333333 ");
    EXPECT_EQ(textAt(service.text(), 3, 1, 2), ") ");

    service.clearScreen();
    service.locate(2, 20);
    for (const char* item : {"Frequency distribution after", " 100000 ", "experiments ", "(p ="})
        service.printText(item, false);
    // One digit more in the count puts this item at column 72, where nine columns are left for ten
    // characters.
    service.printText(" .3333333 ", false);
    service.printText(")", true);
    EXPECT_EQ(textAt(service.text(), 2, 72, 80), std::string(9, ' '));
    EXPECT_EQ(textAt(service.text(), 3, 1, 11), " .3333333 )");
}

class ScrollTest : public TextTest, public ::testing::WithParamInterface<int> {
protected:
    // Row n gets its own text in column n and colour n % 15 + 1, which is never 0, so neighbouring
    // rows differ and a scroll by the wrong distance shows. No line end is printed, as it would
    // scroll on rows 24 and 25.
    void SetUp() override {
        for (int row = 1; row <= 25; ++row) {
            service.setColour(row % 15 + 1);
            service.locate(row, row);
            service.printText("row" + std::to_string(row), false);
        }
        before = std::make_unique<Screen>(service.screen());
        textBefore = service.text();
    }
    std::unique_ptr<Screen> before;
    TextGrid textBefore{};
};

TEST_P(ScrollTest, LineEndOnTheLowerRowsScrollsRows1To24) {
    service.locate(GetParam(), 40);
    service.lineEnd();
    EXPECT_EQ(cursor(), std::pair(24, 1));

    const Screen& s = service.screen();
    // 23 rows of 14 pixels are y 0 to 321. A pixel there comes from 14 lines below, so y 321 takes
    // y 335, the last line of the old row 24.
    for (int y = 0; y <= 321; ++y)
        for (int x = 0; x < screenWidthPx; ++x)
            ASSERT_EQ(s.at(x, y), before->at(x, y + 14)) << "pixel (" << x << ", " << y << ")";
    EXPECT_TRUE(rectIs(s, 0, 322, 639, 335, 0)) << "row 24 turns black";
    for (int y = 336; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x)
            ASSERT_EQ(s.at(x, y), before->at(x, y)) << "row 25 stays, pixel (" << x << ", " << y << ")";

    // The grid counts from 0, so text()[row - 1] is compared with the old row below it: row 23
    // gets the old row 24.
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(service.text()[row - 1], textBefore[row]) << row;
    EXPECT_EQ(textAt(service.text(), 24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(service.text()[24], textBefore[24]);
}

INSTANTIATE_TEST_SUITE_P(FromRow, ScrollTest, ::testing::Values(24, 25));

TEST_F(TextTest, LineEndAboveRow24DoesNotScroll) {
    service.locate(1, 1);
    service.printText("top", true);
    service.locate(23, 5);
    service.printText("x", true);
    EXPECT_EQ(cursor(), std::pair(24, 1));
    EXPECT_EQ(textAt(service.text(), 1, 1, 3), "top");
    EXPECT_EQ(textAt(service.text(), 23, 5, 5), "x");
}

TEST_F(TextTest, TextWithLineEndOnRow24Scrolls) {
    service.locate(24, 5);
    service.printText("last", true);
    EXPECT_EQ(textAt(service.text(), 23, 5, 8), "last");
    EXPECT_EQ(cursor(), std::pair(24, 1));
}

TEST_F(TextTest, LocateClampsIntoTheGrid) {
    service.locate(0, 99);
    EXPECT_EQ(cursor(), std::pair(1, 80));
    service.locate(30, -5);
    EXPECT_EQ(cursor(), std::pair(25, 1));
}

// The fixture has set graphics mode already; this second call must keep picture, text, colour and
// cursor.
TEST_F(TextTest, RepeatedGraphicsModeChangesNothing) {
    service.setColour(9);
    service.locate(5, 5);
    service.printText("keep", false);
    const auto picture = std::make_unique<Screen>(service.screen());
    service.setGraphicsMode();
    EXPECT_TRUE(service.screen() == *picture);
    EXPECT_EQ(textAt(service.text(), 5, 5, 8), "keep");
    EXPECT_EQ(service.colour(), 9);
    EXPECT_EQ(cursor(), std::pair(5, 9));
}

TEST_F(TextTest, ModeChangesAndClearingStartAfresh) {
    struct Case {
        const char* name;
        void (Console::*call)();
        int colourAfter;
    };
    // The order matters: the third case needs the text mode that the second leaves behind, since
    // setGraphicsMode in graphics mode changes nothing. Clearing keeps colour 9, a change of mode
    // sets 15.
    for (const Case& c : {Case{"clearScreen", &Console::clearScreen, 9},
                          Case{"setTextMode", &Console::setTextMode, 15},
                          Case{"setGraphicsMode from text", &Console::setGraphicsMode, 15}}) {
        SCOPED_TRACE(c.name);
        service.setColour(9);
        service.locate(5, 5);
        service.printText("gone", false);
        (service.*c.call)();
        EXPECT_TRUE(rectIs(service.screen(), 0, 0, 639, 349, 0));
        EXPECT_EQ(service.text(), TextGrid{});
        EXPECT_EQ(cursor(), std::pair(1, 1));
        EXPECT_EQ(service.colour(), c.colourAfter);
    }
}

TEST_F(TextTest, HiddenKeyLineShowsNothing) {
    service.setGraphicsMode();
    service.locate(24, 1);
    service.printText("row 24", false);
    const auto picture = std::make_unique<Screen>(service.screen());
    service.hideKeyLine();
    EXPECT_TRUE(service.screen() == *picture);
    EXPECT_TRUE(rectIs(service.screen(), 0, 24 * cellHeightPx, 639, 349, 0));  // row 25 stays blank
    EXPECT_EQ(service.text()[24], TextGrid::value_type{});
}

}  // namespace
}  // namespace morvik
