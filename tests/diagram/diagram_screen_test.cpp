// The frequency diagram: drawn from a state set up here, and reached through
// the whole program.
#include "diagram/diagram_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>

#include "lesson/key_script_player.h"
#include "platform/headless/headless_platform.h"
#include "frontends/runner/headless_run.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::Extent;
using testing::extentOf;
using testing::rectHas;
using testing::rectIs;
using testing::textAt;

constexpr int white = 15;
constexpr int lightBlue = 9;
// Zero percent stands at row 279 and 100 percent at row 47, so 232 rows are the full scale: 25
// percent is 58 rows and ends at row 221.
constexpr int baseRow = 279;
constexpr int hundredRow = 47;

// 100 balls, a quarter each in the bins of 4, 5, 6 and 7 right passes.
SimulationState hundredBalls(float pLeft = 0.5f) {
    SimulationState sim;
    sim.rows = 10;
    sim.pLeft = pLeft;
    sim.ballsDropped = 100;
    // Bins count right passes and the diagram counts left ones, so these are the bars a = 6, 5, 4
    // and 3. The set is not symmetric, so a mirrored reading of the bins shows. The counts add up
    // to ballsDropped.
    for (int bin : {4, 5, 6, 7}) sim.binCounts[bin] = 25;
    return sim;
}

// One visit of the diagram: it is drawn, the keys are typed, and when they are
// all taken with the screen still waiting, the visit stops there.
struct DiagramVisit {
    // The whole visit runs in the constructor. SessionOver ends a wait for keys that will not
    // come; it is caught here, so next stays empty and the picture stays for the checks.
    DiagramVisit(const SimulationState& start, const std::string& keys, Language language = Language::English)
        : platform({.script = playKeyScript(keys)}),
          service(platform),
          program{.console = service,
                  .language = languageTable(language),
                  .sim = start,
                  .random = {},
                  .state = State::Diagram,
                  .exitStatus = std::nullopt} {
        service.setGraphicsMode();
        try {
            next = DiagramScreen(program);
        } catch (const SessionOver&) {
        }
    }
    const Screen& screen() const { return service.screen(); }
    const TextGrid& text() const { return service.text(); }

    // The order of these members matters: the console is built on the platform, and the program on
    // the console.
    HeadlessPlatform platform;
    Console service;
    Program program;
    std::optional<State> next;  // none while the diagram still waits for a key
};

struct BarColumns {
    int theoreticalFirst, theoreticalLast, simulatedFirst, simulatedLast;
};
// Indexed by a, the number of left passes; both ends of a bar are included. The pairs repeat about
// every 47.5 columns, so the theoretical bars are 23 or 24 columns wide, and at a = 7 and a = 9
// both bars claim one column (401 and 496).
constexpr BarColumns barColumns[11] = {
    {45, 68, 69, 92},     {93, 115, 116, 139},  {140, 163, 164, 187}, {188, 210, 211, 234},
    {235, 258, 259, 282}, {283, 305, 306, 329}, {330, 353, 354, 377}, {378, 401, 401, 424},
    {425, 448, 449, 472}, {473, 496, 496, 519}, {520, 543, 544, 567}};

// The middle column keeps clear of the shared edge columns and, at a = 0, of the ticks: (45 + 68)
// / 2 = 56, while the ticks end at 50.
int theoreticalMiddle(int a) {
    return (barColumns[a].theoreticalFirst + barColumns[a].theoreticalLast) / 2;
}

// The top row of the unbroken run of `colour` that stands on the base row in
// column x.
int barTop(const Screen& screen, int x, int colour) {
    // The base row itself is not tested, so a bar without height and a missing bar both give 279.
    // The y > 0 test stops a bar that reaches the top before it reads outside the screen.
    int y = baseRow;
    while (y > 0 && screen.at(x, y - 1) == colour) --y;
    return y;
}

// The text that stands from `column` on, as long as `expected`.
std::string textFrom(const TextGrid& text, int row, int column, const std::string& expected) {
    return textAt(text, row, column, column + int(expected.size()) - 1);
}

const float notANumber = std::numeric_limits<float>::quiet_NaN();

