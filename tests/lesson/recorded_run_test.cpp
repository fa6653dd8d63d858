/*
 * Checks that a run written down as key script text can be replayed to the same end. The first
 * tests look at text alone: keys turned into script, the head with time of day and pace split from
 * the keys, and what KeyRecorder writes. The later ones run the whole program over a
 * HeadlessPlatform in virtual time: recordRun types a script and captures the recording,
 * splitRecordedRun takes it apart, and the keys go either to runHeadless or to a ReplayPlatform
 * wrapped around a second headless window. Both ways are judged by expectSameEnd, which compares
 * the two final states exactly.
 */
#include "lesson/recorded_run.h"

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/program_loop.h"
#include "frontends/runner/headless_run.h"
#include "platform/headless/headless_platform.h"
#include "lesson/key_script.h"
#include "lesson/key_script_player.h"
#include "lesson/recording_platform.h"
#include "lesson/replay_platform.h"
#include "console/console.h"
#include "state/language_table.h"

namespace morvik {
namespace {

TEST(KeyScriptText, EveryKeyTextReadsBackAsItself) {
    for (int code = 0; code < 256; ++code) {
        // Each code is tried as a plain one-byte key and as a two-byte key led by a zero byte. The
        // braces build that string from single characters; a string literal would end at the zero.
        for (const std::string& keyText : {std::string(1, char(code)), std::string{'\0', char(code)}}) {
            const std::string text = keyScriptText(keyText);
            EXPECT_EQ(parseKeyScript(text).items(), std::vector<ScriptItem>{ScriptKey{keyText}}) << "written as " << text;
        }
    }
    EXPECT_EQ(keyScriptText("\r"), "{Enter}");
    EXPECT_EQ(keyScriptText(std::string{'\0', 59}), "{F1}");
    EXPECT_EQ(keyScriptText(std::string{'\0', 30}), "{Scan 30}");  // Alt+A
    // An opening brace starts an item in a script, so the key itself is written doubled.
    EXPECT_EQ(keyScriptText("{"), "{{");
}

TEST(SplitRecordedRun, TakesTheTimeOfDayAtTheStartOnly) {
    const RecordedRun run = splitRecordedRun("{time-of-day 36125.5}50{Enter}");
    EXPECT_EQ(run.timeOfDay, 36125.5f);
    EXPECT_EQ(run.keys, "50{Enter}");
    EXPECT_EQ(splitRecordedRun("50{Enter}").timeOfDay, std::nullopt);
    // The range is 0 up to but not including 86400, the number of seconds in a day.
    EXPECT_THROW(splitRecordedRun("{time-of-day 86400}"), std::invalid_argument);
    EXPECT_THROW(splitRecordedRun("{time-of-day -1}"), std::invalid_argument);
    EXPECT_THROW(splitRecordedRun("{time-of-day noon}"), std::invalid_argument);
}

// The pace the balls started at follows the time of day; the keys step it
// from there.
TEST(SplitRecordedRun, TakesThePaceAfterTheTimeOfDay) {
    struct Case {
        const char* text;
        std::optional<float> timeOfDay;
        std::optional<int> pace;
        const char* keys;
    };
    // A missing item stays nullopt instead of turning into a default, so the caller can tell "no
    // pace written" from any pace and choose for itself.
    const Case cases[] = {
        {"{time-of-day 36125.5}{pace 32}50{Enter}", 36125.5f, 32, "50{Enter}"},
        {"{time-of-day 1}{pace fastest}+", 1.0f, fastestPace, "+"},
        {"{pace 4}50", std::nullopt, 4, "50"},
        {"{time-of-day 1}50{Enter}", 1.0f, std::nullopt, "50{Enter}"},
    };
    for (const Case& c : cases) {
        const RecordedRun run = splitRecordedRun(c.text);
        EXPECT_EQ(run.timeOfDay, c.timeOfDay) << c.text;
        EXPECT_EQ(run.pace, c.pace) << c.text;
        EXPECT_EQ(run.keys, c.keys) << c.text;
    }
    // Line ends are no keys, before the items and between them too.
    const RecordedRun edited = splitRecordedRun("\r\n\n{time-of-day 5}\r\n{pace 4}\n50");
    EXPECT_EQ(edited.timeOfDay, 5.0f);
    EXPECT_EQ(edited.pace, 4);
    // A line end after the last head item stays with the keys, so head and keys put together give
    // the whole input again.
    EXPECT_EQ(edited.keys, "\n50");
    EXPECT_EQ(edited.head, "\r\n\n{time-of-day 5}\r\n{pace 4}");
    // A number alone is not enough: 3 is refused though 4 and 32 are taken. The word is
    // case-sensitive, and an item without its closing brace is an error rather than keys.
    for (const char* bad : {"{time-of-day 1}{pace 3}", "{pace 0}", "{pace Fastest}", "{pace 4", "{time-of-day 1"})
        EXPECT_THROW(splitRecordedRun(bad), std::invalid_argument) << bad;
}

// Whatever time of day the run was seeded from, the recording reads back as it.
TEST(KeyRecorder, WritesTheTimeOfDayAsItReadsBack) {
    // The last value is the largest float below 86400. Text rounded up to 86400 would be refused
    // by splitRecordedRun, so the recorder may not shorten digits carelessly.
    for (const float seconds : {1e-5f, 0.0f, 0.01f, 36125.5f, 86399.99f, std::nextafter(86400.0f, 0.0f)}) {
        KeyRecorder recorder;
        recorder.seeded(seconds);
        EXPECT_EQ(splitRecordedRun(recorder.takeNewText()).timeOfDay, seconds) << seconds;
    }
}

// Each keyTaken gets the key, the balls dropped so far and the time in milliseconds. A wait is
// written only if the program waited since the last key, while a changed ball count is written as
// a balls item in place of a wait.
TEST(KeyRecorder, HoldsKeysForTheirBallAndPacesTheWaits) {
    KeyRecorder recorder;
    recorder.seeded(100.25f);
    recorder.programWaited();
    recorder.keyTaken("5", 0, 1000);
    recorder.keyTaken("0", 0, 1010);  // typed ahead: no wait
    recorder.programWaited();
    // Waits count from the key before, not from the last wait written: 1400 - 1010 gives 390. In
    // the same way "x" below gets 11500 - 9000 = 2500.
    recorder.keyTaken("\r", 0, 1400);
    recorder.keyTaken("s", 17, 9000);  // after ball 17, however long that took
    recorder.programWaited();
    recorder.keyTaken("x", 17, 11500);
    recorder.keyTaken("y", 17, 11500);
    recorder.keysDiscarded();  // whatever came next must wait for this
    recorder.keyTaken("z", 17, 11500);
    // The count is still 17, which the text already names, so stopping adds nothing here. The
    // later stop at 20 does add an item, and takeNewText then returns that alone, since it hands
    // out each piece once.
    recorder.stopped(17);
    EXPECT_EQ(recorder.takeNewText(),
              "{time-of-day 100.25}{wait 1000}50{wait 390}{Enter}{balls 17}s{wait 2500}xy{wait 0}z");
    recorder.stopped(20);
    EXPECT_EQ(recorder.takeNewText(), "{balls 20}");
}

// What two runs are compared by, held by value because the program and console of a run are gone
// when its helper returns.
struct RunEnd {
    State state;
    SimulationState sim;
    Screen screen;
    int pace;
};

RunEnd endOf(const Program& program, const Console& console) {
    return {program.state, program.sim, console.screen(), program.pace};
}

// A run with keys as a person might type them, recorded.
struct Recorded {
    RunEnd end;
    std::string recording;
};

// Types the script into a fresh program and returns where it ended along with the recording. The
// pace is set before the program starts, so it belongs in the head of the recording and not among
// the keys. The virtual time is stored only if the caller passes a place for it.
Recorded recordRun(const std::string& typing, Language language, int pace = 1, double* virtualMs = nullptr) {
    HeadlessPlatform typist({.script = playKeyScript(typing), .timeOfDay = 4321.5f});
    std::ostringstream recording;
    // The recording arrives in pieces; appended in order they make the full text.
    Recording recorder([&recording](std::string_view piece) {
        recording << piece;
        return std::string();
    });
    ObserverList observers{&recorder, &typist};
    Console console(typist, observers);
    Program program{.console = console, .language = languageTable(language), .pace = pace};
    // A run that ends by itself returns from runProgram, while one closed from outside leaves by
    // SessionOver. Only the second way needs stopped(), and it must come before the text is read
    // below.
    try {
        runProgram(program);
    } catch (const SessionOver&) {
        recorder.stopped();
    }
    if (virtualMs != nullptr) *virtualMs = typist.virtualMs();
    return {endOf(program, console), recording.str()};
}

void expectSameEnd(const RunEnd& replayed, const RunEnd& recorded) {
    EXPECT_EQ(std::string(stateName(replayed.state)), stateName(recorded.state));
    EXPECT_EQ(replayed.sim.binCounts, recorded.sim.binCounts);
    EXPECT_EQ(replayed.sim.ballsDropped, recorded.sim.ballsDropped);
    EXPECT_EQ(replayed.sim.pLeft, recorded.sim.pLeft);
    // Compared as a plain truth value, so a failure prints one short message instead of the
    // contents of two screens.
    EXPECT_TRUE(replayed.screen == recorded.screen) << "the screens differ";
    EXPECT_EQ(replayed.pace, recorded.pace);
}

struct TypingCase {
    const char* name;
    Language language;
    const char* typing;
};

// GoogleTest finds this through the namespace of TypingCase, so it must stay beside the type.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

// Keys typed ahead, typed while balls fall, while the program waits, and
// thrown away by the break; runs ended by Esc and from outside.
const TypingCase typingCases[] = {
    {"walk", Language::English,
     "{wait 700}x{Enter}{wait 300}0{Enter}{wait 200}50{Enter}{wait 2000}xd{wait 500}P{wait 1500}"
     "s{wait 3000}S{wait 800}{Right}{wait 900}D{wait 100}{Esc}"},
    {"pause ended by the diagram key", Language::German,
     "25{Enter}{wait 1000}h{wait 2000}t{wait 500}w{wait 700}"},
    {"closed while a ball falls", Language::English, "{wait 50}75{Enter}{wait 2350}"},
    {"break during the entry", Language::English, "12{Ctrl+C}yz{wait 400}q"},
    {"key at once after the break", Language::English, "12{Ctrl+C}y{wait 0}q"},
    {"paces stepped while balls fall and in a pause", Language::German,
     "50{Enter}{wait 2000}++{wait 500}+h{wait 1000}-{wait 800}+++++{wait 300}-{wait 200}"},
};

class RecordedRunTest : public ::testing::TestWithParam<TypingCase> {};

// No pace is handed to the runner: these cases are all recorded from pace 1, and later steps are
// made by the recorded keys themselves.
TEST_P(RecordedRunTest, TheRunnerEndsTheRecordedRunWhereItEnded) {
    const Recorded recorded = recordRun(GetParam().typing, GetParam().language);
    SCOPED_TRACE(recorded.recording);
    const RecordedRun run = splitRecordedRun(recorded.recording);
    // A wrong seed would make every later comparison fail too, so the test stops here.
    ASSERT_EQ(run.timeOfDay, 4321.5f);
    const HeadlessResult replayed = runHeadless(
        {.language = GetParam().language, .timeOfDay = run.timeOfDay, .keys = std::string(run.keys)});
    expectSameEnd({replayed.state, replayed.sim, replayed.screen, replayed.pace}, recorded.end);
}

TEST_P(RecordedRunTest, AReplayOverAnotherPlatformEndsThereToo) {
    const Recorded recorded = recordRun(GetParam().typing, GetParam().language);
    SCOPED_TRACE(recorded.recording);
    const RecordedRun run = splitRecordedRun(recorded.recording);
    // A window whose user types nothing, closed when the replay is over.
    HeadlessPlatform window({.runMs = 1e12, .timeOfDay = run.timeOfDay});
    std::optional<ReplayEnd> ended;
    // Throwing from the callback is what closes the window once the script is used up. Otherwise
    // the program would go on waiting for a user who types nothing.
    ReplayPlatform replay(window, parseKeyScript(run.keys), [&](ReplayEnd how) {
        ended = how;
        throw SessionOver{};
    });
    ObserverList observers{&replay, &window};
    Console console(replay, observers);
    Program program{.console = console, .language = languageTable(GetParam().language)};
    try {
        runProgram(program);
    } catch (const SessionOver&) {
    }
    expectSameEnd(endOf(program, console), recorded.end);
    EXPECT_EQ(window.pace(), recorded.end.pace) << "the replay does not pass the pace on";
    // A program that reached Ended by its own keys can finish before the replay reports anything,
    // so the reason is checked only for runs that were cut off.
    if (program.state != State::Ended) {
        EXPECT_EQ(ended, ReplayEnd::ScriptOver);
    }
}

// Six typing cases through two tests make twelve runs, each named by its index in the table.
INSTANTIATE_TEST_SUITE_P(Typing, RecordedRunTest, ::testing::ValuesIn(typingCases));

// A run started at another pace than the first is recorded with it, and
// replays at it: its balls take the time they took.
TEST(Recording, WritesThePaceTheBallsStartedAt) {
    struct Case {
        int pace;
        const char* paceItem;  // after the time of day
    };
    // Pace 1 is where a run starts anyway, so its recording carries no pace item.
    for (const Case c : {Case{32, "{pace 32}"}, Case{fastestPace, "{pace fastest}"}, Case{1, ""}}) {
        double recordedMs = 0;
        const Recorded recorded =
            recordRun("50{Enter}{wait 3000}+s{wait 500}", Language::English, c.pace, &recordedMs);
        const std::string head = std::string("{time-of-day 4321.5}") + c.paceItem;
        EXPECT_TRUE(recorded.recording.starts_with(head)) << recorded.recording;
        // The search begins behind the head: the "+" typed later changes the pace too, but must be
        // recorded as a key and not as a second pace item.
        EXPECT_EQ(recorded.recording.find("{pace", head.size()), std::string::npos) << recorded.recording;
        const RecordedRun run = splitRecordedRun(recorded.recording);
        const HeadlessResult replayed = runHeadless({.timeOfDay = run.timeOfDay,
                                                     .keys = std::string(run.keys),
                                                     .pace = run.pace.value_or(1)});
        expectSameEnd({replayed.state, replayed.sim, replayed.screen, replayed.pace}, recorded.end);
        // The same end could be reached at another speed, and expectSameEnd does not look at time.
        // The durations need only agree within 600 ms.
        EXPECT_NEAR(replayed.virtualMs, recordedMs, 600) << recorded.recording;
    }
}

TEST(ReplayPlatform, AKeyOfTheUserStopsTheReplayAndIsTheProgramsKey) {
    // The user presses the diagram key after three seconds of falling balls.
    HeadlessPlatform window({.script = playKeyScript("{wait 3000}d"), .timeOfDay = 100.0f});
    std::optional<ReplayEnd> ended;
    // This callback only notes the reason and does not throw, so the program runs on with the
    // window's own keys after the replay stops.
    ReplayPlatform replay(window, parseKeyScript("50{Enter}{balls 100}{Esc}"),
                          [&](ReplayEnd how) { ended = how; });
    ObserverList observers{&replay, &window};
    Console console(replay, observers);
    Program program{.console = console, .language = languageTable(Language::English)};
    // SessionOver comes from the window when its typed script runs out. Had the replay gone on to
    // its {Esc}, the program would have ended by itself.
    EXPECT_THROW(runProgram(program), SessionOver);
    EXPECT_EQ(ended, ReplayEnd::UserTookOver);
    EXPECT_FALSE(replay.replaying());
    EXPECT_EQ(std::string(stateName(program.state)), "Diagram");
    // More than 0 and fewer than 100 balls show that the key took effect while they fell, before
    // {balls 100} was reached.
    EXPECT_GT(program.sim.ballsDropped, 0);
    EXPECT_LT(program.sim.ballsDropped, 100);
}

}  // namespace
}  // namespace morvik
