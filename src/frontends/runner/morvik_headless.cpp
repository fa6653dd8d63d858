// morvik-headless: runs the program with a virtual clock and a scripted
// keyboard, then prints where it stood as JSON and can save the screen.

#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontends/runner/headless_run.h"
#include "keep/new_file.h"
#include "lesson/key_script.h"
#include "lesson/recorded_run.h"
#include "platform/time_of_day.h"
#include "frontends/runner/png_file.h"
#include "frontends/runner/result_json.h"

namespace {

constexpr std::string_view usage = R"(usage: morvik-headless [options]
  --german           the German build (English otherwise)
  --language NAME    the build of that language: english, german, french or
                       spanish (or en, de, fr, es)
  --time-of-day S    seconds since midnight to seed from, 0 <= S < 86400
                       (the real time of day otherwise)
  --keys SCRIPT      the keys to type; characters stand for themselves, and
                       {Enter} {Esc} {Tab} {Backspace} {Del} {Ins} {Home} {End}
                       {Left} {Right} {Up} {Down} {PgUp} {PgDn} {F1}..{F12}
                       {Ctrl+A}..{Ctrl+Z} {Ctrl+Left} {Ctrl+Right} {Ctrl+End}
                       {Ctrl+Break}  named keys
                       {Code N}      the character of code N (0-255)
                       {Scan N}      the extended key of scan code N (0-255)
                       {{            a literal "{"
                       {wait MS}     hold the following keys back MS virtual ms
                                     (at most 86400000, one virtual day)
                       {balls N}     hold them back until ball N has landed
                                     (at most 16777216, where the count stops)
                     a script may start with {time-of-day S}, as a recording
                     of MORVIK_E, MORVIK_A, MORVIK_F or MORVIK_S does: it seeds the run unless
                     --time-of-day is given
  --keys-file FILE   the key script in FILE (a recording, say), at most 1 MB;
                     line ends are no keys in a script
  --run-ms MS        virtual ms to go on after the script is taken (default 0,
                       at most 86400000)
  --png FILE         write the screen at the end as a 640 x 350 PNG (a file
                     it made and could not finish is removed)
  --pace N           start the balls at pace N: 1 (the default), 2, 4, 8, 16,
                       32 or fastest; + and - step it as in the window.
                       Frames take their virtual time at that pace
  --realtime         pace frames by the real clock and report their lengths
  --help             show this help and end
  --version          show the version and end
Prints one JSON object on stdout: the state, the simulation values, frames,
beeps, what was said for a screen reader, virtual time and the 25 text rows.
Exit status 0, 1 when the run or its output failed, 2 when the options or a key
file are wrong.
)";

// A value the runner refuses: one line says why.
struct BadArguments : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Options it does not know, or one without its value: the usage follows.
struct BadUsage : BadArguments {
    using BadArguments::BadArguments;
};

struct Arguments {
    morvik::HeadlessOptions options;
    std::optional<std::string> pngPath;
    bool help = false;
    bool version = false;
};

double parseNumber(std::string_view option, std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        throw BadArguments(std::string(option) + " needs a number, not \"" + std::string(text) + "\"");
    return value;
}

// Seconds since midnight, as the clock would give them.
float timeOfDayOption(std::string_view text) {
    const auto seconds = morvik::parseTimeOfDay(text);
    if (!seconds)
        throw BadArguments("--time-of-day needs seconds since midnight, 0 <= S < 86400, not \"" +
                           std::string(text) + "\"");
    return *seconds;
}

std::string readKeysFile(const std::string& path) {
    try {
        return morvik::readKeyScriptFile(path);
    } catch (const morvik::UnreadableKeyFile& error) {
        throw BadArguments(error.what());
    }
}

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    auto& options = arguments.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw BadUsage(std::string(option) + " needs a value");
            return argv[++i];
        };
        if (option == "--help") {
            arguments.help = true;
        } else if (option == "--version") {
            arguments.version = true;
        } else if (option == "--german") {
            options.language = morvik::Language::German;
        } else if (option == "--language") {
            const std::string_view name = value();
            const auto language = morvik::languageNamed(name);
            if (!language) throw BadArguments("no language called \"" + std::string(name) + "\"");
            options.language = *language;
        } else if (option == "--pace") {
            const std::string_view name = value();
            const auto pace = morvik::paceNamed(name);
            if (!pace)
                throw BadArguments("--pace needs 1, 2, 4, 8, 16, 32 or fastest, not \"" +
                                   std::string(name) + "\"");
            options.pace = *pace;
        } else if (option == "--realtime") {
            options.realtime = true;
        } else if (option == "--time-of-day") {
            options.timeOfDay = timeOfDayOption(value());
        } else if (option == "--keys") {
            options.keys = value();
        } else if (option == "--keys-file") {
            options.keys = readKeysFile(std::string(value()));
        } else if (option == "--run-ms") {
            options.runMs = parseNumber(option, value());
            if (options.runMs < 0 || options.runMs > morvik::longestVirtualWaitMs)
                throw BadArguments("--run-ms needs a number of milliseconds from 0 to " +
                                   std::to_string(static_cast<long>(morvik::longestVirtualWaitMs)) +
                                   ", one virtual day");
        } else if (option == "--png") {
            arguments.pngPath = value();
        } else {
            throw BadUsage("unknown option \"" + std::string(option) + "\"");
        }
    }
    try {
        const morvik::RecordedRun recorded = morvik::splitRecordedRun(options.keys);
        if (!options.timeOfDay) options.timeOfDay = recorded.timeOfDay;
        options.keys = std::string(recorded.keys);
        morvik::parseKeyScript(options.keys);
    } catch (const std::invalid_argument& error) {
        throw BadArguments(error.what());
    }
    return arguments;
}

int run(int argc, char** argv) {
    Arguments arguments;
    try {
        arguments = parseArguments(argc, argv);
    } catch (const BadUsage& error) {
        std::cerr << "morvik-headless: " << error.what() << "\n" << usage;
        return 2;
    } catch (const BadArguments& error) {
        std::cerr << "morvik-headless: " << error.what() << "\n";
        return 2;
    }
    if (arguments.help || arguments.version) {
        std::cout << (arguments.help ? std::string(usage) : "morvik-headless " MORVIK_VERSION "\n");
        return 0;
    }
    const morvik::HeadlessResult result = morvik::runHeadless(arguments.options);
    if (arguments.pngPath) morvik::writePng(result.screen, *arguments.pngPath);
    std::cout << morvik::resultJson(result) << std::flush;
    if (!std::cout) throw std::runtime_error("cannot write the result to standard output");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    morvik::ignoreFileSizeSignal();
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "morvik-headless: " << error.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << "morvik-headless: an unknown failure\n";
        return 1;
    }
}