TEST(DiagramScreen, AxesAndTicksStandAtTheirRows) {
    // With no number for p and no ball there are no bars over the axes.
    SimulationState sim = hundredBalls(notANumber);
    sim.ballsDropped = 0;
    sim.binCounts = {};
    const DiagramVisit visit(sim, "");
    const Screen& screen = visit.screen();
    // Checked on bare axes, since bars would hide that the horizontal one ends at column 520; with
    // bars the base row is coloured up to 567.
    EXPECT_TRUE(rectIs(screen, 45, baseRow, 520, baseRow, white));
    EXPECT_EQ(screen.at(44, baseRow), 0);
    EXPECT_EQ(screen.at(521, baseRow), 0);
    EXPECT_TRUE(rectIs(screen, 45, hundredRow, 45, baseRow, white));
    EXPECT_EQ(screen.at(45, hundredRow - 1), 0);
    EXPECT_TRUE(rectIs(screen, 40, baseRow + 1, 600, baseRow + 1, 0));

    const int tickRows[] = {256, 233, 209, 186, 163, 140, 116, 93, 70, 47};
    for (int y : tickRows) {
        EXPECT_TRUE(rectIs(screen, 40, y, 50, y, white)) << "tick row " << y;
        EXPECT_EQ(screen.at(39, y), 0) << "tick row " << y;
        EXPECT_EQ(screen.at(51, y), 0) << "tick row " << y;
    }
    // Left of the axis there is nothing but the ticks.
    int ticksSeen = 0;
    // Column 42 lies within the ticks (40 to 50) but left of the axis at 45, and the percent
    // labels checked in StandAtTheirPlaces are blank there. A tick too many, such as one at zero
    // percent, would make the count 11.
    for (int y = 30; y <= 290; ++y) ticksSeen += screen.at(42, y) == white;
    EXPECT_EQ(ticksSeen, 10);
}

struct BuildTexts {
    Language language;
    std::string header;  // with 123 balls and p = 0.5
    std::string theoreticalLegend;
    std::string simulatedLegend;
    std::string cancel;
    std::string proceed;
};

std::ostream& operator<<(std::ostream& out, const BuildTexts& c) { return out << (c.language == Language::German ? "German " : "English ") << c.header; }

class DiagramTexts : public ::testing::TestWithParam<BuildTexts> {};

TEST_P(DiagramTexts, StandAtTheirPlaces) {
    const BuildTexts& build = GetParam();
    SimulationState sim = hundredBalls();
    sim.ballsDropped = 123;
    const DiagramVisit visit(sim, "", build.language);
    const TextGrid& text = visit.text();
    // The last column of the header: the English one has 54 characters and ends at 73, so seven
    // blanks must follow.
    const int headerEnd = 20 + int(build.header.size()) - 1;
    EXPECT_EQ(textAt(text, 2, 20, headerEnd), build.header);
    EXPECT_EQ(textAt(text, 2, headerEnd + 1, 80), std::string(80 - headerEnd, ' '));
    // A label stands in the text row that holds its tick: row 4 covers y 42 to 55 with the tick at
    // 47, row 12 covers 154 to 167 with 163, row 19 covers 252 to 265 with 256.
    EXPECT_EQ(textAt(text, 4, 1, 6), " 100% ");
    EXPECT_EQ(textAt(text, 12, 1, 6), "  50% ");
    EXPECT_EQ(textAt(text, 19, 1, 6), "  10% ");
    EXPECT_EQ(textAt(text, 22, 4, 6), "a =");
    // Six text columns are 48 pixels, close to the distance of the bar pairs, so the digit stays
    // under the joint of its pair: for a = 5 it is column 39, x 304 to 311, with the joint at
    // 305/306.
    for (int a = 0; a <= 9; ++a)
        EXPECT_EQ(textAt(text, 22, 6 * a + 8, 6 * a + 10), " " + std::to_string(a) + " ");
    EXPECT_EQ(textAt(text, 22, 68, 71), " 10 ");

    const std::string blocks(2, char(219));
    EXPECT_EQ(textAt(text, 23, 4, 5 + int(build.theoreticalLegend.size())),
              blocks + build.theoreticalLegend);
    EXPECT_EQ(textAt(text, 23, 40, 41 + int(build.simulatedLegend.size())),
              blocks + build.simulatedLegend);
    EXPECT_EQ(textAt(text, 24, 5, 4 + int(build.cancel.size())), build.cancel);
    EXPECT_EQ(textAt(text, 24, 60, 59 + int(build.proceed.size())), build.proceed);
    EXPECT_EQ(textAt(text, 25, 1, 80), std::string(80, ' '));

    // The legend: white blocks and text, then light blue ones; the colour ends at 15.
    const Screen& screen = visit.screen();
    const int legendTop = 14 * 22, legendBottom = legendTop + 13;
    EXPECT_TRUE(rectIs(screen, 24, legendTop, 39, legendBottom, white));
    EXPECT_TRUE(rectIs(screen, 312, legendTop, 327, legendBottom, lightBlue));
    const int simulatedTextEnd = 8 * (41 + int(build.simulatedLegend.size())) - 1;
    // Letters leave black gaps, so rectIs cannot be used; light blue must occur and white must
    // not.
    EXPECT_TRUE(rectHas(screen, 328, legendTop, simulatedTextEnd, legendBottom, lightBlue));
    EXPECT_FALSE(rectHas(screen, 312, legendTop, simulatedTextEnd, legendBottom, white));
    EXPECT_TRUE(rectHas(screen, 40, legendTop, 311, legendBottom, white));
    EXPECT_EQ(visit.service.colour(), white);
}

