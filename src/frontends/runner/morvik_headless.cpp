// morvik-headless: runs the program with a virtual clock and a scripted
// keyboard, then prints where it stood as JSON and can save the screen.

#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/option_table.h"
#include "frontends/runner/headless_run.h"
#include "keep/new_file.h"
#include "lesson/key_script.h"
#include "lesson/recorded_run.h"
#include "platform/host_system.h"
#include "platform/time_of_day.h"
#include "frontends/runner/png_file.h"
#include "lesson/compared_run.h"
#include "frontends/runner/result_json.h"

namespace {

// What the usage says after the options.
constexpr std::string_view usageEnd =
    "Prints one JSON object on stdout: the state, the simulation values, frames,\n"
    "beeps, what was said for a screen reader, virtual time and the 25 text rows.\n"
    "Exit status 0, 1 when the run or its output failed, 2 when the options or a key\n"
    "file are wrong.\n";

// A value the runner refuses: one line says why.
struct BadArguments : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Options it does not know, or one without its value: the usage follows.
struct BadUsage : BadArguments {
    using BadArguments::BadArguments;
};

// What the command line comes to. The option handlers write their values first; then
// parseArguments lets the head of a recorded script supply the time of day and the pace that no
// option gave, and cuts options.keys down to the keys themselves.
struct Arguments {
    morvik::HeadlessOptions options;
    std::optional<std::string> pngPath;
    // Kept for checkPngPath alone; the script itself is already in options.keys.
    std::optional<std::string> keysFilePath;
    // The flag is needed because options.pace starts at 1: a given "--pace 1" would otherwise look
    // like no pace at all and lose to the recording's.
    bool paceGiven = false;  // else a recording's pace is taken
    bool help = false;
    bool version = false;
};

// Takes the text only if it is a number from end to end. from_chars stops at the first character
// that does not fit, so "12ms" leaves `end` before the "ms" and is refused. It also skips no
// blanks and takes no plus sign, which rules out " 5" and "+5", while "1e3" gives 1000. "1e999"
// comes back as an error, and "inf" and "nan" are read but fail isfinite.
double parseNumber(std::string_view option, std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        throw BadArguments(std::string(option) + " needs a number, not " + morvik::quotedExcerpt(text));
    return value;
}

// Seconds since midnight, as the clock would give them.
float timeOfDayOption(std::string_view text) {
    const auto seconds = morvik::parseTimeOfDay(text);
    if (!seconds)
        throw BadArguments("--time-of-day needs seconds since midnight, 0 <= S < 86400, not " +
                           morvik::quotedExcerpt(text));
    return *seconds;
}

// Changes the exception so that a bad file ends with status 2 and one line, as a wrong option
// value does, and not with main's status 1.
std::string readKeysFile(const std::string& path) {
    try {
        return morvik::readKeyScriptFile(path);
    } catch (const morvik::UnreadableKeyFile& error) {
        throw BadArguments(error.what());
    }
}

// The virtual ms to go on after the script.
double runMsOption(std::string_view text) {
    const double ms = parseNumber("--run-ms", text);
    // A NaN would slip through here, as both comparisons are false for it; parseNumber has already
    // refused it.
    if (ms < 0 || ms > morvik::longestVirtualWaitMs)
        throw BadArguments("--run-ms needs a number of milliseconds from 0 to " +
                           std::to_string(static_cast<long>(morvik::longestVirtualWaitMs)) +
                           ", one virtual day");
    return ms;
}

// The waits of a run together are bounded as each one is, so that even a
// script of a million waits ends soon.
void checkVirtualTime(double waitedMs) {
    // The limit itself is allowed: waits of 86400000 ms pass with --run-ms 0 and fail with
    // --run-ms 1. The sum is rounded up in the message, so that 86400000.5 shows as 86400001 and
    // not as the very limit it is said to exceed.
    if (waitedMs > morvik::longestVirtualWaitMs)
        throw BadArguments("the script's waits and --run-ms add up to " +
                           std::to_string(static_cast<long long>(std::ceil(waitedMs))) + " ms, more than " +
                           std::to_string(static_cast<long>(morvik::longestVirtualWaitMs)) +
                           ", one virtual day");
}

// The language list's names or codes in turn, "english, german, french or
// spanish" with `lastJoin` " or ".
std::string listedInTurn(std::string_view morvik::LanguageListed::*field, std::string_view lastJoin) {
    std::string text;
    for (std::size_t i = 0; i < morvik::languageList.size(); ++i) {
        // Only the join before the last entry is `lastJoin`; passing ", " gives an even list. The
        // pointer to member lets this one loop serve names, codes and programs.
        if (i > 0) text += i + 1 == morvik::languageList.size() ? lastJoin : ", ";
        text += morvik::languageList[i].*field;
    }
    return text;
}

// A help text broken before the word that would pass column 79: its first
// line starts at column 21, the others at column 23.
std::string helpLines(std::string_view text) {
    // `column` counts the bytes already on the line, the indent included, though the first line's
    // indent is not part of the returned text.
    constexpr std::size_t width = 79, firstColumn = 21, nextColumn = 23;
    std::string lines;
    std::size_t column = firstColumn;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the blank before the word. At column 70 a word of 8 fills the line to exactly
        // 79 and stays, while one of 9 moves down. The very first word is not tested, and a word
        // just moved down is not tested again, so one too long for a line stands whole and passes
        // the width.
        if (column > firstColumn && column + 1 + word.size() > width) {
            lines += "\n" + std::string(nextColumn, ' ');
            column = nextColumn;
        } else if (column > firstColumn) {
            lines += ' ';
            ++column;
        }
        lines += word;
        column += word.size();
        // Steps over the blank. After the last word `start` is text.size() + 1, which ends the
        // loop.
        start = end + 1;
    }
    return lines;
}

