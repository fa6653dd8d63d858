// The language tables: every screen text shows on the PC as written and fits
// the cells it is printed into; the keys of a build do not collide.
#include "state/language_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/pc_keys.h"

namespace morvik {
namespace {

const LanguageListed& listed(Language language) { return languageList[static_cast<std::size_t>(language)]; }

// A screen text and the cells it may take. The ball total is redrawn from a
// fixed column, so its label has exactly the room it has.
struct ScreenText {
    const char* name;
    const std::string& text;
    std::size_t room;
    bool exact = false;
};

std::vector<ScreenText> screenTexts(const LanguageTable& t) {
    return {
        // Row 2 from column 15, with a line end: up to column 80.
        {"title", t.title, 66},
        // Row 4 from column 5, then p as "#.##": clear of the first nail.
        {"probabilityLabel", t.probabilityLabel, 23},
        // Row 6 from column 5, then " 10 ": clear of the second nail row.
        {"rowsLabel", t.rowsLabel, 17},
        // Row 23: columns 5, 32 and 60, each up to the next.
        {"cancelLegend", t.cancelLegend, 27},
        {"pauseLegend", t.pauseLegend, 28},
        {"diagramLegend", t.diagramLegend, 20},
        // Row 24 from column 5; the total is printed at column 21.
        {"ballsLabel", t.ballsLabel, 16, true},
        // Rows 4 to 7 from column 52: the 28 cells the prompt clears; the
        // entry follows the last line, which leaves it at least 9 cells.
        {"promptLines[0]", t.promptLines[0], 28},
        {"promptLines[1]", t.promptLines[1], 28},
        {"promptLines[2]", t.promptLines[2], 28},
        {"promptLines[3]", t.promptLines[3], 17},
        // Row 23 of the diagram: two blocks at column 4 up to column 39, and
        // two at column 40 up to column 80.
        {"theoreticalLegend", t.theoreticalLegend, 34},
        {"simulatedLegend", t.simulatedLegend, 39},
        // Row 24 of the diagram: column 5 up to column 59, column 60 up to 79.
        {"diagramCancel", t.diagramCancel, 55},
        {"diagramProceed", t.diagramProceed, 20},
    };
}

class EveryLanguage : public ::testing::TestWithParam<Language> {};

TEST_P(EveryLanguage, ScreenTextsReadBackUnchangedAndFitTheirCells) {
    const LanguageTable& table = languageTable(GetParam());
    for (const ScreenText& text : screenTexts(table)) {
        SCOPED_TRACE(text.name);
        ASSERT_FALSE(text.text.empty());
        // Code 0 would come back as a blank: only codes that read back as they were.
        EXPECT_EQ(toCp437Exactly(cp437ToUtf8(text.text)), text.text) << cp437ToUtf8(text.text);
        for (const char code : text.text) EXPECT_GE(static_cast<unsigned char>(code), 32);
        if (text.exact)
            EXPECT_EQ(text.text.size(), text.room) << '"' << cp437ToUtf8(text.text) << '"';
        else
            EXPECT_LE(text.text.size(), text.room) << '"' << cp437ToUtf8(text.text) << '"';
    }
}

// The header of the diagram runs on with the ball total and p after these
// two; as long as both are no longer than the English ones together, it
// stays in its row wherever the English one does.
TEST_P(EveryLanguage, DiagramHeadingIsNoLongerThanTheEnglishOne) {
    const LanguageTable& english = languageTable(Language::English);
    const LanguageTable& table = languageTable(GetParam());
    EXPECT_LE(table.diagramHeading.size() + table.experiments.size(),
              english.diagramHeading.size() + english.experiments.size());
    EXPECT_EQ(table.experiments.back(), ' ');
}

TEST_P(EveryLanguage, KeysArePlainLettersInBothCasesThatDoNotCollide) {
    const LanguageTable& table = languageTable(GetParam());
    std::set<char> letters;
    for (const KeyPair* keys : {&table.pauseKeys, &table.diagramKeys, &table.backKeys}) {
        ASSERT_EQ((*keys)[0].size(), 1u);
        ASSERT_EQ((*keys)[1].size(), 1u);
        const char first = (*keys)[0][0];
        const char second = (*keys)[1][0];
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(first)) && first >= 'A' && first <= 'z');
        EXPECT_EQ(std::toupper(first), std::toupper(second));
        EXPECT_NE(first, second);
        EXPECT_FALSE(isOneOf(std::string(readCountsKey), *keys));
        letters.insert(static_cast<char>(std::toupper(first)));
    }
    // The diagram's back key may be a board key too (they never meet), but the
    // pause and the diagram keys of the board must differ.
    EXPECT_NE(std::toupper(table.pauseKeys[0][0]), std::toupper(table.diagramKeys[0][0]));
    EXPECT_GE(letters.size(), 2u);
    // The legends name their keys.
    const std::string pauseLetter = {static_cast<char>(std::toupper(table.pauseKeys[0][0]))};
    const std::string diagramLetter = {static_cast<char>(std::toupper(table.diagramKeys[0][0]))};
    const std::string backLetter = {static_cast<char>(std::toupper(table.backKeys[0][0]))};
    EXPECT_NE(table.pauseLegend.find("< " + pauseLetter + " >"), std::string::npos);
    EXPECT_NE(table.diagramLegend.find("< " + diagramLetter + " >"), std::string::npos);
    EXPECT_NE(table.diagramProceed.find("< " + backLetter + " >"), std::string::npos);
}