// \x84 is the a umlaut of the PC character set. A hex escape takes all hex digits that follow, and
// it ends here because 'u' is none.
INSTANTIATE_TEST_SUITE_P(
    BothBuilds, DiagramTexts,
    ::testing::Values(
        BuildTexts{Language::English, "Frequency distribution after 123 experiments (p = .5 )",
                   " theoretical frequency", " simulated frequency", "Cancel < ESC >",
                   "Proceed < P >"},
        BuildTexts{Language::German, "H\x84ufigkeitsverteilung nach 123 Versuchen (p = .5 )",
                   " theor. H\x84ufigkeit", " H\x84ufigkeit am Brett", "Abbruch < ESC >",
                   "Weiter < W >"}),
    [](const auto& info) { return info.param.language == Language::German ? "German" : "English"; });

struct LongHeader {
    Language language;
    float ballsDropped;
    std::string row2;  // columns 20 to 80
    std::string row3;  // from column 1
};

std::ostream& operator<<(std::ostream& out, const LongHeader& c) {
    return out << (c.language == Language::German ? "German " : "English ") << c.ballsDropped << " balls";
}

class DiagramLongHeader : public ::testing::TestWithParam<LongHeader> {};

TEST_P(DiagramLongHeader, AnItemThatDoesNotFitGoesOnInRow3) {
    const LongHeader& header = GetParam();
    SimulationState sim = hundredBalls(33.33333f / 100.0f);
    sim.ballsDropped = header.ballsDropped;
    const DiagramVisit visit(sim, "", header.language);
    std::string row2 = header.row2;
    // Columns 20 to 80 are 61 cells; with the blanks filled in, leftovers behind the text fail
    // too.
    row2.resize(61, ' ');
    EXPECT_EQ(textAt(visit.text(), 2, 20, 80), row2);
    std::string row3 = header.row3;
    row3.resize(80, ' ');
    EXPECT_EQ(textAt(visit.text(), 3, 1, 80), row3);
}

// The English texts with 100000 end at column 71, and ten characters do not fit into the nine
// columns left. The German words are shorter: the same header has 59 characters and ends at 78.
INSTANTIATE_TEST_SUITE_P(
    BothBuilds, DiagramLongHeader,
    ::testing::Values(
        LongHeader{Language::English, 12345, "Frequency distribution after 12345 experiments (p = .3333333 ",
                   ")"},
        LongHeader{Language::English, 100000, "Frequency distribution after 100000 experiments (p =",
                   " .3333333 )"},
        LongHeader{Language::German, 12345, "H\x84ufigkeitsverteilung nach 12345 Versuchen (p = .3333333 )",
                   ""},
        LongHeader{Language::German, 100000,
                   "H\x84ufigkeitsverteilung nach 100000 Versuchen (p = .3333333 )", ""}));

