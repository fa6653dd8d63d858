// The program as a page in the browser: MORVIK_E, MORVIK_A, MORVIK_F or
// MORVIK_S, in the language the page asks for. After the program has ended
// the page shows the screen it left (cleared) and its button starts a fresh run.

#include <cctype>
#include <optional>
#include <string_view>

#include "app/keep_on_request.h"
#include "app/program_loop.h"
#include "keep/png_encoder.h"
#include "pc/cp437.h"
#include "picture/drawn_icon.h"
#include "platform/program_events.h"
#include "platform/web/web_platform.h"
#include "console/console.h"
#include "state/language_table.h"

namespace {

using namespace morvik;

// A legend of the screens as a button says it, in UTF-8 and with its blanks
// closed up: "Stop   < S >" is "Stop <S>".
// (A string stream would bring the locales into the page: 150 KB.)
std::string legendLabel(const std::string& legend) {
    std::string label;
    bool blank = false;
    for (const char c : cp437ToUtf8(legend)) {
        if (c == ' ') {
            blank = !label.empty();
            continue;
        }
        if (blank && c != '>' && label.back() != '<') label += ' ';
        blank = false;
        label += c;
    }
    return label;
}

// The button of a pair of letter keys ("s", "S"), as its legend names it.
StripButton legendButton(const std::string& legend, const KeyPair& keys, int moments) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(keys[0][0])));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(lower)));
    return {.label = legendLabel(legend), .key = std::string(1, lower), .code = std::string("Key") + upper,
            .moments = moments};
}

// The keys a lesson needs without a keyboard, each in its moments: the entry
// of p at the prompt; the pause, the diagram, the pace, the drops of 10, 100
// and 1000 more balls and the end while the balls run or stand; the way back
// and the end on the diagram.
std::vector<StripButton> stripOf(const LanguageTable& language) {
    const PageStripTexts& texts = language.strip;
    std::vector<StripButton> strip;
    for (char digit = '0'; digit <= '9'; ++digit) {
        strip.push_back({.label = std::string(1, digit), .key = std::string(1, digit),
                         .code = std::string("Digit") + digit, .moments = promptMoment});
    }
    strip.push_back({.label = ".", .key = ".", .code = "Period", .moments = promptMoment});
    strip.push_back({.label = texts.backspaceButton, .key = "Backspace", .code = "Backspace",
                     .moments = promptMoment});
    strip.push_back({.label = texts.enterButton, .key = "Enter", .code = "Enter", .moments = promptMoment});
    strip.push_back(legendButton(language.pauseLegend, language.pauseKeys, runningMoment));
    strip.push_back(legendButton(language.diagramLegend, language.diagramKeys, runningMoment));
    strip.push_back({.label = "− " + texts.slowerButton, .key = "-", .code = "NumpadSubtract",
                     .moments = runningMoment});
    strip.push_back({.label = "+ " + texts.fasterButton, .key = "+", .code = "NumpadAdd",
                     .moments = runningMoment});
    // The digit is the number of zeros.
    for (const char* balls : {"10", "100", "1000"}) {
        const char digit = static_cast<char>('0' + std::string_view(balls).size() - 1);
        strip.push_back({.label = balls + (" " + texts.dropWord), .key = std::string(1, digit),
                         .code = std::string("Digit") + digit, .moments = runningMoment});
    }
    strip.push_back(legendButton(language.diagramProceed, language.backKeys, diagramMoment));
    strip.push_back({.label = legendLabel(language.cancelLegend), .key = "Escape",
                     .code = "Escape", .againLabel = texts.endAgainButton,
                     .moments = runningMoment | diagramMoment});
    return strip;
}

// The first language the page asks for that the program has; otherwise the
// first of the build's list.
Language pageLanguage() {
    for (const std::string& tag : WebPlatform::wantedLanguages())
        if (const std::optional<Language> language = languageNamed(tag)) return *language;
    return languageList.front().language;
}

PageTexts pageTexts(const LanguageTable& table) {
    return {.lang = table.htmlLang,
            .title = table.programName,
            .pictureName = table.pictureName,
            .help = table.pageHelp,
            .touchHelp = table.pageTouchHelp,
            .ended = table.pageEnded,
            .restart = table.pageRestart,
            .save = table.pageSave,
            .saveKey = std::string(1, table.pageSaveKey),
            .fullScreen = table.strip.fullScreenButton,
            .seed = table.seedWord,
            .countsHeads = table.countsHeads,
            .decimalMark = table.decimalMark,
            .strip = stripOf(table),
            .hideStrip = table.strip.hideStrip,
            .showStrip = table.strip.showStrip,
            .statisticsButton = table.strip.statisticsButton,
            .saved = table.strip.saved,
            .notSaved = table.strip.notSaved,
            .paceWords = {table.paceWord, table.fastestPaceWord},
            .targetWord = table.lesson.targetWord,
            .bright = table.pageBright};
}

// Tells the page the program's moment at each wait for keys and each frame,
// so that the strip shows that moment's buttons.
class MomentsOnPage final : public ProgramEvents {
public:
    explicit MomentsOnPage(WebPlatform& page) : page_(page) {}
    void watch(const Program& program) { program_ = &program; }

    void keyWaitBegins() override { showMoment(); }
    void frameEnded() override { showMoment(); }

private:
    void showMoment() {
        if (program_ == nullptr) return;
        switch (program_->state) {
            case State::Prompt: page_.showMoment(promptMoment); break;
            case State::Running:
            case State::Paused: page_.showMoment(runningMoment); break;
            case State::Diagram: page_.showMoment(diagramMoment); break;
            case State::Start:
            case State::Board:
            case State::Ended: break;
        }
    }

    WebPlatform& page_;
    const Program* program_ = nullptr;
};

}  // namespace

int main() {
    const LanguageTable& language = languageTable(pageLanguage());
    WebPlatform platform;
    platform.setTexts(pageTexts(language));
    // The icon the window shows, drawn at the size a browser's tab asks for.
    constexpr int faviconPx = 32;
    platform.setIcon(encodePng(faviconPx, faviconPx, rgbBytes(iconRgb(drawIcon(faviconPx)))));
    platform.setTimeOfDayRefusedText(language.timeOfDayRefused);
    KeepOnRequest keeper(platform);  // the save button, the hidden table of counts and the statistics
    MomentsOnPage moments(platform);
    ObserverList observers{&moments, &keeper, &platform};
    for (;;) {
        Console console(platform, observers);
        Program program{.console = console, .language = language};
        keeper.keepCountsOf(program);
        moments.watch(program);
        runProgram(program);
        // The program's last screen stays on the page while it says that it
        // has ended; its save buttons still keep that moment.
        platform.present(console.screen(), ChangedAreas::wholeScreen());
        while (!platform.waitForRestart()) keeper.keepIfAsked();
        // "Start again" keeps this run beside the next one, as a lesson compares two p.
        if (program.sim.pLeft != 0) keeper.compareWith(statisticsOf(program.sim.pLeft, program.sim.binCounts));
    }
}
