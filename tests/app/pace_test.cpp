// The pace of the balls: which keys step it in which state, and that it
// changes nothing but time.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/program_loop.h"
#include "frontends/runner/headless_run.h"
#include "lesson/key_script_player.h"
#include "platform/headless/headless_platform.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

// What is left when a scripted run is over, copied out because the platform, console and program
// end with runPaced.
struct PacedEnd {
    State state;
    int pace;           // of the program
    int announcedPace;  // as the platform was last told
    float ballsDropped;
    TextGrid text;
};

// The platform is handed to the console twice, the second time as the observer, which is how it
// hears of the pace. Program stands outside the try block so that its state can still be read when
// SessionOver ends the run in the middle of play; after {Esc} runProgram returns by itself.
PacedEnd runPaced(const std::string& keys, int startPace = 1, Language language = Language::English) {
    HeadlessPlatform platform({.script = playKeyScript(keys), .timeOfDay = 43200.0f});
    Console console(platform, platform);
    Program program{.console = console, .language = languageTable(language), .pace = startPace};
    try {
        runProgram(program);
    } catch (const SessionOver&) {
    }
    return {program.state, program.pace, platform.pace(), program.sim.ballsDropped, console.text()};
}

// One pace is expected for both the program and the platform, so a step that is made but not
// announced fails the case.
struct PaceKeyCase {
    const char* name;
    std::string keys;
    int startPace;
    State state;
    int pace;
};

// The steps from x1 are 2, 4, 8, 16, 32, 300, 3000, 30000 and then fastestPace, so seven "+" give
// 3000 and nine reach the end. At either end a further key leaves the pace as it is, but in a
// pause it still lets the balls fall again.
TEST(PaceKeys, StepThePaceWhileTheBallsFallOrStandPausedOnly) {
    const PaceKeyCase cases[] = {
        {"running: + doubles", "50{Enter}+", 1, State::Running, 2},
        {"running: five + reach x32", "50{Enter}+++++", 1, State::Running, 32},
        {"running: then about ten times the balls a step", "50{Enter}+++++++", 1, State::Running, 3000},
        {"running: the ninth is the fastest", "50{Enter}+++++++++", 1, State::Running, fastestPace},
        {"running: the fastest is the end", "50{Enter}+++++++++++++", 1, State::Running, fastestPace},
        {"running: - from the fastest is x30000", "50{Enter}+++++++++-", 1, State::Running, 30000},
        {"running: x1 is the slowest", "50{Enter}-", 1, State::Running, 1},
        {"running: up and down", "50{Enter}+++-", 1, State::Running, 4},
        {"running: between balls", "50{Enter}{balls 2}+{balls 4}+{balls 5}", 1, State::Running, 4},
        {"running: from a starting pace", "50{Enter}-", 8, State::Running, 4},
        {"paused: + ends the pause and steps", "50{Enter}s+", 1, State::Running, 2},
        {"paused: - ends the pause and steps", "50{Enter}++s-", 1, State::Running, 2},
        {"paused: - at x1 only ends the pause", "50{Enter}S-", 1, State::Running, 1},
        {"paused again after a step", "50{Enter}s+s", 1, State::Paused, 2},
        {"prompt: characters of the entry", "+-+", 1, State::Prompt, 1},
        {"prompt: kept at the starting pace", "+", 16, State::Prompt, 16},
        {"diagram: nothing", "50{Enter}d+-+", 1, State::Diagram, 1},
        {"diagram: back on the board at the same pace", "50{Enter}+d++P", 1, State::Running, 2},
        {"ended: the pace as it stood", "50{Enter}++{Esc}", 1, State::Ended, 4},
    };
    // The announced pace is checked also where no key steps it: the prompt case that starts at x16
    // expects the platform to know 16, so the starting pace has to be announced as well.
    for (const PaceKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PacedEnd end = runPaced(c.keys, c.startPace);
        // Comparing the names instead of the enum values makes a failure print the states in
        // words.
        EXPECT_EQ(std::string(stateName(end.state)), stateName(c.state));
        EXPECT_EQ(end.pace, c.pace);
        EXPECT_EQ(end.announcedPace, c.pace) << "the platform was not told";
    }
}

// At the prompt "+" and "-" are text like the 5 between them. The search includes the "? " before
// the entry and the blank after it, so a lost or doubled character fails.
TEST(PaceKeys, AreTypedIntoTheEntryAtThePrompt) {
    for (const Language language : {Language::English, Language::German}) {
        const PacedEnd end = runPaced("+5-", 1, language);
        EXPECT_EQ(std::string(stateName(end.state)), "Prompt");
        const std::string entryRow = testing::textAt(end.text, 7, 52, 80);
        EXPECT_NE(entryRow.find("? +5- "), std::string::npos) << entryRow;
    }
}

struct TimeCase {
    const char* name;
    std::string keys;
    int startPace;
};

// The keys with each "~" as the build's pause key.
std::string withPauseKey(std::string keys, Language language) {
    // Only the first character of the language's first pause key is put in, so one script serves
    // both languages, whatever key each of them pauses with.
    for (char& key : keys)
        if (key == '~') key = languageTable(language).pauseKeys[0][0];
    return keys;
}