// On the base row a bar is coloured even when its height rounds to 0, as for a = 0 and a = 10
// here. The axis ends at 520, so white from 521 to 543 can come only from the last theoretical
// bar.
TEST(DiagramScreen, TheBarsJoinFromColumn45To567OnTheBaseRow) {
    const DiagramVisit visit(hundredBalls(), "");
    const Screen& screen = visit.screen();
    for (int a = 0; a <= 10; ++a) {
        const BarColumns& bar = barColumns[a];
        SCOPED_TRACE("a = " + std::to_string(a));
        // At a = 7 and a = 9 the simulated bar covers the last theoretical column.
        const int theoreticalEnd = std::min(bar.theoreticalLast, bar.simulatedFirst - 1);
        EXPECT_TRUE(rectIs(screen, bar.theoreticalFirst, baseRow, theoreticalEnd, baseRow, white));
        EXPECT_TRUE(rectIs(screen, bar.simulatedFirst, baseRow, bar.simulatedLast, baseRow, lightBlue));
    }
    EXPECT_EQ(screen.at(568, baseRow), 0);
    EXPECT_EQ(screen.at(44, baseRow), 0);
}

struct TheoreticalTops {
    float percent;
    int rows[11];
};

std::ostream& operator<<(std::ostream& out, const TheoreticalTops& c) { return out << c.percent << " %"; }

class DiagramTheoreticalBars : public ::testing::TestWithParam<TheoreticalTops> {};

