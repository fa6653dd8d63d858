/*
 * Checks how the arguments of the window program become an outcome: either options to run with, or
 * text for one of the output streams and an exit status. The program's own options are tested
 * through parse, which falls back to the English identity; the rules for an option's value are
 * tested with a small table handed straight to parseCommandLine. lines cuts the output up so that
 * a test can look at the first line apart from the usage after it. Expected texts are written out
 * in full, so a changed wording in a language table has to be changed here as well.
 */
#include "frontends/window/command_line.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace morvik {
namespace {

// The name opens the error lines and stands in the usage line, and the language picks the wording,
// so the expected texts below depend on both.
constexpr ProgramIdentity english{.name = "MORVIK_E", .version = "1.0.0", .language = Language::English};
constexpr ProgramIdentity german{.name = "MORVIK_A", .version = "1.0.0", .language = Language::German};
constexpr ProgramIdentity french{.name = "MORVIK_F", .version = "1.0.0", .language = Language::French};
constexpr ProgramIdentity spanish{.name = "MORVIK_S", .version = "1.0.0", .language = Language::Spanish};

CommandLineOutcome parse(std::vector<std::string_view> arguments,
                         const ProgramIdentity& program = english) {
    return parseCommandLine(arguments, program);
}

// A final line end adds no empty line: "a\nb\n" gives two entries. Empty text gives an empty
// vector, so a caller that uses front() needs text to be there.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Without a further line end, end is npos and the count is huge; substr cuts it down to
        // what is left of the text.
        result.push_back(text.substr(start, end - start));
        // The npos case needs its own branch: npos + 1 wraps round to 0 and the loop would start
        // again from the top for ever.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
}

TEST(WindowCommandLine, NoArgumentStartsTheProgramSilently) {
    for (const ProgramIdentity* program : {&english, &german}) {
        const CommandLineOutcome outcome = parse({}, *program);
        EXPECT_TRUE(outcome.run.has_value()) << program->name;
        EXPECT_EQ(outcome.standardOutput, "");
        EXPECT_EQ(outcome.standardError, "");
    }
}

TEST(WindowCommandLine, HelpNamesTheProgramItsOptionsAndKeysInItsLanguage) {
    struct Case {
        const ProgramIdentity* program;
        std::string firstLine;
        // Parts of the help searched for with their leading spaces and padding, so they also pin
        // the column. It is as wide as the longest option with its value word, plus two spaces:
        // "--time-of-day S" makes it 17 in English, "--compare FICHIER" makes it 19 in French.
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {&english, "Usage: MORVIK_E [OPTION]",
         {"  --help           show this help and end", "  --version        show the version and end",
          "  --time-of-day S  seed from S seconds after midnight, 0 to 86399.99",
          "  --record FILE    record the seed and each key in FILE, a new file",
          "  --replay FILE    play the run recorded in FILE; any key takes over",
          "F12 keep the picture and the counts",
          "  --compare FILE   show the statistics beside those of the counts file FILE",
          "1, 2 and 3 let\n10, 100 and 1000 balls more fall and stop; F9 shows the statistics.",
          "Keys: S pause, D diagram, P back to the board, Esc end"}},
        {&german, "Aufruf: MORVIK_A [OPTION]",
         {"  --help           diese Hilfe zeigen und enden",
          "  --version        die Version zeigen und enden",
          "  --time-of-day S  ab S Sekunden nach Mitternacht starten, 0 bis 86399,99",
          "  --record DATEI   Startwert und Tasten in die neue Datei DATEI aufzeichnen",
          "F12 Bild und Zahlen",
          "Tasten: H anhalten, T Tabelle, W zurück zum Brett, Esc Ende"}},
        // Each language names a file in its own word, in the column and the help.
        {&french, "Utilisation : MORVIK_F [OPTION]",
         {"  --record FICHIER   enregistrer la graine et chaque touche dans FICHIER, un nouveau fichier",
          "  --replay FICHIER   rejouer", "  --compare FICHIER  montrer les statistiques", "  --speak ",
          "  --bright "}},
        {&spanish, "Uso: MORVIK_S [OPCIÓN]",
         {"  --record ARCHIVO   grabar la semilla y cada tecla en ARCHIVO, un archivo nuevo",
          "a la velocidad N"}},
    };
    for (const Case& c : cases) {
        const CommandLineOutcome outcome = parse({"--help"}, *c.program);
        EXPECT_FALSE(outcome.run.has_value());
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.standardError, "");
        // Stops the test here, since front() on the lines of an empty text would be undefined.
        ASSERT_FALSE(outcome.standardOutput.empty());
        EXPECT_EQ(lines(outcome.standardOutput).front(), c.firstLine);
        for (const std::string& mention : c.mentions)
            EXPECT_NE(outcome.standardOutput.find(mention), std::string::npos)
                << c.program->name << " help lacks \"" << mention << "\":\n" << outcome.standardOutput;
    }
}

