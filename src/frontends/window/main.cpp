// MORVIK_E and MORVIK_A: the same program in a window, each built with its
// own language.

#include <iostream>

#include "app/program.h"
#include "platform/sdl/sdl_platform.h"
#include "screen/screen_service.h"
#include "state/language_table.h"

namespace {

constexpr const char* programName = MORVIK_PROGRAM_NAME;
constexpr morvik::Language language = morvik::Language::MORVIK_LANGUAGE;

}  // namespace

int main() {
    using namespace morvik;
    try {
        const auto platform = openSdlPlatform(programName);
        ScreenService screen(*platform);
        Program program{.screen = screen, .language = languageTable(language)};
        return runProgram(program);
    } catch (const SessionOver&) {
        return 0;  // the window was closed
    } catch (const WindowUnavailable& failure) {
        std::cerr << programName << ": " << failure.what() << '\n';
        return 1;
    }
}
