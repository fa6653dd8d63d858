// MORVIK_E and MORVIK_A as pages in the browser: the same program, each
// built with its own language. After the program has ended the page shows
// the screen it left (cleared) and its button starts a fresh run.

#include <cctype>

#include "app/keep_on_request.h"
#include "app/program.h"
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
    const PageTexts& texts = language.page;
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

WebPageTexts pageTexts(const LanguageTable& language) {
    return {.strip = stripOf(language), .hideStrip = language.page.hideStrip,
            .showStrip = language.page.showStrip, .saved = language.page.saved,
            .notSaved = language.page.notSaved, .paceWord = language.paceWord,
            .fastestPace = language.fastestPaceWord};
}

}  // namespace

int main() {
    const LanguageTable& language = languageTable(Language::MORVIK_LANGUAGE);
    WebPlatform platform;
    platform.setTexts(pageTexts(language));
    platform.setTimeOfDayRefusedText(language.timeOfDayRefused);
    KeepOnRequest keeper(platform);  // the save buttons
    for (;;) {
        ScreenService screen(keeper);
        Program program{.screen = screen, .language = language};
        keeper.keepCountsOf(program);
        runProgram(program);
        platform.present(screen.screen());
        while (!platform.waitForRestart()) keeper.keepIfAsked();
    }
}