// An option's line comes from each language's table: one left out there
// would be listed with no words.
TEST(WindowCommandLine, EveryLanguageHasALineForEveryOption) {
    // option.help is a pointer to a member of OptionHelps, so one row of the option table reads
    // its own text out of each language's table in turn.
    for (const Language language : allLanguages)
        for (const OptionSpec& option : windowOptionTable())
            EXPECT_FALSE((languageTable(language).help.options.*option.help).empty())
                << languageTable(language).programName << " " << option.name;
}

TEST(WindowCommandLine, VersionIsTheNameAndTheVersion) {
    const CommandLineOutcome outcome = parse({"--version"}, german);
    EXPECT_FALSE(outcome.run.has_value());
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.standardOutput, "MORVIK_A 1.0.0\n");
    EXPECT_EQ(outcome.standardError, "");
}

TEST(WindowCommandLine, HelpWinsOverVersionInEitherOrder) {
    // The vector type is spelled out because auto cannot deduce it from nested braces.
    for (const auto& arguments : {std::vector<std::string_view>{"--help", "--version"},
                                  std::vector<std::string_view>{"--version", "--help"}}) {
        EXPECT_EQ(lines(parse(arguments).standardOutput).front(), "Usage: MORVIK_E [OPTION]");
    }
}

// Whatever else stands beside it, an argument the program does not know ends
// it with one line that names the argument, then the usage.
TEST(WindowCommandLine, AnUnknownArgumentEndsWithOneLineAndTheUsage) {
    struct Case {
        std::vector<std::string_view> arguments;
        const ProgramIdentity* program;
        std::string line;
    };
    // An unknown argument wins even over --help before it, so help must not be acted on until the
    // whole line is read. "--help=yes" is not split at the equals sign, and an empty argument
    // counts as unknown instead of being skipped.
    const Case cases[] = {
        {{"--bogus"}, &english, "MORVIK_E: unknown option \"--bogus\""},
        {{"-h"}, &english, "MORVIK_E: unknown option \"-h\""},
        {{"board.png"}, &english, "MORVIK_E: unknown option \"board.png\""},
        {{"--help", "--bogus"}, &english, "MORVIK_E: unknown option \"--bogus\""},
        {{"--help=yes"}, &english, "MORVIK_E: unknown option \"--help=yes\""},
        {{""}, &english, "MORVIK_E: unknown option \"\""},
        {{"--bogus"}, &german, "MORVIK_A: unbekannte Option \u201e--bogus\u201c"},
    };
    for (const Case& c : cases) {
        const CommandLineOutcome outcome = parse(c.arguments, *c.program);
        EXPECT_FALSE(outcome.run.has_value()) << c.line;
        EXPECT_EQ(outcome.exitStatus, 2) << c.line;
        EXPECT_EQ(outcome.standardOutput, "") << c.line;
        const auto errorLines = lines(outcome.standardError);
        // The checks below rely on two lines being there: with a single line and no line end, the
        // substr offset would lie past the end and throw.
        ASSERT_GE(errorLines.size(), 2u) << c.line;
        EXPECT_EQ(errorLines[0], c.line);
        const std::string usage = parse({"--help"}, *c.program).standardOutput;
        // The + 1 steps over the line end. For "--bogus" in English the first line has 34
        // characters, so the usage starts at 35 and must equal the --help text to the last
        // character.
        EXPECT_EQ(outcome.standardError.substr(errorLines[0].size() + 1), usage) << c.line;
    }
}

