// morvik-headless as a shell runs it: what it refuses, and how it ends when
// it cannot write its result.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace morvik {
namespace {

struct CommandRun {
    int status = -1;
    std::vector<std::string> stderrLines;
    std::string stdoutText;
};

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool with `arguments` (shell words) and `stdoutTo` as its standard
// output, or a file when empty, after the shell commands `before` (a limit,
// say). A run that hangs is stopped after 20 s.
CommandRun runTool(const std::string& arguments, const std::string& stdoutTo = "",
                   const std::string& before = "") {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(MORVIK_TEST_OUTPUT_DIR) / "runner" / test->test_suite_name() / test->name();
    std::filesystem::create_directories(folder);
    const auto outPath = folder / "stdout";
    const auto errPath = folder / "stderr";
    const std::string command = before + "timeout 20 '" MORVIK_HEADLESS_TOOL "' " + arguments + " " +
                                (stdoutTo.empty() ? ">'" + outPath.string() + "'" : stdoutTo) +
                                " 2>'" + errPath.string() + "'";
    std::filesystem::remove(outPath);
    const int waitStatus = std::system(command.c_str());
    CommandRun run;
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    std::istringstream err(readAll(errPath));
    for (std::string line; std::getline(err, line);) run.stderrLines.push_back(line);
    run.stdoutText = readAll(outPath);
    return run;
}

std::string shown(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

struct RefusedCase {
    std::string name;
    std::string arguments;
    std::string why;  // a part of the one line on stderr
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.arguments; }

class RunnerRefuses : public ::testing::TestWithParam<RefusedCase> {};

// Refused before the program runs: status 2, one line saying why, no JSON.
TEST_P(RunnerRefuses, WithStatus2AndOneLine) {
    const RefusedCase& c = GetParam();
    const CommandRun run = runTool(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    ASSERT_EQ(run.stderrLines.size(), 1u) << shown(run.stderrLines);
    EXPECT_NE(run.stderrLines[0].find(c.why), std::string::npos) << run.stderrLines[0];
    EXPECT_EQ(run.stdoutText, "");
}

INSTANTIATE_TEST_SUITE_P(
    Values, RunnerRefuses,
    ::testing::Values(
        // Counts past 2^24 are never reached: such a run would never end.
        RefusedCase{"BallsPastWhereTheCountStops", "--keys '50{Enter}{balls 16777218}'", "{balls N}"},
        RefusedCase{"BallsOnePastWhereTheCountStops", "--keys '50{Enter}{balls 16777217}'", "{balls N}"},
        RefusedCase{"WaitLongerThanADay", "--keys '50{Enter}{wait 1e300}'", "{wait MS}"},
        RefusedCase{"WaitJustOverADay", "--keys '{wait 86400001}'", "{wait MS}"},
        RefusedCase{"RunMsLongerThanADay", "--keys '50{Enter}' --run-ms 1e300", "--run-ms"},
        RefusedCase{"RunMsJustOverADay", "--run-ms 86400000.5", "--run-ms"},
        RefusedCase{"RunMsBelowZero", "--run-ms -1", "--run-ms"},
        // Each wait within a day, but not all of them together.
        RefusedCase{"WaitsOverADayTogether", "--keys '50{Enter}{wait 86400000}s{wait 1}'", "add up to 86400001 ms"},
        RefusedCase{"WaitsAndRunMsOverADay", "--keys '{wait 43200000}' --run-ms 43200001",
                    "waits and --run-ms add up to 86400001 ms, more than 86400000"},
        RefusedCase{"TimeOfDayBelowZero", "--time-of-day -5", "--time-of-day"},
        RefusedCase{"TimeOfDayAtMidnightOfTheNextDay", "--time-of-day 86400", "--time-of-day"},
        RefusedCase{"TimeOfDayOfManyDays", "--time-of-day 99999999", "--time-of-day"},
        RefusedCase{"TimeOfDayOutOfFloatRange", "--time-of-day 1e300", "--time-of-day"},
        RefusedCase{"TimeOfDayNotANumber", "--time-of-day nan", "--time-of-day"},
        RefusedCase{"UnknownLanguage", "--language latin", "latin"},
        RefusedCase{"PaceNoStep", "--pace 3", "--pace needs 1, 2, 4, 8, 16, 32, 300, 3000, 30000 or fastest"},
        RefusedCase{"PaceZero", "--pace 0", "--pace"},
        RefusedCase{"PaceWithoutValue", "--keys 50 --pace ''", "--pace"},
        RefusedCase{"CompareWithAMissingFile", "--compare no-such-counts.csv", "no-such-counts.csv"},
        RefusedCase{"CompareWithAFolder", "--compare .", "cannot read"},
        RefusedCase{"CompareWithWhatIsNoCountsFile", "--compare /etc/passwd", "not a counts file"},
        // A value is quoted short and escaped, on the one line.
        RefusedCase{"LanguageOfManyLines", "--language \"$(printf 'a\\nb%0200d' 0)\"",
                    "no language called \"a\\nb" + std::string(37, '0') + "\"..."},
        RefusedCase{"RecordedPaceNoStep", "--keys '{time-of-day 5}{pace 3}50'", "{pace N} needs 1, 2, 4, 8, 16, 32"},
        RefusedCase{"RecordedTimeOfDayAtMidnight", "--keys '{time-of-day 86400}50'", "0 <= S < 86400, not \"86400\""}),
    [](const auto& info) { return info.param.name; });

// The largest values still run.
TEST(RunnerAccepts, TheBoundsThemselves) {
    for (const std::string arguments :
         {"--time-of-day 0 --keys 50", "--time-of-day 86399.999 --keys 50",
          "--run-ms 43200000 --keys '{wait 43200000}x'", "--keys '{wait 86400000}x'"}) {
        const CommandRun run = runTool(arguments);
        EXPECT_EQ(run.status, 0) << arguments << "\n" << shown(run.stderrLines);
        EXPECT_NE(run.stdoutText.find("\"state\": \"Prompt\""), std::string::npos) << run.stdoutText;
    }
}

// The pace at the end, as stepped by the script from the starting pace.
TEST(RunnerAccepts, APaceAndReportsItAtTheEnd) {
    struct Case {
        std::string arguments;
        std::string pace;
        std::string virtualMs;  // its start; 24 frames of 0.1 ms at the fastest add up to a hair over 2.4
    };
    const Case cases[] = {
        {"--keys '50{Enter}{balls 2}s'", "1", "2400,"},
        {"--pace 4 --keys '50{Enter}{balls 2}s'", "4", "600,"},
        {"--pace 16 --keys '50{Enter}-{balls 2}s'", "8", "300,"},
        {"--pace fastest --keys '50{Enter}{balls 2}s'", "\"fastest\"", "2.4"},
        {"--pace 30000 --keys '50{Enter}+{balls 2}+s'", "\"fastest\"", "2.4"},
        // A recording's starting pace, unless --pace is given.
        {"--keys '{time-of-day 5}{pace 32}50{Enter}{balls 2}s'", "32", "75,"},
        {"--keys '{pace fastest}50{Enter}{balls 2}s'", "\"fastest\"", "2.4"},
        {"--pace 4 --keys '{time-of-day 5}{pace 32}50{Enter}{balls 2}s'", "4", "600,"},
    };
    for (const Case& c : cases) {
        const CommandRun run = runTool(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments << "\n" << shown(run.stderrLines);
        EXPECT_NE(run.stdoutText.find("\"pace\": " + c.pace + ","), std::string::npos) << c.arguments << run.stdoutText;
        EXPECT_NE(run.stdoutText.find("\"virtualMs\": " + c.virtualMs), std::string::npos)
            << c.arguments << run.stdoutText;
    }
}

// A counts file that the German build saved, read with its decimal commas.
TEST(RunnerAccepts, ACountsFileToCompareWith) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto path = std::filesystem::path(MORVIK_TEST_OUTPUT_DIR) / "runner" / (std::string(test->name()) + ".csv");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFp;0,5;Kugeln;4;fallend;0\r\n"
                                             "a;Anzahl;Anteil am Brett;theoretischer Anteil\r\n"
                                             "0;0;0;0\r\n1;0;0;0\r\n2;0;0;0\r\n3;0;0;0\r\n4;1;0;0\r\n"
                                             "5;2;0;0\r\n6;1;0;0\r\n7;0;0;0\r\n8;0;0;0\r\n9;0;0;0\r\n10;0;0;0\r\n";
    const CommandRun run = runTool("--keys '50{Enter}1' --compare '" + path.string() + "'");
    EXPECT_EQ(run.status, 0) << shown(run.stderrLines);
    EXPECT_NE(run.stdoutText.find("\"compared\": {\"pLeft\": 0.5, \"balls\": 4, \"mean\": 5, "), std::string::npos)
        << run.stdoutText;
}

// Status 1 and one line when the JSON cannot be written; never a quiet 0.
TEST(RunnerOutput, UnwritableIsAFailure) {
    for (const std::string stdoutTo : {">/dev/full", ">&-"}) {
        const CommandRun run = runTool("--time-of-day 43200 --keys '50{Enter}{balls 2}'", stdoutTo);
        EXPECT_EQ(run.status, 1) << stdoutTo;
        ASSERT_EQ(run.stderrLines.size(), 1u) << stdoutTo << "\n" << shown(run.stderrLines);
        EXPECT_NE(run.stderrLines[0].find("standard output"), std::string::npos) << run.stderrLines[0];
    }
}

std::filesystem::path testFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::path(MORVIK_TEST_OUTPUT_DIR) / "runner-files" / test->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string quotedPath(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Key files that are no key script: refused by name before anything runs,
// in one line, however large or endless they are.
TEST(RunnerRefuses, KeyFilesThatAreNoScript) {
    const auto folder = testFolder();
    const auto tooLarge = folder / "too-large.keys";
    std::ofstream(tooLarge) << "50{Enter}" << std::string(1 << 20, '\n');
    const auto pipe = folder / "pipe.keys";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::pair<std::string, std::string> cases[] = {
        {folder.string(), "cannot read " + folder.string() + ": Is a directory"},
        {"/dev/zero", "cannot read /dev/zero: a device or a pipe"},
        {pipe.string(), "pipe.keys: a device or a pipe"},  // no writer: opening it would wait for ever
        {tooLarge.string(), "too-large.keys is larger than 1048576 bytes"},
        {(folder / "missing.keys").string(), "missing.keys: No such file or directory"},
    };
    for (const auto& [path, why] : cases) {
        const CommandRun run = runTool("--keys-file " + quotedPath(path));
        EXPECT_EQ(run.status, 2) << path;
        ASSERT_EQ(run.stderrLines.size(), 1u) << path << "\n" << shown(run.stderrLines);
        EXPECT_NE(run.stderrLines[0].find(why), std::string::npos) << run.stderrLines[0];
    }
}

// A key file of the most a key file holds runs; one written by an editor on
// Windows (a byte-order mark, CR LF line ends) runs as the same script.
TEST(RunnerAccepts, KeyFilesUpToTheLimitAndFromAnyEditor) {
    const auto folder = testFolder();
    const auto largest = folder / "largest.keys";
    const std::string keys = "{time-of-day 36125.5}50{Enter}{balls 3}s";
    std::ofstream(largest) << keys << std::string((1 << 20) - keys.size(), '\n');
    const auto windows = folder / "windows.keys";
    std::ofstream(windows, std::ios::binary) << "\xEF\xBB\xBF{time-of-day 36125.5}\r\n50{Enter}\r\n{balls 3}s\r\n";
    const auto blankFirst = folder / "blank-first.keys";
    std::ofstream(blankFirst, std::ios::binary) << "\n\r\n{time-of-day 36125.5}\n50{Enter}{balls 3}s";
    const CommandRun plain = runTool("--keys '" + keys + "'");
    ASSERT_EQ(plain.status, 0) << shown(plain.stderrLines);
    ASSERT_NE(plain.stdoutText.find("\"ballsDropped\": 3,"), std::string::npos) << plain.stdoutText;
    for (const auto& path : {largest, windows, blankFirst}) {
        const CommandRun run = runTool("--keys-file " + quotedPath(path));
        EXPECT_EQ(run.status, 0) << path << "\n" << shown(run.stderrLines);
        EXPECT_EQ(run.stdoutText, plain.stdoutText) << path;
    }
}

// --png writes over what is there, and removes only a file that it made
// itself and could not finish: never a file that was there, nor a link, nor
// the device it points to. A file that was there is left as it was, whole,
// when the new one cannot be written.
TEST(RunnerPng, RemovesOnlyAFileItMadeItself) {
    const auto folder = testFolder();
    const auto link = folder / "link.png";
    std::filesystem::create_symlink("/dev/full", link);
    const std::string before(3000, 'b');
    const auto existing = folder / "existing.png";
    std::ofstream(existing) << before;
    const auto linkToExisting = folder / "link-to-existing.png";
    std::filesystem::create_symlink("existing.png", linkToExisting);
    const auto made = folder / "made.png";
    const std::string script = "--keys 50 --png ";
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {link, ""},                // a full disk
        {existing, "ulimit -f 2;"},  // a file cut short at 2 KB
        {linkToExisting, "ulimit -f 2;"},
        {made, "ulimit -f 2;"},
    };
    for (const auto& [path, limit] : cases) {
        const CommandRun run = runTool(script + quotedPath(path), ">/dev/null", limit);
        EXPECT_EQ(run.status, 1) << path;
        ASSERT_EQ(run.stderrLines.size(), 1u) << path << "\n" << shown(run.stderrLines);
        EXPECT_NE(run.stderrLines[0].find("cannot write " + path.string()), std::string::npos) << run.stderrLines[0];
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    EXPECT_EQ(readAll(existing), before);
    EXPECT_TRUE(std::filesystem::is_symlink(linkToExisting));
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}), 3)
        << "a part-written file is left beside them";
}

// A fault in a key file is said in one short line that names its place
// by the character, counted from the start of the file.
TEST(RunnerRefuses, AKeyFileFaultInOneShortLine) {
    const auto folder = testFolder();
    const auto broken = folder / "broken.keys";
    std::ofstream(broken, std::ios::binary) << "{time-of-day 5}\r\n\u00fc{Bogus\r\n" << std::string(1 << 19, 'x') << "}";
    const CommandRun run = runTool("--keys-file " + quotedPath(broken));
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.stderrLines.size(), 1u) << shown(run.stderrLines).substr(0, 300);
    EXPECT_LT(run.stderrLines[0].size(), 200u) << run.stderrLines[0].substr(0, 300);
    EXPECT_NE(run.stderrLines[0].find("at character 19: unknown key name \"{Bogus\\r\\nxxx"), std::string::npos)
        << run.stderrLines[0].substr(0, 300);
}

