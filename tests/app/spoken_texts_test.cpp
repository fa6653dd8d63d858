// What a screen reader hears: the sentences the program says at the moments
// the screens change, read from the runner's record of them.
#include "state/spoken_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/runner/headless_run.h"

namespace morvik {
namespace {

HeadlessResult run(const std::string& keys, Language language = Language::English, double runMs = 0) {
    return runHeadless({.language = language, .timeOfDay = 43200.0f, .keys = keys, .runMs = runMs});
}

// "a = 0: 3 balls, a = 1: 1 ball, ..." from the record's bins, a counted from the left.
std::string englishCounts(const SimulationState& sim) {
    std::string out;
    for (int a = 0; a <= 10; ++a) {
        const long count = static_cast<long>(sim.binCounts[static_cast<std::size_t>(10 - a)]);
        out += (a ? ", a = " : " a = ") + std::to_string(a) + ": " + std::to_string(count) +
               (count == 1 ? " ball" : " balls");
    }
    return out + ".";
}

// The screen's text, row after row, in code page 437.
std::string screenText(const HeadlessResult& result) {
    std::string text;
    for (const auto& row : result.text) text.append(row.begin(), row.end()).append("\n");
    return text;
}

TEST(Spoken, TheQuestionTheEntriesAndTheStartOfTheBalls) {
    const HeadlessResult result = run("abc{Enter}0{Enter}12.5{Enter}", Language::English, 3000);
    const std::vector<std::string> expected = {
        "What is the probability that the ball passes a nail at its left side, in percent?",
        "Entered: abc",
        "Redo from start: that is not a number. Enter the percentage again.",
        "Entered: 0",
        // 0 percent asks again, as the screen does.
        "What is the probability that the ball passes a nail at its left side, in percent?",
        "Entered: 12.5",
        "The balls are falling, p = 0.125. S pauses, D shows the diagram, the space bar reads the "
        "counts, 1, 2 and 3 let 10, 100 and 1000 more fall, Esc ends.",
    };
    EXPECT_EQ(result.said, expected);
    // Three seconds of falling balls, and nothing more was said.
    EXPECT_GT(result.sim.ballsDropped, 2);
}

TEST(Spoken, ThePauseAndTheSpaceBarGiveTheCountsByA) {
    const HeadlessResult result = run("50{Enter}{balls 7} s");
    ASSERT_EQ(result.state, State::Paused);
    ASSERT_EQ(result.sim.ballsDropped, 7);
    ASSERT_EQ(result.said.size(), 5u);
    EXPECT_EQ(result.said[3].rfind("7 balls. Counts:" + englishCounts(result.sim) + " Mean of a ", 0), 0u)
        << result.said[3];
    EXPECT_EQ(result.said[4], "Paused after 7 balls, p = 0.5. Counts:" + englishCounts(result.sim));
}

TEST(Spoken, TheDiagramGivesItsHeadingAndBothSharesInPercent) {
    const HeadlessResult result = run("50{Enter}{balls 40}d");
    ASSERT_EQ(result.state, State::Diagram);
    const std::string& diagram = result.said.back();
    // The legend's own words: theoretical and simulated frequency.
    EXPECT_EQ(diagram.rfind("Frequency distribution after 40 experiments, p = 0.5. Theoretical and "
                            "simulated frequency: a = 0: 0.1 and ", 0), 0u) << diagram;
    for (int a = 0; a <= 10; ++a) {
        char share[64];
        std::snprintf(share, sizeof share, "a = %d: %.1f and %.1f percent", a,
                      100.0 * result.sim.theoreticalShare[a], 100.0 * result.sim.simulatedShare[a]);
        EXPECT_NE(diagram.find(share), std::string::npos) << share << " in " << diagram;
    }
}

TEST(Spoken, SharesThatCannotBeWorkedOutAreSaidAsSuch) {
    // The diagram before the first ball: the simulated shares divide by 0.
    const HeadlessResult result = run("50{Enter}d");
    ASSERT_EQ(result.sim.ballsDropped, 0);
    EXPECT_NE(result.said.back().find("a = 0: 0.1 and none percent"), std::string::npos) << result.said.back();
}

// What is said agrees with what the screen shows at that moment.
TEST(Spoken, AgreesWithTheScreen) {
    struct Case {
        std::string keys;
        std::string said;   // the last sentence
        std::string shown;  // what the screen holds then
    };
    const std::vector<Case> cases = {
        {"1e39{Enter}", "Overflow: the number is too large. Redo from start: enter the percentage again.",
         "Overflow"},
        {"abc{Enter}", "Redo from start: that is not a number. Enter the percentage again.", "Redo from start"},
        {"-20{Enter}", "The balls are falling, p = ?. S pauses, D shows the diagram, the space bar reads the "
                       "counts, 1, 2 and 3 let 10, 100 and 1000 more fall, Esc ends.", "p(Ball falls left) = ?"},
        {"50{Enter}{balls 2}+", "Pace 2.", "p(Ball falls left) = 0.50"},
        {"50{Enter}{balls 2}+++++++++", "Pace fastest.", "p(Ball falls left) = 0.50"},
        {"50{Enter}{balls 2}++-", "Pace 2.", "p(Ball falls left) = 0.50"},
    };
    for (const Case& c : cases) {
        const HeadlessResult result = run(c.keys);
        ASSERT_FALSE(result.said.empty()) << c.keys;
        EXPECT_EQ(result.said.back(), c.said) << c.keys;
        EXPECT_NE(screenText(result).find(c.shown), std::string::npos) << c.keys << ": " << screenText(result);
    }
}

struct LanguageCase {
    Language language;
    std::vector<std::string> said;  // after the question and the entry of "50"
};

class SpokenInEveryLanguage : public ::testing::TestWithParam<LanguageCase> {};

// The board's own keys of each build lead from the board to the pause, the
// diagram and back, and Esc ends; each moment is said once, in the language.
TEST_P(SpokenInEveryLanguage, EachMomentOnceInTheBuildsLanguage) {
    const LanguageCase& c = GetParam();
    const LanguageTable& table = languageTable(c.language);
    const std::string keys = "50{Enter}{balls 3}" + table.pauseKeys[0] + table.diagramKeys[0] +
                             table.backKeys[0] + "{Esc}";
    const HeadlessResult result = run(keys, c.language);
    ASSERT_EQ(result.exitStatus, 0);
    ASSERT_EQ(result.said.size(), 2 + c.said.size());
    EXPECT_EQ(result.said[0], table.sayQuestion);
    for (std::size_t i = 0; i < c.said.size(); ++i)
        EXPECT_EQ(result.said[2 + i].substr(0, c.said[i].size()), c.said[i]) << result.said[2 + i];
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpokenInEveryLanguage,
    ::testing::Values(
        LanguageCase{Language::English,
                     {"The balls are falling, p = 0.5.", "Paused after 3 balls, p = 0.5. Counts: a = 0: ",
                      "Frequency distribution after 3 experiments, p = 0.5.", "The balls are falling",
                      "MORVIK_E has ended."}},
        LanguageCase{Language::German,
                     {"Die Kugeln fallen, p = 0,5.", "Angehalten nach 3 Kugeln, p = 0,5. Zahlen: a = 0: ",
                      "Häufigkeitsverteilung nach 3 Versuchen, p = 0,5.", "Die Kugeln fallen",
                      "MORVIK_A ist beendet."}},
        LanguageCase{Language::French,
                     {"Les billes tombent, p = 0,5.", "En pause après 3 billes, p = 0,5. Effectifs : a = 0 : ",
                      "Distribution des fréquences après 3 essais, p = 0,5.", "Les billes tombent",
                      "MORVIK_F est terminé."}},
        LanguageCase{Language::Spanish,
                     {"Las bolas caen, p = 0,5.", "En pausa tras 3 bolas, p = 0,5. Recuentos: a = 0: ",
                      "Distribución de frecuencias tras 3 ensayos, p = 0,5.", "Las bolas caen",
                      "MORVIK_S ha terminado."}}),
    [](const auto& info) { return languageTable(info.param.language).htmlLang; });

struct OneBallCase {
    Language language;
    std::vector<std::string> said;  // after the start of the balls
};

class SpokenAfterOneBall : public ::testing::TestWithParam<OneBallCase> {};

// After one ball the space bar, the pause and the diagram speak of one ball,
// and the end of a pause is said, so that the last sentence is never the
// pause's while the balls fall again.
TEST_P(SpokenAfterOneBall, InTheSingularAndThePausesEndIsSaid) {
    const OneBallCase& c = GetParam();
    const LanguageTable& table = languageTable(c.language);
    const std::string keys = "50{Enter}{balls 1} " + table.pauseKeys[0] + "x" + table.diagramKeys[0];
    const HeadlessResult result = run(keys, c.language);
    ASSERT_EQ(result.state, State::Diagram);
    ASSERT_EQ(result.sim.ballsDropped, 1);
    ASSERT_EQ(result.said.size(), 3 + c.said.size());
    for (std::size_t i = 0; i < c.said.size(); ++i)
        EXPECT_EQ(result.said[3 + i].substr(0, c.said[i].size()), c.said[i]) << result.said[3 + i];
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpokenAfterOneBall,
    ::testing::Values(
        OneBallCase{Language::English,
                    {"1 ball. Counts: a = 0: ", "Paused after 1 ball, p = 0.5. Counts: a = 0: ",
                     "The balls fall again, p = 0.5.", "Frequency distribution after 1 experiment, p = 0.5."}},
        OneBallCase{Language::German,
                    {"1 Kugel. Zahlen: a = 0: ", "Angehalten nach 1 Kugel, p = 0,5. Zahlen: a = 0: ",
                     "Die Kugeln fallen weiter, p = 0,5.", "Häufigkeitsverteilung nach 1 Versuch, p = 0,5."}},
        OneBallCase{Language::French,
                    {"1 bille. Comptes : a = 0 : ", "En pause après 1 bille, p = 0,5. Comptes : a = 0 : ",
                     "Les billes tombent de nouveau, p = 0,5.",
                     "Distribution des fréquences après 1 essai, p = 0,5."}},
        OneBallCase{Language::Spanish,
                    {"1 bola. Recuentos: a = 0: ", "En pausa tras 1 bola, p = 0,5. Recuentos: a = 0: ",
                     "Las bolas caen de nuevo, p = 0,5.", "Distribución de frecuencias tras 1 ensayo, p = 0,5."}}),
    [](const auto& info) { return languageTable(info.param.language).htmlLang; });

// A key that ends a pause and steps the pace, or leads on to the diagram or
// the end, says only where it leads.
TEST(Spoken, ThePausesEndOnlyWhereTheBallsFallAgain) {
    struct Case {
        const char* keys;
        const char* last;
        std::size_t afterPause;  // sentences after the pause's own
    };
    // "+" also says the new pace, before the balls go on.
    for (const Case c : {Case{"50{Enter}{balls 2}s+", "The balls fall again, p = 0.5.", 2},
                         Case{"50{Enter}{balls 2}sd", "Frequency distribution after 2 experiments", 1},
                         Case{"50{Enter}{balls 2}s{Esc}", "MORVIK_E has ended.", 1}}) {
        const HeadlessResult result = run(c.keys);
        ASSERT_GE(result.said.size(), c.afterPause + 1);
        EXPECT_EQ(result.said.back().rfind(c.last, 0), 0u) << c.keys << ": " << result.said.back();
        EXPECT_EQ(result.said[result.said.size() - 1 - c.afterPause].rfind("Paused after 2 balls", 0), 0u) << c.keys;
    }
}

TEST(FillIn, ReplacesNamedValuesAndLeavesTheRest) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"p = {p}, {balls} balls", "p = 0,5, 12 balls"},
        {"{p}{p}", "0,50,5"},
        {"{unknown} and {", "{unknown} and {"},
        {"no braces", "no braces"},
        {"", ""},
    };
    for (const auto& [wording, expected] : cases)
        EXPECT_EQ(fillIn(wording, {{"p", "0,5"}, {"balls", "12"}}), expected) << wording;
}

}  // namespace
}  // namespace morvik