TEST_P(DiagramTheoreticalBars, StandUpToTheirTops) {
    const TheoreticalTops& tops = GetParam();
    const DiagramVisit visit(hundredBalls(tops.percent / 100.0f), "");
    for (int a = 0; a <= 10; ++a) {
        const int x = theoreticalMiddle(a);
        EXPECT_EQ(barTop(visit.screen(), x, white), tops.rows[a]) << "a = " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Percentages, DiagramTheoreticalBars,
    ::testing::Values(
        TheoreticalTops{50, {279, 277, 269, 252, 231, 222, 231, 252, 269, 277, 279}},
        TheoreticalTops{30, {273, 251, 225, 217, 233, 255, 271, 277, 279, 279, 279}}),
    [](const auto& info) { return std::to_string(int(info.param.percent)) + "Percent"; });

TEST(DiagramScreen, SimulatedBarsShowTheBallsOfEachNumberOfLeftPasses) {
    const DiagramVisit visit(hundredBalls(), "");
    const Screen& screen = visit.screen();
    // 25 balls in the bin of 5 right passes: a = 5.
    EXPECT_TRUE(rectIs(screen, 306, 221, 329, baseRow, lightBlue));
    EXPECT_TRUE(rectIs(screen, 306, 220, 329, 220, 0));
    // The bin of 7 right passes is the bar of a = 3, not of a = 7.
    EXPECT_TRUE(rectIs(screen, 211, 221, 234, baseRow, lightBlue));
    // The bins 10, 9, 8, 3, 2, 1 and 0 are empty: a bar of share 0 still colours the base row, but
    // nothing above it.
    for (int a : {0, 1, 2, 7, 8, 9, 10}) {
        const BarColumns& bar = barColumns[a];
        SCOPED_TRACE("empty a = " + std::to_string(a));
        EXPECT_TRUE(rectIs(screen, bar.simulatedFirst, baseRow, bar.simulatedLast, baseRow, lightBlue));
        EXPECT_FALSE(rectHas(screen, bar.simulatedFirst, 30, bar.simulatedLast, baseRow - 1, lightBlue));
    }

    // Bin 0 means no right pass, so ten left ones: the bar of a = 10 at full height.
    SimulationState allLeft = hundredBalls();
    allLeft.binCounts = {};
    allLeft.binCounts[0] = 100;
    const DiagramVisit left(allLeft, "");
    EXPECT_TRUE(rectIs(left.screen(), 544, hundredRow, 567, baseRow, lightBlue));
    EXPECT_EQ(left.screen().at(555, hundredRow - 1), 0);
}

TEST(DiagramLimits, NoBallYetDrawsEverythingButTheSimulatedBars) {
    SimulationState sim = hundredBalls();
    sim.ballsDropped = 0;
    sim.binCounts = {};
    const DiagramVisit visit(sim, "");
    const Screen& screen = visit.screen();
    // Light blue stands only in the legend row.
    EXPECT_EQ(extentOf(screen, lightBlue, 0, 0, 639, 14 * 22 - 1), Extent{});
    EXPECT_TRUE(rectHas(screen, 312, 14 * 22, 327, 14 * 23 - 1, lightBlue));
    // A bar for a share of 0 would have coloured these columns of the base row light blue. Without
    // balls there is no bar at all, so the axis shows.
    EXPECT_TRUE(rectIs(screen, 69, baseRow, 92, baseRow, white));  // the bare axis
    EXPECT_EQ(barTop(screen, theoreticalMiddle(5), white), 222);
    EXPECT_EQ(textFrom(visit.text(), 2, 20, "Frequency distribution after 0 experiments (p = .5 )"),
              "Frequency distribution after 0 experiments (p = .5 )");
    EXPECT_EQ(textFrom(visit.text(), 24, 60, "Proceed < P >"), "Proceed < P >");
    // 0 balls divided by 0 give NaN, and that stays in the simulation state instead of being
    // turned into 0.
    for (float share : visit.program.sim.simulatedShare) EXPECT_TRUE(std::isnan(share));
    EXPECT_EQ(visit.next, std::nullopt);
}

TEST(DiagramLimits, PAtOneOrJustBelowPutsTheTenLeftPassesBarAtTheBalls) {
    // At 99.999 percent the share of ten left passes is 0.9999, less than a tenth of a row short
    // of the top, so both values give the same picture. At exactly 1 the binomial formula holds 0
    // to the power 0, which must count as 1.
    for (float percent : {100.0f, 99.999f}) {
        SCOPED_TRACE("percent " + std::to_string(percent));
        SimulationState sim = hundredBalls(percent / 100.0f);
        sim.binCounts = {};
        sim.binCounts[0] = 100;
        const DiagramVisit visit(sim, "");
        const Screen& screen = visit.screen();
        EXPECT_TRUE(rectIs(screen, 520, hundredRow, 543, baseRow, white));
        EXPECT_EQ(screen.at(530, hundredRow - 1), 0);
        for (int a = 0; a <= 9; ++a)
            EXPECT_EQ(barTop(screen, theoreticalMiddle(a), white), baseRow) << "a = " << a;
        EXPECT_TRUE(rectIs(screen, 544, hundredRow, 567, baseRow, lightBlue));
        EXPECT_EQ(visit.next, std::nullopt);
    }
}

// Bars whose tops lie beyond the 16-bit pixel range or are infinite are cut
// at the screen edge; the key line, written after the bars, stands over them.
TEST(DiagramLimits, BarsBeyondThePixelRangeAreCutAtTheScreenEdge) {
    // For p = 2 the binomial formula gives a = 2 the share 45 * 4 * 1 = 180, or 41760 rows, more
    // than a signed 16-bit number can hold; a = 1 gets 10 * 2 * -1 = -20 and points down. With
    // 1e10 both go beyond the float range.
    for (float pLeft : {2.0f, 1e10f}) {
        SCOPED_TRACE("pLeft " + std::to_string(pLeft));
        const DiagramVisit visit(hundredBalls(pLeft), "");
        const Screen& screen = visit.screen();
        // a = 2: 180 (16-bit range) or infinite, upward to row 0.
        EXPECT_TRUE(rectIs(screen, 140, 0, 163, baseRow, white));
        // a = 1: negative, down over the numbers and the legend to row 349.
        EXPECT_TRUE(rectIs(screen, 93, baseRow, 115, 14 * 23 - 1, white));
        // Row 25 is not written after the bars, so the bar stays whole there.
        EXPECT_TRUE(rectIs(screen, 93, 14 * 24, 115, 349, white));
        // The bar covers text columns 12 to 15, and the opaque cells of "Cancel < ESC >" in
        // columns 5 to 18 bring black back into it.
        EXPECT_TRUE(rectHas(screen, 93, 14 * 23, 115, 14 * 24 - 1, 0));
        EXPECT_EQ(textAt(visit.text(), 24, 5, 18), "Cancel < ESC >");
        EXPECT_EQ(visit.next, std::nullopt);
    }
}

TEST(DiagramLimits, AShareThatIsNotANumberDrawsNoBar) {
    const DiagramVisit visit(hundredBalls(notANumber), "");
    const Screen& screen = visit.screen();
    for (int a = 0; a <= 10; ++a) {
        const BarColumns& bar = barColumns[a];
        // Columns 45 to 50 hold the axis and the ticks.
        EXPECT_FALSE(rectHas(screen, std::max(bar.theoreticalFirst, 51), 30, bar.theoreticalLast - 1,
                             baseRow - 1, white))
            << "a = " << a;
    }
    EXPECT_TRUE(rectIs(screen, 306, 221, 329, baseRow, lightBlue));  // the simulated bars stay
}

struct KeyCase {
    Language language;
    std::string keys;
    std::optional<State> next;  // none: the diagram still waits
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << ((c.language == Language::German ? "German " : "English ")) << c.keys;
}

class DiagramKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DiagramKeys, BackKeyReturnsEscEndsOthersChangeNothing) {
    const KeyCase& c = GetParam();
    const SimulationState start = hundredBalls();
    DiagramVisit visit(start, c.keys, c.language);
    EXPECT_EQ(visit.next, c.next);
    const SimulationState& sim = visit.program.sim;
    EXPECT_EQ(sim.binCounts, start.binCounts);
    EXPECT_EQ(sim.ballsDropped, start.ballsDropped);
    EXPECT_EQ(sim.pLeft, start.pLeft);