// The option table holds only a view of this string, so it has to be a lasting object defined
// above the table: within one source file such objects are made in the order of their definitions.
const std::string languageHelp = helpLines("the build of that language: " +
                                           listedInTurn(&morvik::LanguageListed::name, " or ") + " (or " +
                                           listedInTurn(&morvik::LanguageListed::code, ", ") + ")");

// The text must contain the token, and only its first occurrence is replaced. Without it find
// returns npos and replace throws std::out_of_range; as keysHelp is made before main starts, no
// handler there could catch that.
std::string withPrograms(std::string text) {
    const std::string_view token = "{programs}";
    text.replace(text.find(token), token.size(), listedInTurn(&morvik::LanguageListed::program, " or "));
    return text;
}

// The keys option's help, which names the window programs.
const std::string keysHelp = withPrograms(
    "the keys to type; characters stand for themselves, and\n"
        "                       {Enter} {Esc} {Tab} {Backspace} {Del} {Ins} {Home} {End}\n"
        "                       {Left} {Right} {Up} {Down} {PgUp} {PgDn} {F1}..{F12}\n"
        "                       {Ctrl+A}..{Ctrl+Z} {Ctrl+Left} {Ctrl+Right} {Ctrl+End}\n"
        "                       {Ctrl+Break}  named keys\n"
        "                       {Code N}      the character of code N (0-255)\n"
        "                       {Scan N}      the extended key of scan code N (0-255)\n"
        "                       {{            a literal \"{\"\n"
        "                       {wait MS}     hold the following keys back MS virtual ms\n"
        "                                     (at most 86400000, one virtual day, as are\n"
        "                                     all waits and --run-ms together)\n"
        "                       {balls N}     hold them back until ball N has landed\n"
        "                                     (at most 16777216, where the count stops)\n"
        "                     a script may start with {time-of-day S}, as a recording\n"
        "                     of {programs} does: it seeds the run unless\n"
        "                     --time-of-day is given; and then with {pace N}, the pace\n"
        "                     the recording started at, taken unless --pace is given");

// An option of the runner; one whose value cannot be used throws BadArguments.
struct RunnerOption {
    std::string_view name;
    // Empty for the options whose handler ignores its value, such as --realtime.
    std::string_view valueName;
    // Only a view: the text must live as long as the table, as literals and the two help strings
    // above do.
    std::string_view help;
    // A plain function pointer, so a handler can capture nothing and leaves all it finds in
    // `arguments`. Each handler in the table returns true and reports an unusable value by
    // throwing.
    bool (*apply)(Arguments& arguments, std::string_view value);
};