// The picture never goes over the key file it comes from, by its name, by
// another name for it or through a link; the key file is left as it was.
TEST(RunnerPng, RefusesToWriteOverTheKeyFile) {
    const auto folder = testFolder();
    const auto keys = folder / "lesson.keys";
    const std::string lesson = "{time-of-day 36125.5}50{Enter}{balls 3}s";
    std::ofstream(keys) << lesson;
    std::filesystem::create_symlink("lesson.keys", folder / "link.keys");
    for (const std::string png : {"lesson.keys", "./lesson.keys", "link.keys"}) {
        const CommandRun run =
            runTool("--keys-file " + quotedPath(keys) + " --png " + quotedPath(folder / png));
        EXPECT_EQ(run.status, 2) << png;
        ASSERT_EQ(run.stderrLines.size(), 1u) << png << "\n" << shown(run.stderrLines);
        EXPECT_NE(run.stderrLines[0].find("is the file that --keys-file reads"), std::string::npos)
            << run.stderrLines[0];
        EXPECT_EQ(readAll(keys), lesson) << png;
    }
}

// A pipe that nobody reads is no place for the picture: the runner says so
// and ends, and never waits for a reader.
TEST(RunnerPng, RefusesAPipeWithoutAReader) {
    const auto folder = testFolder();
    const auto pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const CommandRun run = runTool("--keys 50 --png " + quotedPath(pipe), ">/dev/null");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.stderrLines.size(), 1u) << shown(run.stderrLines);
    EXPECT_NE(run.stderrLines[0].find("cannot write " + pipe.string()), std::string::npos) << run.stderrLines[0];
}

}  // namespace
}  // namespace morvik