    if (!c.next) {
        const DiagramVisit untouched(start, "", c.language);
        EXPECT_TRUE(visit.screen() == untouched.screen());
        EXPECT_EQ(visit.text(), untouched.text());
    } else if (*c.next == State::Board) {
        // Pixel coordinates again: the board is drawn in them.
        visit.service.drawLine({0, 0}, {0, 0}, 12, LineKind::Line);
        EXPECT_EQ(visit.screen().at(0, 0), 12);
        EXPECT_EQ(visit.program.exitStatus, std::nullopt);
    } else {
        // Esc leaves the ending to the program's loop: the diagram stays as drawn.
        const DiagramVisit untouched(start, "", c.language);
        EXPECT_TRUE(visit.screen() == untouched.screen());
        EXPECT_EQ(visit.program.exitStatus, std::nullopt);
    }
}

// The key to go back follows the language, P or W in either case, and the other language's key is
// ignored. In "x{F1}{Enter}dp" four ignored keys go before the one that counts.
INSTANTIATE_TEST_SUITE_P(
    BothBuilds, DiagramKeys,
    ::testing::Values(KeyCase{Language::English, "P", State::Board}, KeyCase{Language::English, "p", State::Board},
                      KeyCase{Language::English, "x{F1}{Enter}dp", State::Board},
                      KeyCase{Language::English, "{Esc}", State::Ended},
                      KeyCase{Language::English, "w", std::nullopt}, KeyCase{Language::English, "W", std::nullopt},
                      KeyCase{Language::English, "xd{Left}{Enter} ", std::nullopt},
                      KeyCase{Language::German, "W", State::Board}, KeyCase{Language::German, "w", State::Board},
                      KeyCase{Language::German, "{Esc}", State::Ended}, KeyCase{Language::German, "p", std::nullopt},
                      KeyCase{Language::German, "P", std::nullopt}, KeyCase{Language::German, "t", std::nullopt}));

// ---- Through the whole program ----------------------------------------------

HeadlessResult run(const std::string& keys, Language language = Language::English) {
    return runHeadless({.language = language, .timeOfDay = 43200.0f, .keys = keys});
}

TEST(DiagramInTheProgram, CountsGoOnAfterAReturnToTheBoard) {
    // {balls 40} waits for a total of 40, not for 40 more, so the 20 balls from before the diagram
    // have to be kept.
    const auto result = run("50{Enter}{balls 20}dp{balls 40}d");
    EXPECT_EQ(result.state, State::Diagram);
    EXPECT_EQ(result.sim.ballsDropped, 40);
    EXPECT_EQ(std::accumulate(result.sim.binCounts.begin(), result.sim.binCounts.end(), 0.0f), 40);
    const std::string header = "Frequency distribution after 40 experiments (p = .5 )";
    EXPECT_EQ(textFrom(result.text, 2, 20, header), header);
    // Left and right passes add up to 10, so the share of a comes from bin 10 - a.
    for (int a = 0; a <= 10; ++a)
        EXPECT_EQ(result.sim.simulatedShare[a], result.sim.binCounts[10 - a] / 40) << "a = " << a;
}