// The same list reads the options and prints the usage, so a new entry brings its help along.
// --german and --language set the same field, as do --keys and --keys-file; of such a pair the
// handler applied last decides.
const RunnerOption runnerOptions[] = {
    {"--german", "",
     "the German build (English otherwise)",
     [](Arguments& arguments, std::string_view) {
         arguments.options.language = morvik::Language::German;
         return true;
     }},
    {"--language", "NAME",
     languageHelp,
     [](Arguments& arguments, std::string_view name) {
         const auto language = morvik::languageNamed(name);
         if (!language) throw BadArguments("no language called " + morvik::quotedExcerpt(name));
         arguments.options.language = *language;
         return true;
     }},
    {"--time-of-day", "S",
     "seconds since midnight to seed from, 0 <= S < 86400\n"
         "                       (the real time of day otherwise)",
     [](Arguments& arguments, std::string_view text) {
         arguments.options.timeOfDay = timeOfDayOption(text);
         return true;
     }},
    {"--keys", "SCRIPT",
     keysHelp,
     [](Arguments& arguments, std::string_view script) {
         arguments.options.keys = script;
         return true;
     }},
    {"--keys-file", "FILE",
     "the key script in FILE (a recording, say), at most 1 MB;\n"
         "                     line ends are no keys in a script",
     [](Arguments& arguments, std::string_view path) {
         arguments.options.keys = readKeysFile(std::string(path));
         arguments.keysFilePath = path;
         return true;
     }},
    {"--run-ms", "MS",
     "virtual ms to go on after the script is taken (default 0,\n"
         "                       at most 86400000)",
     [](Arguments& arguments, std::string_view text) {
         arguments.options.runMs = runMsOption(text);
         return true;
     }},
    {"--png", "FILE",
     "write the screen at the end as a 640 x 350 PNG (a file\n"
         "                     it made and could not finish is removed)",
     [](Arguments& arguments, std::string_view path) {
         arguments.pngPath = path;
         return true;
     }},
    {"--pace", "N",
     "start the balls at pace N: 1 (the default), 2, 4, 8, 16,\n"
         "                       32, 300, 3000, 30000 or fastest; + and - step it as\n"
         "                       in the window.\n"
         "                       Frames take their virtual time at that pace",
     [](Arguments& arguments, std::string_view name) {
         // The optional is tested, not the number in it: "fastest" is pace 0, which is a good
         // value.
         const auto pace = morvik::paceNamed(name);
         if (!pace)
             throw BadArguments("--pace needs 1, 2, 4, 8, 16, 32, 300, 3000, 30000 or fastest, not " + morvik::quotedExcerpt(name));
         arguments.options.pace = *pace;
         arguments.paceGiven = true;
         return true;
     }},
    {"--compare", "FILE",
     "show the statistics of the run beside those of the counts\n"
         "                     file FILE that F12 or the page saved (any language's)",
     [](Arguments& arguments, std::string_view path) {
         try {
             // Read while the options are, before the program runs, so that an unusable file is
             // refused with status 2 and no run is spent on it.
             arguments.options.compared = morvik::comparedRun(std::string(path));
         } catch (const morvik::UnreadableKeyFile& error) {
             throw BadArguments(error.what());
         }
         return true;
     }},
    {"--realtime", "",
     "pace frames by the real clock and report their lengths",
     [](Arguments& arguments, std::string_view) {
         arguments.options.realtime = true;
         return true;
     }},
    {"--help", "",
     "show this help and end",
     [](Arguments& arguments, std::string_view) { return arguments.help = true; }},
    {"--version", "",
     "show the version and end",
     [](Arguments& arguments, std::string_view) { return arguments.version = true; }},
};

// Must stand below the table it is built from. run prints it on standard error after a BadUsage
// and on standard output for --help.
const std::string usage = "usage: morvik-headless [options]\n" +
                          morvik::optionLines(std::span<const RunnerOption>(runnerOptions), 19,
                                              [](const RunnerOption& option) { return option.help; }) +
                          std::string(usageEnd);

// The picture never goes over the file of keys it was made from, by its
// name or through a link.
void checkPngPath(const Arguments& arguments) {
    if (!arguments.pngPath || !arguments.keysFilePath) return;
    std::error_code error;
    // Compares the files and not the spelling, so "a.png" and "./a.png" count as one. With an
    // error code passed in, a picture that does not exist yet gives false instead of an exception,
    // and the run goes ahead.
    if (std::filesystem::equivalent(morvik::pathOfUtf8(*arguments.pngPath), morvik::pathOfUtf8(*arguments.keysFilePath),
                                    error))
        throw BadArguments("--png " + *arguments.pngPath + " is the file that --keys-file reads");
}