TEST_P(EveryLanguage, PageTextsAreThereAndTheHelpNamesTheSaveKey) {
    const LanguageTable& table = languageTable(GetParam());
    for (const std::string* text :
         {&table.sayQuestion, &table.sayEntry, &table.sayRejected, &table.sayRunning, &table.sayPaused,
          &table.sayCounts, &table.sayCount, &table.sayDiagram, &table.sayShares, &table.sayNoNumber,
          &table.sayEnded, &table.programName, &table.htmlLang, &table.pictureName, &table.pageHelp,
          &table.pageTouchHelp, &table.pageEnded, &table.pageRestart, &table.pageSave,
          &table.seedWord, &table.noteReplay, &table.noteReplayOver, &table.noteReplayStopped,
          &table.noteRecording, &table.keepWords.saved, &table.keepWords.savedIn,
          &table.keepWords.nothingSavedIn})
        EXPECT_FALSE(text->empty());
    const char key = table.pageSaveKey;
    EXPECT_TRUE(key >= 'A' && key <= 'Z') << key;
    EXPECT_NE(table.pageHelp.find(std::string("+") + key + " "), std::string::npos) << key;
    EXPECT_NE(table.sayEnded.find(table.programName), std::string::npos);
    EXPECT_EQ(languageNamed(table.htmlLang), GetParam());
}

// The build's list names each language's program and code once; its table
// must say the same, or the help, the page and the menu entry would disagree.
TEST_P(EveryLanguage, TableAgreesWithTheBuildsList) {
    const LanguageTable& table = languageTable(GetParam());
    EXPECT_EQ(listed(GetParam()).language, GetParam());
    EXPECT_EQ(table.programName, listed(GetParam()).program);
    EXPECT_EQ(table.htmlLang, listed(GetParam()).code);
    EXPECT_EQ(languageNamed(listed(GetParam()).name), GetParam());
}

// A text left out of a table is an empty string, which the help would print
// as a blank line or an option without a word.
TEST_P(EveryLanguage, HelpHasEveryWord) {
    const HelpWords& help = languageTable(GetParam()).help;
    const std::pair<const char*, const std::string&> words[] = {
        {"usage", help.usage},
        {"option", help.option},
        {"description", help.description},
        {"optionsHeading", help.optionsHeading},
        {"keys", help.keys},
        {"unknownOption", help.unknownOption},
        {"needsValue", help.needsValue},
        {"invalidValue", help.invalidValue},
        {"seeHelp", help.seeHelp},
        {"openQuote", help.openQuote},
        {"closeQuote", help.closeQuote},
        {"fileWord", help.fileWord},
    };
    for (const auto& [name, text] : words) EXPECT_FALSE(text.empty()) << name;
    for (const char* field : {"{pause}", "{diagram}", "{back}"}) EXPECT_NE(help.keys.find(field), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryLanguage, ::testing::ValuesIn(allLanguages),
                         [](const auto& info) { return std::string(listed(info.param).program); });

TEST(LanguageNamed, TakesNamesAndLanguageTags) {
    const std::vector<std::pair<std::string, std::optional<Language>>> cases = {
        {"english", Language::English}, {"German", Language::German},  {"FRENCH", Language::French},
        {"spanish", Language::Spanish}, {"de", Language::German},      {"fr-CA", Language::French},
        {"es_MX", Language::Spanish},   {"en-GB", Language::English},  {"ES", Language::Spanish},
        {"", std::nullopt},             {"e", std::nullopt},           {"frenchy", std::nullopt},
        {"zz", std::nullopt},           {"-fr", std::nullopt},         {"deutsch", std::nullopt},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(languageNamed(name), expected) << name;
}

}  // namespace
}  // namespace morvik