TEST(DiagramInTheProgram, GermanKeysLeadThereAndBack) {
    // In German t opens the diagram and w leaves it; this run stops on the board, still running,
    // to show that the way back works.
    const auto back = run("50{Enter}{balls 3}tw{balls 6}", Language::German);
    EXPECT_EQ(back.state, State::Running);
    EXPECT_EQ(back.sim.ballsDropped, 6);
    const auto again = run("50{Enter}{balls 3}tW{balls 6}t", Language::German);
    EXPECT_EQ(again.state, State::Diagram);
    const std::string header = "H\x84ufigkeitsverteilung nach 6 Versuchen (p = .5 )";
    EXPECT_EQ(textFrom(again.text, 2, 20, header), header);
}

TEST(DiagramInTheProgram, TheProgramGoesOnAtTheLimits) {
    // The diagram key waits at the first poll: no ball yet.
    const auto early = run("50{Enter}d");
    EXPECT_EQ(early.state, State::Diagram);
    EXPECT_EQ(early.sim.ballsDropped, 0);
    EXPECT_EQ(extentOf(early.screen, lightBlue, 0, 0, 639, 14 * 22 - 1), Extent{});
    const auto later = run("50{Enter}dp{balls 4}d");
    EXPECT_EQ(later.sim.ballsDropped, 4);
    EXPECT_EQ(later.state, State::Diagram);

    // At 100 percent every ball passes left ten times, and the bars agree.
    const auto certain = run("100{Enter}{balls 3}dp{balls 6}d");
    EXPECT_EQ(certain.state, State::Diagram);
    EXPECT_EQ(certain.sim.binCounts[0], 6);
    EXPECT_TRUE(rectIs(certain.screen, 520, hundredRow, 543, baseRow, white));
    EXPECT_TRUE(rectIs(certain.screen, 544, hundredRow, 567, baseRow, lightBlue));

    const auto ended = run("50{Enter}{balls 2}d{Esc}");
    EXPECT_EQ(ended.state, State::Ended);
    // The diagram returns State::Ended without a status, as DiagramKeys checks; the 0 comes from
    // the program around it.
    EXPECT_EQ(ended.exitStatus, 0);
}

// The header runs on from row 2, column 20 with the ball total and p; in
// every language it stays in row 2 wherever the English one does.
TEST(DiagramHeader, StaysInItsRowInEveryLanguageWhereTheEnglishOneDoes) {
    struct Case {
        float balls;
        float pLeft;
        bool englishInRow2;
    };
    // The fixed English parts have 45 characters, which leaves 16 of the 61 columns for the two
    // numbers. 9999999 takes 9 with its blanks: .125 takes 6 and fits, .123456 takes 9 and does
    // not. 16777216 turns into 1.677722E+07, 14 characters with its blanks.
    const Case cases[] = {
        {1, 0.5f, true},           {123, 0.5f, true},         {9999999, 0.25f, true},
        {16777216, 0.05f, false},  {9999999, 0.125f, true},   {100, 0.123456f, true},
        {9999999, 0.123456f, false}, {16777216, -1.5e-7f, false},
    };
    for (const Case& c : cases) {
        SimulationState sim = hundredBalls(c.pLeft);
        sim.ballsDropped = c.balls;
        const DiagramVisit english(sim, "");
        // An item that does not fit goes to row 3, so a blank row 3 means that the header stayed
        // whole in row 2.
        const bool inRow2 = textAt(english.text(), 3, 1, 80) == std::string(80, ' ');
        EXPECT_EQ(inRow2, c.englishInRow2) << c.balls << " balls, p " << c.pLeft;
        if (!inRow2) continue;
        for (const Language language : allLanguages) {
            const DiagramVisit visit(sim, "", language);
            EXPECT_EQ(textAt(visit.text(), 3, 1, 80), std::string(80, ' '))
                << languageTable(language).programName << ", " << c.balls << " balls, p " << c.pLeft;
        }
    }
}

}  // namespace
}  // namespace morvik