// A table with an option that takes a value, as later options will: the
// value is the next argument, and a missing or refused one ends the program.
int takenNumber = 0;

bool takeNumber(CommandLineRequest&, std::string_view value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The end check refuses trailing text: "4x" converts to 4 but stops at the x. A refusal
    // returns before takenNumber is set, so the old number stays.
    if (value.empty() || error != std::errc{} || end != value.data() + value.size()) return false;
    takenNumber = number;
    return true;
}

// An empty value word marks an option that stands alone; "N" makes the parser take the next
// argument and also names the value in the help and in the error. A handler returns whether it
// accepts the value, which is why the lambda returns its assignment of true.
const OptionSpec tableWithValue[] = {
    {"--help", "", &OptionHelps::help,
     [](CommandLineRequest& request, std::string_view) { return request.help = true; }},
    {"--number", "N", &OptionHelps::pace, takeNumber},  // the help of --pace, in the table of each language
};

TEST(WindowCommandLine, AnOptionWithAValueTakesTheNextArgument) {
    // The number is kept in a global, so it is cleared first; a 42 left from an earlier run in the
    // same process could otherwise hide a handler that was not called.
    takenNumber = 0;
    const CommandLineOutcome outcome = parseCommandLine(std::vector<std::string_view>{"--number", "42"},
                                                        english, tableWithValue);
    EXPECT_TRUE(outcome.run.has_value());
    EXPECT_EQ(takenNumber, 42);

    // The column follows the table in use: "--number N" is the longest entry here, so the texts
    // start after 12 characters and not after the 17 of the program's own options.
    const std::string help =
        parseCommandLine(std::vector<std::string_view>{"--help"}, english, tableWithValue).standardOutput;
    EXPECT_NE(help.find("  --help      show this help and end\n  --number N  start the balls at pace N: "),
              std::string::npos)
        << help;
}

// A missing value is a command line of the wrong shape, followed by the
// usage; a refused value is said in one line, which points to --help.
TEST(WindowCommandLine, AMissingOrRefusedValueEndsWithOneLine) {
    struct Case {
        std::vector<std::string_view> arguments;
        const ProgramIdentity* program;
        std::string line;
        bool usageFollows;
    };
    // The argument after --number is its value whatever it looks like, so "--number --help" is a
    // refused number and shows no help.
    const Case cases[] = {
        {{"--number"}, &english, "MORVIK_E: --number needs a value N", true},
        {{"--number"}, &german, "MORVIK_A: --number braucht einen Wert N", true},
        {{"--number", "x1"}, &english, "MORVIK_E: --number: invalid value \"x1\" (see MORVIK_E --help)", false},
        {{"--number", "--help"}, &german,
         "MORVIK_A: --number: ungültiger Wert \u201e--help\u201c (siehe MORVIK_A --help)", false},
    };
    for (const Case& c : cases) {
        const CommandLineOutcome outcome = parseCommandLine(c.arguments, *c.program, tableWithValue);
        EXPECT_FALSE(outcome.run.has_value()) << c.line;
        EXPECT_EQ(outcome.exitStatus, 2) << c.line;
        const auto errorLines = lines(outcome.standardError);
        EXPECT_EQ(errorLines.front(), c.line);
        // More than one line on standard error means that the usage was added.
        EXPECT_EQ(errorLines.size() > 1, c.usageFollows) << outcome.standardError;
    }
}

