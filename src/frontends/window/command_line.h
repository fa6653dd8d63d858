#pragma once
// The command line of the window programs (MORVIK_E, MORVIK_A, ...): what the arguments ask for, and
// what to print when they ask to end at once. No argument starts the program.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "state/language_table.h"

namespace morvik {

// What the window programs are told on their command line before they start.
struct WindowOptions {
    std::optional<float> timeOfDay{};          // seed from this instead of the clock
    std::optional<std::string> recordPath{};   // write the run there as a key script
    std::optional<std::string> replayPath{};   // play the run recorded there
    std::optional<int> pace{};                  // of the balls at the start; 0 the fastest
    std::optional<std::string> comparePath{};  // a counts file saved earlier, for the statistics
    bool speak = false;                         // say the sentences without a screen reader too
    bool bright = false;                        // the projector palette in the window
    bool operator==(const WindowOptions&) const = default;
};

// What the arguments read so far ask for.
struct CommandLineRequest {
    WindowOptions options;
    bool help = false;
    bool version = false;
};

// One option the window programs understand. An option with a `valueName`
// takes the next argument as its value (empty without one); `apply` records
// it and says whether the value is valid.
struct OptionSpec {
    std::string_view name;       // "--help"
    std::string_view valueName;  // "" for an option without a value
    std::string OptionHelps::*help;  // its line in each language's table
    bool (*apply)(CommandLineRequest& request, std::string_view value);
};

struct ProgramIdentity {
    std::string_view name;  // "MORVIK_E"
    std::string_view version;
    Language language = Language::English;  // of the help and the errors
};

struct CommandLineOutcome {
    std::optional<WindowOptions> run;  // set: start the program with these
    int exitStatus = 0;                // otherwise end at once with this status
    std::string standardOutput;
    std::string standardError;
};

// The options of the window programs, in the order the help lists them.
std::span<const OptionSpec> windowOptionTable();

// The value of an option as the help of a language names it ("DATEI" for
// "FILE" in German); the manual pages name it so too.
std::string optionValueName(const OptionSpec& option, Language language);

// `arguments` without the program's own name. Options are checked in turn:
// anything not in `table` ends with status 2, a line saying why and the
// usage; otherwise --help and then --version end with status 0.
CommandLineOutcome parseCommandLine(std::span<const std::string_view> arguments,
                                    const ProgramIdentity& program,
                                    std::span<const OptionSpec> table = windowOptionTable());

}  // namespace morvik
