// The floors of the program, read from its own #include lines: a folder may
// include only folders on lower floors, never one above it and never one
// beside it. The front ends stand on top and may include anything.

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace morvik {
namespace {

// From the ground up; folders on one floor know nothing of each other. The
// back ends stand above everything they serve, so that no part of the
// program can reach a window, a page or a test's clock.
const std::vector<std::vector<std::string>> floors = {
    {"pc"},
    {"picture"},
    {"platform"},
    {"keep"},
    {"console"},
    {"state"},
    {"board", "diagram"},
    {"app"},
    {"lesson"},
    {"platform/sdl", "platform/headless", "platform/web"},
};

std::optional<std::size_t> floorOf(const std::string& folder) {
    for (std::size_t floor = 0; floor < floors.size(); ++floor)
        for (const auto& name : floors[floor])
            if (name == folder) return floor;
    return std::nullopt;
}

// Why `folder` may not include `header` (a path under src/), or "" when it may.
std::string wrongInclude(const std::string& folder, const std::string& header) {
    const std::string target = std::filesystem::path(header).parent_path().string();
    if (target == folder) return "";
    const auto from = floorOf(folder);
    const auto to = floorOf(target);
    if (!from) return "the folder " + folder + " has no floor";
    if (!to) return "the folder " + target + " has no floor";
    if (*to > *from) return "runs up";
    if (*to == *from) return "runs across";
    return "";
}

struct IncludeCase {
    const char* folder;
    const char* header;
    const char* verdict;
};

void PrintTo(const IncludeCase& c, std::ostream* out) { *out << c.folder << " -> " << c.header; }

class IncludeRule : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeRule, Judges) {
    EXPECT_EQ(wrongInclude(GetParam().folder, GetParam().header), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Cases, IncludeRule,
                         ::testing::Values(IncludeCase{"board", "console/console.h", ""},
                                           IncludeCase{"board", "board/line_entry.h", ""},
                                           IncludeCase{"app", "pc/pc_keys.h", ""},
                                           IncludeCase{"platform/sdl", "keep/kept_files.h", ""},
                                           IncludeCase{"console", "state/program_record.h", "runs up"},
                                           IncludeCase{"keep", "app/record_counts.h", "runs up"},
                                           // A kept moment is a feature above the device.
                                           IncludeCase{"platform", "keep/kept_files.h", "runs up"},
                                           IncludeCase{"platform/web", "app/keep_place.h", ""},
                                           IncludeCase{"board", "diagram/shares.h", "runs across"},
                                           IncludeCase{"platform/headless", "platform/sdl/tone.h",
                                                       "runs across"},
                                           IncludeCase{"platform", "platform/headless/headless_platform.h",
                                                       "runs up"},
                                           IncludeCase{"lesson", "platform/headless/headless_platform.h",
                                                       "runs up"},
                                           IncludeCase{"platform/headless", "lesson/key_script.h", ""},
                                           IncludeCase{"console", "platform/sdl/environment.h", "runs up"},
                                           IncludeCase{"app", "platform/web/web_platform.h", "runs up"},
                                           IncludeCase{"attic", "pc/cp437.h", "the folder attic has no floor"},
                                           IncludeCase{"state", "attic/old.h", "the folder attic has no floor"}));

TEST(IncludeFloors, EveryIncludeOfTheProgramRunsDown) {
    const std::filesystem::path src = std::filesystem::path(MORVIK_SOURCE_DIR) / "src";
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int headersRead = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const std::string folder = entry.path().parent_path().lexically_relative(src).generic_string();
        if (folder.starts_with("frontends")) continue;
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            ++headersRead;
            const std::string verdict = wrongInclude(folder, match[1]);
            EXPECT_EQ(verdict, "") << entry.path().lexically_relative(src).generic_string() << ":" << number
                                   << " includes " << match[1];
        }
    }
    EXPECT_GT(headersRead, 100) << "the sources were not found under " << src;
}

}  // namespace
}  // namespace morvik