// The same keys at any pace drop the same balls: the same counts and the
// same screen. Only the virtual clock runs faster.
TEST(Pace, ChangesOnlyTime) {
    // The closing pause at 30 balls gives the runs a common end; without it their counts and
    // screens could not be compared.
    const std::string keysAtOnePace = "40{Enter}{balls 30}~";
    // The stepped cases mix paces within one run. While the balls fall, the pace goes from 1 to 2,
    // then 16, then 30000; in the other case a pause key at 5 and 12 balls is followed by steps to
    // 2, back to 1 and up to 8.
    const TimeCase cases[] = {
        {"x16 from the start", keysAtOnePace, 16},
        {"fastest from the start", keysAtOnePace, fastestPace},
        {"stepped while the balls fall", "40{Enter}{balls 3}+{balls 9}+++{balls 20}++++{balls 30}~", 1},
        {"stepped in a pause", "40{Enter}{balls 5}~+{balls 12}~-+++{balls 30}~", 1},
    };
    for (const Language language : {Language::English, Language::German}) {
        // The reference run at x1. The paced runs get the same time of day, which leaves the pace
        // keys and the starting pace as the differences.
        const HeadlessResult slow = runHeadless(
            {.language = language, .timeOfDay = 1234.5f, .keys = withPauseKey(keysAtOnePace, language)});
        // Makes sure the reference got as far as the pause; otherwise two runs that both stopped
        // early could agree.
        ASSERT_EQ(slow.sim.ballsDropped, 30);
        for (const TimeCase& c : cases) {
            SCOPED_TRACE(c.name);
            const HeadlessResult paced = runHeadless({.language = language,
                                                      .timeOfDay = 1234.5f,
                                                      .keys = withPauseKey(c.keys, language),
                                                      .pace = c.startPace});
            EXPECT_EQ(std::string(stateName(paced.state)), "Paused");
            EXPECT_EQ(paced.sim.binCounts, slow.sim.binCounts);
            EXPECT_EQ(paced.sim.ballsDropped, slow.sim.ballsDropped);
            EXPECT_TRUE(paced.screen == slow.screen) << "the screens differ";
            // The frames are counted the same at any pace, and a pause on the way adds none: a
            // faster run has shorter frames, not fewer.
            EXPECT_EQ(paced.frames, slow.frames);
            // Shows that the pace took effect at all. If the pace were ignored, the equalities
            // above would still hold.
            EXPECT_LT(paced.virtualMs, slow.virtualMs);
        }
    }
}

TEST(Pace, FramesLastThePeriodDividedByTheFactor) {
    for (const Language language : {Language::English, Language::German}) {
        // The period is taken from the language's table, so the expected time is worked out
        // separately for each language.
        const double periodMs = frameMs(languageTable(language));
        for (const int factor : paceFactors) {
            SCOPED_TRACE(factor);
            const HeadlessResult run =
                runHeadless({.language = language,
                             .timeOfDay = 5.0f,
                             .keys = withPauseKey("50{Enter}{balls 7}~", language),
                             .pace = factor});
            // Seven balls of 12 frames are 84 frames. The expected time is built on this count, so
            // a wrong one stops the test here.
            ASSERT_EQ(run.frames, 7 * 12);
            // At x4 the 84 frames last as long as 21 at x1. The fastest pace is no divisor: its
            // frames have a fixed virtual length of their own.
            const double expectedMs =
                run.frames * (factor == fastestPace ? fastestFrameVirtualMs : periodMs / factor);
            // The tolerance is a millionth of the run's length at x1, which leaves room for
            // rounding when many frame times are added up.
            EXPECT_NEAR(run.virtualMs, expectedMs, 1e-6 * run.frames * periodMs);
        }
    }
}

// A hold of the script ends at the fastest pace too, where frames hold nothing.
TEST(Pace, AScriptsWaitEndsAtTheFastestPace) {
    // The wait is in virtual time, so it can end only because even the fastest frames move the
    // clock: 60 ms make 600 frames, and at 12 frames a ball that is 50 balls.
    const HeadlessResult run = runHeadless(
        {.timeOfDay = 5.0f, .keys = "50{Enter}{wait 60}s", .pace = fastestPace});
    EXPECT_EQ(std::string(stateName(run.state)), "Paused");
    EXPECT_EQ(run.sim.ballsDropped, 50);  // 600 frames of 0.1 virtual ms
}

// The step from 32 to 300 is a factor of 9.375, just within the limit of ten. The loop below stops
// before the step from 30000 to fastestPace, which the limit leaves out.
TEST(Pace, StepsAndNames) {
    EXPECT_EQ(fasterPace(32), 300);
    EXPECT_EQ(fasterPace(30000), fastestPace);
    EXPECT_EQ(fasterPace(fastestPace), fastestPace);
    EXPECT_EQ(slowerPace(fastestPace), 30000);
    EXPECT_EQ(slowerPace(1), 1);
    // No step lets more than about ten times the balls fall of the one before.
    for (int pace = 1; fasterPace(pace) != fastestPace; pace = fasterPace(pace))
        EXPECT_LE(fasterPace(pace), 10 * pace) << pace;
    struct Named {
        const char* text;
        std::optional<int> pace;
    };
    // A name has to match exactly. Numbers between or beyond the doubling steps, such as 3, 64 and
    // 100, are refused, and so are other spellings of a valid one: "04", "+4", "4 " and "Fastest".
    const Named names[] = {{"1", 1},          {"2", 2},         {"4", 4},          {"8", 8},
                           {"16", 16},        {"32", 32},       {"300", 300},      {"3000", 3000},
                           {"30000", 30000},  {"fastest", fastestPace}, {"100", std::nullopt},
                           {"0", std::nullopt}, {"3", std::nullopt}, {"64", std::nullopt},
                           {"", std::nullopt},  {"x4", std::nullopt}, {"4 ", std::nullopt},
                           {"+4", std::nullopt}, {"Fastest", std::nullopt}, {"04", std::nullopt}};
    // The quotes in the message make an empty name or a trailing blank visible.
    for (const Named& n : names) EXPECT_EQ(paceNamed(n.text), n.pace) << '"' << n.text << '"';
}

}  // namespace
}  // namespace morvik
