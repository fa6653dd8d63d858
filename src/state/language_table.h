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
};

// The languages the program is built in; each has one table.
enum class Language { English, German };

const LanguageTable& languageTable(Language language);

// The language of a name such as "english" or "German", if there is one.
std::optional<Language> languageNamed(std::string_view name);

// Frame length of a build, in milliseconds.
inline double frameMs(const LanguageTable& language) { return language.delayCount / 3000.0; }

}  // namespace morvik
