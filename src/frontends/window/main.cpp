// MORVIK_E and MORVIK_A: the same program, each with its own language table.

#include <iostream>

#include "state/language_table.h"
#include "app/program.h"
#include "platform/sdl/sdl_platform.h"
#include "screen/screen_service.h"

#ifndef MORVIK_GERMAN
#define MORVIK_GERMAN 0
#endif

namespace {

constexpr bool german = MORVIK_GERMAN != 0;
constexpr const char* programName = german ? "MORVIK_A" : "MORVIK_E";

}  // namespace

int main() {
    using namespace morvik;
    try {
        const auto platform = openSdlPlatform(programName);
        ScreenService screen(*platform);
        Program program{.screen = screen, .language = german ? germanTable() : englishTable()};
        return runProgram(program);
    } catch (const SessionOver&) {
        return 0;  // the window was closed
    } catch (const WindowUnavailable& failure) {
        std::cerr << programName << ": " << failure.what() << '\n';
        return 1;
    }
}
