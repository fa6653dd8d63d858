// MORVIK_E and MORVIK_A as pages in the browser: the same program, each
// built with its own language. After the program has ended its last screen
// stays, and the page's button starts a fresh run.

#include "app/keep_on_request.h"
#include "app/program.h"
#include "platform/web/web_platform.h"
#include "screen/screen_service.h"
#include "state/language_table.h"

int main() {
    using namespace morvik;
    WebPlatform platform;
    KeepOnRequest keeper(platform);  // the save buttons
    for (;;) {
        ScreenService screen(keeper);
        Program program{.screen = screen, .language = languageTable(Language::MORVIK_LANGUAGE)};
        keeper.keepCountsOf(program.sim);
        runProgram(program);
        // The program's last screen stays on the page while it says that it has ended.
        platform.present(screen.screen());
        while (!platform.waitForRestart()) keeper.keepIfAsked();
    }
}
