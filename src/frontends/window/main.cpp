// MORVIK_E and MORVIK_A: the same program, each with its own language table.

#include <iostream>
#include <string_view>
#include <vector>

#include "state/language_table.h"
#include "app/program.h"
#include "frontends/window/command_line.h"
#include "frontends/window/program_icon.h"
#include "platform/sdl/sdl_platform.h"
#include "screen/screen_service.h"

#ifndef MORVIK_GERMAN
#define MORVIK_GERMAN 0
#endif

namespace {

constexpr bool german = MORVIK_GERMAN != 0;
constexpr const char* programName = german ? "MORVIK_A" : "MORVIK_E";

}  // namespace

int main(int argc, char** argv) {
    using namespace morvik;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLineOutcome commandLine = parseCommandLine(
        arguments, {.name = programName, .version = MORVIK_VERSION, .german = german});
    if (!commandLine.run) {
        std::cout << commandLine.standardOutput;
        std::cerr << commandLine.standardError;
        return commandLine.exitStatus;
    }
    try {
        const auto platform = openSdlPlatform(programName, programIcon());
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
