#pragma once
// The constants of one build: its keys, its screen texts and its frame length.
// Texts are held in code page 437, converted once from the UTF-8 source.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pc/pc_keys.h"

namespace morvik {

using KeyPair = std::array<std::string, 2>;

// Keys are compared exactly: same length, same characters, same case.
inline bool isOneOf(const std::string& key, const KeyPair& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The page's buttons name the build's keys with these words and the keys'
// letters ("Pause (S)"); End asks for a second press.
struct PageTexts {
    std::string pauseButton;
    std::string diagramButton;
    std::string boardButton;
    std::string backspaceButton;
    std::string enterButton;
    std::string endButton;
    std::string endTwiceHint;    // under End: it wants two presses
    std::string endAgainButton;  // End after its first press
    std::string fasterButton;    // the pace keys' buttons, beside "+" and "-"
    std::string slowerButton;
    std::string hideStrip;
    std::string showStrip;
    std::string saved;           // followed by the file's name
    std::string notSaved;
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

    // Around the screen, in UTF-8: the window's title and the page's line.
    std::string recordingFailed;   // followed by ": " and the reason
    std::string timeOfDayRefused;  // followed by ": " and the ?tod= value the page was given
    // Around the screen (window title, page line), in UTF-8: the pace of the
    // balls as "pace × 4", and the word for its fastest step.
    std::string paceWord;
    std::string fastestPaceWord;

    // The page's own texts, in UTF-8: its strip of buttons and its notes.
    PageTexts page;
};

// The languages the program is built in; each has one table.
enum class Language { English, German };

const LanguageTable& languageTable(Language language);

// The language of a name such as "english" or "German", if there is one.
std::optional<Language> languageNamed(std::string_view name);

// Frame length of a build, in milliseconds.
inline double frameMs(const LanguageTable& language) { return language.delayCount / 3000.0; }

}  // namespace morvik
