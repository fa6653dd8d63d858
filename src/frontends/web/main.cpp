// The program as a page in the browser: MORVIK_E, MORVIK_A, MORVIK_F or
// MORVIK_S, in the language the page asks for. After the program has ended
// the page shows the screen it left (cleared) and its button starts a fresh run.

#include <cctype>
#include <optional>

#include "app/keep_on_request.h"
#include "app/program.h"
#include "keep/png_encoder.h"
#include "picture/drawn_icon.h"
#include "platform/web/web_platform.h"
#include "screen/screen_service.h"
#include "state/language_table.h"

namespace {

using namespace morvik;

// The capital of a pair of letter keys ("s", "S"), as keys are labelled.
std::string keyLetter(const KeyPair& keys) {
    for (const std::string& key : keys)
        if (key.size() == 1 && std::isupper(static_cast<unsigned char>(key[0]))) return key;
    return keys[0];
}

StripButton letterButton(const std::string& word, const KeyPair& keys) {
    const std::string letter = keyLetter(keys);
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
    return {.label = word + " (" + letter + ")", .key = std::string(1, lower),
            .code = "Key" + letter};
}

// The keys a lesson needs without a keyboard: the entry of p, the build's
// three keys, the pace and the end.
std::vector<StripButton> stripOf(const LanguageTable& language) {
    const PageStripTexts& texts = language.strip;
    std::vector<StripButton> strip;
    for (char digit = '0'; digit <= '9'; ++digit) {
        strip.push_back({.label = std::string(1, digit), .key = std::string(1, digit),
                         .code = std::string("Digit") + digit});
    }
    strip.push_back({.label = ".", .key = ".", .code = "Period"});
    strip.push_back({.label = texts.backspaceButton, .key = "Backspace", .code = "Backspace"});
    strip.push_back({.label = texts.enterButton, .key = "Enter", .code = "Enter"});
    strip.push_back(letterButton(texts.pauseButton, language.pauseKeys));
    strip.push_back(letterButton(texts.diagramButton, language.diagramKeys));
    strip.push_back(letterButton(texts.boardButton, language.backKeys));
    strip.push_back({.label = "−", .hint = texts.slowerButton, .key = "-", .code = "NumpadSubtract"});
    strip.push_back({.label = "+", .hint = texts.fasterButton, .key = "+", .code = "NumpadAdd"});
    strip.push_back({.label = texts.endButton + " (Esc)", .hint = texts.endTwiceHint, .key = "Escape",
                     .code = "Escape", .againLabel = texts.endAgainButton});
    return strip;
}

// The first language the page asks for that the program has; English otherwise.
Language pageLanguage() {
    for (const std::string& tag : WebPlatform::wantedLanguages())
        if (const std::optional<Language> language = languageNamed(tag)) return *language;
    return Language::English;
}

PageTexts pageTexts(const LanguageTable& table) {
    return {.lang = table.htmlLang,
            .title = table.programName,
            .pictureName = table.pictureName,
            .help = table.pageHelp,
            .ended = table.pageEnded,
            .restart = table.pageRestart,
            .savePicture = table.pageSavePicture,
            .saveCounts = table.pageSaveCounts,
            .saveKeys = {table.pageSaveKeys.begin(), table.pageSaveKeys.end()},
            .seed = table.seedWord,
            .countsHeads = table.countsHeads,
            .decimalMark = table.decimalMark,
            .strip = stripOf(table),
            .hideStrip = table.strip.hideStrip,
            .showStrip = table.strip.showStrip,
            .saved = table.strip.saved,
            .notSaved = table.strip.notSaved,
            .paceWords = {table.paceWord, table.fastestPaceWord},
            .targetWord = table.lesson.targetWord,
            .bright = table.pageBright};
}

}  // namespace

int main() {
    const LanguageTable& language = languageTable(pageLanguage());
    WebPlatform platform;
    platform.setTexts(pageTexts(language));
    // The icon the window shows, drawn at the size a browser's tab asks for.
    constexpr int faviconPx = 32;
    platform.setIcon(encodePng(faviconPx, faviconPx, rgbBytes(iconRgb(drawIcon(faviconPx)))));
    platform.setTimeOfDayRefusedText(language.timeOfDayRefused);
    KeepOnRequest keeper(platform);  // the save buttons, the hidden table of counts and the statistics
    for (;;) {
        ScreenService screen(keeper);
        Program program{.screen = screen, .language = language};
        keeper.keepCountsOf(program);
        runProgram(program);
        // The program's last screen stays on the page while it says that it
        // has ended; its save buttons still keep that moment.
        platform.present(screen.screen(), ChangedAreas::wholeScreen());
        while (!platform.waitForRestart()) keeper.keepIfAsked();
        // "Start again" keeps this run beside the next one, as a lesson compares two p.
        if (program.sim.pLeft != 0) keeper.compareWith(statisticsOf(program.sim.pLeft, program.sim.binCounts));
    }
}
