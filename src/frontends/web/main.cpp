// MORVIK_E and MORVIK_A as pages in the browser: the same program, each
// built with its own language. After the program has ended its last screen
// stays, and the page's button starts a fresh run.

#include "app/program.h"
#include "app/record_counts.h"
#include "platform/web/web_platform.h"
#include "screen/screen_service.h"
#include "state/language_table.h"

int main() {
    using namespace morvik;
    WebPlatform platform;
    const Program* running = nullptr;
    platform.setCounts([&running] { return countsOfRecord(running->sim); });
    for (;;) {
        ScreenService screen(platform);
        Program program{.screen = screen, .language = languageTable(Language::MORVIK_LANGUAGE)};
        running = &program;
        runProgram(program);
        // The program's last screen stays on the page while it says that it has ended.
        platform.present(screen.screen(), ChangedAreas::wholeScreen());
        platform.waitForRestart();
    }
}