// Reads the options, then checks and completes what they gave. The recording's head can be merged
// only after all options are read, since they take precedence over it, and the total of the waits
// only once the script is parsed.
Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    auto& options = arguments.options;
    const std::vector<std::string> utf8Words = morvik::utf8Arguments(argc, argv);
    // Views into utf8Words, which must therefore stay alive and unchanged while they are used.
    const std::vector<std::string_view> words(utf8Words.begin(), utf8Words.end());
    const morvik::OptionsRead read =
        morvik::readOptions(std::span<const std::string_view>(words), std::span<const RunnerOption>(runnerOptions),
                            arguments);
    if (read.problem == morvik::OptionProblem::unknownOption)
        throw BadUsage("unknown option " + morvik::quotedExcerpt(read.argument));
    if (read.problem == morvik::OptionProblem::missingValue)
        throw BadUsage(std::string(read.argument) + " needs a value");
    checkPngPath(arguments);
    try {
        const morvik::RecordedRun recorded = morvik::splitRecordedRun(options.keys);
        // An explicit --time-of-day wins. With neither that nor a recorded one the field stays
        // empty, and the run takes the real time of day.
        if (!options.timeOfDay) options.timeOfDay = recorded.timeOfDay;
        if (!arguments.paceGiven && recorded.pace) options.pace = *recorded.pace;
        // Parsed here to refuse a bad script before anything runs and to add up its waits;
        // runHeadless is given the text and reads it again for itself.
        const morvik::KeyScript script = morvik::parseKeyScript(recorded.keys, recorded.head);
        // The copy is complete before options.keys is overwritten, so it holds even where
        // recorded.keys looks into that same string.
        options.keys = std::string(recorded.keys);
        // A script with {wait 500} and --run-ms 250 counts as 750 ms. The BadArguments thrown here
        // is a runtime_error, so it passes the handler below unchanged.
        checkVirtualTime(morvik::totalWaitMs(script) + options.runMs);
    } catch (const std::invalid_argument& error) {
        throw BadArguments(error.what());
    }
    return arguments;
}

// Returns 0 or 2 itself; a failure of the run or of its output leaves as an exception, which main
// turns into 1.
int run(int argc, char** argv) {
    Arguments arguments;
    try {
        // BadUsage derives from BadArguments, so its handler must come first, or the usage would
        // never be printed.
        arguments = parseArguments(argc, argv);
    } catch (const BadUsage& error) {
        std::cerr << "morvik-headless: " << error.what() << "\n" << usage;
        return 2;
    } catch (const BadArguments& error) {
        std::cerr << "morvik-headless: " << error.what() << "\n";
        return 2;
    }
    if (arguments.help || arguments.version) {
        // Help wins when both are asked for. MORVIK_VERSION must be a string literal, as it is
        // joined to its neighbours at compile time.
        std::cout << (arguments.help ? std::string(usage) : "morvik-headless " MORVIK_VERSION "\n");
        return 0;
    }
    const morvik::HeadlessResult result = morvik::runHeadless(arguments.options);
    // The picture comes before the JSON, so if it cannot be written, standard output stays empty
    // and the status is 1.
    if (arguments.pngPath) morvik::writePng(result.screen, *arguments.pngPath);
    // The flush forces the write now, so that a full disk shows in the stream's state at the test
    // below. Otherwise it could surface only at exit, after 0 had been returned.
    std::cout << morvik::resultJson(result) << std::flush;
    if (!std::cout) throw std::runtime_error("cannot write the result to standard output");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    morvik::ignoreFileSizeSignal();
    // Has to come before run, which writes both the messages and the JSON.
    morvik::keepStandardStreamBytes();  // the JSON and the messages the same, byte for byte, on every system
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "morvik-headless: " << error.what() << "\n";
        return 1;
    } catch (...) {
        // Catches what does not derive from std::exception, so that this too ends with status 1
        // and not in std::terminate.
        std::cerr << "morvik-headless: an unknown failure\n";
        return 1;
    }
}
