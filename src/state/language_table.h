#pragma once
// The constants of one build: its keys, its screen texts and its frame length.
// Texts are held in code page 437, converted once from the UTF-8 source.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "keep/kept_files.h"
#include "keep/keep_folder.h"
#include "pc/pc_keys.h"
#include "state/language_list.h"  // the Language enum, made from the build's list

namespace morvik {

using KeyPair = std::array<std::string, 2>;

// Keys are compared exactly: same length, same characters, same case.
inline bool isOneOf(const std::string& key, const KeyPair& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The page's own buttons; those of the build's keys take the screens' legends
// ("Stop <S>"). End asks for a second press.
struct PageStripTexts {
    std::string backspaceButton;
    std::string enterButton;
    std::string endAgainButton;  // End after its first press
    std::string fasterButton;    // the pace keys' buttons, beside "+" and "-"
    std::string slowerButton;
    std::string dropWord;        // after "10", "100", "1000": that many more balls
    std::string fullScreenButton;
    std::string hideStrip;
    std::string showStrip;
    std::string statisticsButton;  // shows and hides the statistics panel
    std::string saved;           // followed by the file's name
    std::string notSaved;
};

// The words of a lesson's tools around the screens, in UTF-8: drop targets
// and the statistics of the run.
struct LessonWords {
    std::string sayStopped;     // {balls}: the balls stopped at their target
    // {mean} {lawMean} {deviation} {lawDeviation} {within1} {lawWithin1} {within2} {lawWithin2}
    std::string sayStatistics;
    std::string targetWord;     // as in "until 1000", in the title and on the page
    // The statistics panel: the heads of its columns (figure, this run, the
    // law, an earlier run, its law), and its rows' names (p, N, mean, standard
    // deviation, within 1 and 2 standard deviations).
    std::array<std::string, 5> statisticsHeads;
    std::array<std::string, 6> statisticsRows;
};

// The window programs' help of every option, in UTF-8. FILE stands for the
// language's word for it.
struct OptionHelps {
    std::string help;
    std::string version;
    std::string timeOfDay;
    std::string record;
    std::string replay;
    std::string pace;
    std::string compare;
    std::string speak;
    std::string bright;
};

// The window programs' command line, in UTF-8: the help around the options,
// and what a refused argument is told.
struct HelpWords {
    std::string usage;
    std::string option;
    std::string description;
    std::string optionsHeading;
    std::string keys;  // with the table's letters for {pause}, {diagram} and {back}
    std::string unknownOption;
    std::string needsValue;
    std::string invalidValue;
    std::string seeHelp;  // before "MORVIK_E --help", after a refused value
    std::string openQuote;
    std::string closeQuote;
    std::string fileWord;  // for the options' FILE
    OptionHelps options;
};

struct LanguageTable {
    KeyPair pauseKeys;
    KeyPair diagramKeys;
    KeyPair backKeys;
    float delayCount;  // a frame lasts delayCount / 3,000,000 seconds

    // Board
    std::string title;
    std::string probabilityLabel;
    std::string rowsLabel;
    std::string cancelLegend;
    std::string pauseLegend;
    std::string diagramLegend;
    std::string ballsLabel;

    // Prompt, rows 4 to 7
    std::array<std::string, 4> promptLines;

    // Diagram
    std::string diagramHeading;
    std::string experiments;
    std::string theoreticalLegend;
    std::string simulatedLegend;
    std::string diagramCancel;
    std::string diagramProceed;

    // What a screen reader hears, in UTF-8 with no cell limit. A name in
    // braces stands for a value: {entry}, {p}, {balls}, {a}, {count},
    // {theoretical}, {simulated}, {pace}.
    std::string sayQuestion;
    std::string sayEntry;       // {entry}: what Enter took
    std::string sayRejected;
    std::string sayOverflow;    // an entry too large for a number
    std::string sayRunning;     // {p}
    std::string sayPaused;      // {p} {balls}; the counts follow
    std::string sayCounts;      // {balls}; the counts follow
    std::string sayCount;       // {a} {count}: one bin
    std::string sayCountOne;    // {a}: one bin that holds one ball
    std::string sayPace;        // {pace}: the factor, or the fastest pace's word
    std::string sayDiagram;     // {balls} {p}; the shares follow
    std::string sayShares;      // {a} {theoretical} {simulated}, in percent
    std::string sayNoNumber;    // a share that cannot be worked out
    std::string sayEnded;
    std::string sayGoingOn;     // {p}: a pause has ended, the balls fall again
    // With a single ball, as sayPaused, sayCounts and sayDiagram.
    std::string sayPausedOneBall;
    std::string sayCountsOneBall;
    std::string sayDiagramOneBall;
    char decimalMark;           // in spoken numbers and in the counts file

    // Around the screens, in UTF-8: the program's name, the page and its
    // hidden table of counts.
    std::string programName;
    std::string htmlLang;
    std::string pictureName;    // what the page's picture shows
    std::string pageHelp;       // for a keyboard
    std::string pageTouchHelp;  // for a finger on the page's buttons
    std::string pageEnded;
    std::string pageRestart;
    std::string pageSave;       // the picture and the counts, under one name
    std::string pageBright;     // the toggle of the projector palette
    char pageSaveKey;           // with Alt and Shift: save
    std::string seedWord;       // before the time of day, on the page and in the window title
    std::array<std::string, 4> countsHeads;  // a, count, share, probability
    CountsFileFormat countsFile;

    // The window title's notes.
    KeepWords keepWords;
    std::string noteReplay;
    std::string noteReplayOver;
    std::string noteReplayStopped;
    std::string noteRecording;
    std::string recordingFailed;   // followed by ": " and the reason
    std::string timeOfDayRefused;  // followed by ": " and the ?tod= value the page was given
    // Around the screen, in UTF-8: the window's title and the page's line.
    std::string paceWord;         // as in "pace × 4"
    std::string fastestPaceWord;  // the pace's fastest step, as in "pace fastest"

    // The page's own texts, in UTF-8: its strip of buttons and its notes.
    PageStripTexts strip;

    LessonWords lesson;

    HelpWords help;
};

// Every language, in the order of the build's list.
inline constexpr auto allLanguages = [] {
    std::array<Language, languageList.size()> languages{};
    for (std::size_t i = 0; i < languages.size(); ++i) languages[i] = languageList[i].language;
    return languages;
}();

const LanguageTable& languageTable(Language language);

// The table of one language, each in its own file src/state/language_CODE.cpp.
template <Language>
const LanguageTable& tableOf();

// A screen text in code page 437, for the tables. A letter the PC cannot show
// would vanish from the screen, so it stops the program at its first use instead.
std::string screenText(std::string_view utf8);

// The language of a name such as "english" or "German", or of a language tag
// such as "fr" or "es-MX", if there is one.
std::optional<Language> languageNamed(std::string_view name);

// Frame length of a build, in milliseconds.
inline double frameMs(const LanguageTable& language) { return language.delayCount / 3000.0; }

}  // namespace morvik
