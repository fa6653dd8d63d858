// MORVIK_E and MORVIK_A: the same program in a window, each built with its
// own language.

#include <iostream>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "frontends/window/command_line.h"
#include "frontends/window/program_icon.h"
#include "platform/sdl/sdl_platform.h"
#include "screen/screen_service.h"
#include "state/language_table.h"

namespace {

constexpr const char* programName = MORVIK_PROGRAM_NAME;
constexpr morvik::Language language = morvik::Language::MORVIK_LANGUAGE;

}  // namespace

int main(int argc, char** argv) {
    using namespace morvik;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLineOutcome commandLine = parseCommandLine(
        arguments, {.name = programName, .version = MORVIK_VERSION, .language = language});
    if (!commandLine.run) {
        std::cout << commandLine.standardOutput;
        std::cerr << commandLine.standardError;
        return commandLine.exitStatus;
    }
    try {
        const auto platform = openSdlPlatform(programName, programIcon());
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