TEST(WindowCommandLine, TheLessonOptionsTakeTheirValues) {
    struct Case {
        std::vector<std::string_view> arguments;
        WindowOptions options;
    };
    // Fields not named keep their defaults and the whole struct is compared, so an option that
    // also changes another field fails. "fastest" is stored as pace 0, and of two --pace options
    // the last one counts. As a float, 86399.99 becomes 86399.9921875, still below 86400.
    const Case cases[] = {
        {{"--time-of-day", "36125.5"}, {.timeOfDay = 36125.5f}},
        {{"--time-of-day", "0"}, {.timeOfDay = 0.0f}},
        {{"--time-of-day", "86399.99"}, {.timeOfDay = 86399.99f}},
        {{"--record", "lesson.keys", "--time-of-day", "7"}, {.timeOfDay = 7.0f, .recordPath = "lesson.keys"}},
        {{"--replay", "a.keys", "--record", "b.keys"}, {.recordPath = "b.keys", .replayPath = "a.keys"}},
        {{"--pace", "1"}, {.pace = 1}},
        {{"--pace", "2"}, {.pace = 2}},
        {{"--pace", "4"}, {.pace = 4}},
        {{"--pace", "8"}, {.pace = 8}},
        {{"--pace", "16"}, {.pace = 16}},
        {{"--pace", "32"}, {.pace = 32}},
        {{"--pace", "fastest", "--time-of-day", "7"}, {.timeOfDay = 7.0f, .pace = 0}},
        {{"--pace", "4", "--pace", "8"}, {.pace = 8}},
        {{"--speak"}, {.speak = true}},
        {{"--bright", "--pace", "2"}, {.pace = 2, .bright = true}},
    };
    for (const Case& c : cases) {
        const CommandLineOutcome outcome = parse(c.arguments);
        ASSERT_TRUE(outcome.run.has_value()) << outcome.standardError;
        EXPECT_EQ(*outcome.run, c.options) << c.arguments.front();
    }
}

TEST(WindowCommandLine, ATimeOfDayOutsideTheDayIsRefused) {
    // 86400 is the first value past the day. "1e3" would be 1000 and within it, but exponents are
    // refused, as are a leading space and the words for infinity and NaN.
    for (const std::string_view value : {"86400", "-1", "1e3", "noon", "", "12:00", " 5", "inf", "nan"}) {
        const CommandLineOutcome outcome = parse({"--time-of-day", value});
        EXPECT_FALSE(outcome.run.has_value()) << value;
        EXPECT_EQ(outcome.exitStatus, 2) << value;
        EXPECT_EQ(lines(outcome.standardError).front(),
                  "MORVIK_E: --time-of-day: invalid value \"" + std::string(value) + "\" (see MORVIK_E --help)");
    }
    EXPECT_FALSE(parse({"--record", ""}).run.has_value());
}

TEST(WindowCommandLine, APaceThatIsNoStepIsRefused) {
    // "0" is refused although "fastest" is stored as 0, so the stored number is no way to ask for
    // it. 64 is refused too: the paces form a fixed list, not every power of two. The word is
    // matched in lower case only.
    for (const std::string_view value : {"0", "3", "64", "x4", "4.0", "", "FASTEST", "max", "-1", " 2"}) {
        for (const ProgramIdentity* program : {&english, &german}) {
            const CommandLineOutcome outcome = parse({"--pace", value}, *program);
            EXPECT_FALSE(outcome.run.has_value()) << value;
            EXPECT_EQ(outcome.exitStatus, 2) << value;
            // Comparing addresses is enough to tell the languages apart, because the loop walks
            // over pointers to the constants themselves.
            const std::string quotedValue = program == &english ? "\"" + std::string(value) + "\""
                                                                : "\u201e" + std::string(value) + "\u201c";
            // The whole stream is compared, so a usage text after the one line would fail here.
            EXPECT_EQ(outcome.standardError,
                      std::string(program->name) + ": --pace: " +
                          (program == &english ? "invalid value " : "ungültiger Wert ") + quotedValue +
                          (program == &english ? " (see " : " (siehe ") + std::string(program->name) + " --help)\n");
        }
    }
    const CommandLineOutcome help = parse({"--help"});
    EXPECT_NE(help.standardOutput.find("--pace N         start the balls at pace N: 1, 2, 4, 8, 16, 32, 300, 3000, 30000 or fastest"),
              std::string::npos) << help.standardOutput;
    EXPECT_NE(help.standardOutput.find("+ and - make them faster and slower"), std::string::npos);
}

}  // namespace
}  // namespace morvik
