// The program as a page in the browser: MORVIK_E, MORVIK_A, MORVIK_F or
// MORVIK_S, in the language the page asks for. After the program has ended
// its last screen stays, and the page's button starts a fresh run.

#include <optional>

#include "app/program.h"
#include "app/record_counts.h"
#include "picture/drawn_icon.h"
#include "keep/png_encoder.h"
#include "platform/web/web_platform.h"
#include "screen/screen_service.h"
#include "state/language_table.h"

namespace {

using namespace morvik;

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
            .decimalMark = table.decimalMark};
}

}  // namespace

int main() {
    const LanguageTable& language = languageTable(pageLanguage());
    WebPlatform platform;
    platform.setTexts(pageTexts(language));
    // The icon the window shows, drawn at the size a browser's tab asks for.
    constexpr int faviconPx = 32;
    platform.setIcon(encodePng(faviconPx, faviconPx, rgbBytes(iconRgb(drawIcon(faviconPx)))));
    const Program* running = nullptr;
    platform.setCounts([&running] { return countsOfRecord(*running); }, language.countsFile);
    platform.setTimeOfDayRefusedText(language.timeOfDayRefused);
    for (;;) {
        ScreenService screen(platform);
        Program program{.screen = screen, .language = language};
        running = &program;
        runProgram(program);
        // The program's last screen stays on the page while it says that it has ended.
        platform.present(screen.screen());
        platform.waitForRestart();
    }
}
