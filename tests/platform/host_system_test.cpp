// The system's part: the home folder, and new files written byte for byte.
#include "platform/host_system.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace morvik {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* homeVariable = "USERPROFILE";
#else
constexpr const char* homeVariable = "HOME";
#endif

Environment only(const char* name, const char* value) {
    return [=](const char* asked) -> const char* { return std::string(asked) == name ? value : nullptr; };
}

TEST(HostSystem, HomeFolderIsTheSystemsVariableWhenItNamesAFullPath) {
    const fs::path folder = fs::absolute(MORVIK_TEST_OUTPUT_DIR) / "home of its own";
    const std::string text = folder.string();
    EXPECT_EQ(homeFolder(only(homeVariable, text.c_str())), folder);
    // Not set, or not a full path: the account's own folder, which is one.
    for (const Environment& environment : {only(homeVariable, "relative/home"), only("OTHER", "x")}) {
        const fs::path home = homeFolder(environment);
        EXPECT_TRUE(home.is_absolute()) << home;
        EXPECT_NE(home, fs::path("relative/home"));
    }
}

std::string fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Line ends, a zero byte and a byte that ends a file in text mode on
// Windows (26) all come back as they were written.
TEST(HostSystem, ANewFileHoldsTheBytesUnchangedAndIsNeverOverwritten) {
    const fs::path folder = fs::path(MORVIK_TEST_OUTPUT_DIR) / "host-system";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string bytes("a\nb\r\nc\0d\x1a" "e\n", 11);
    const fs::path path = folder / "bytes.bin";
    ASSERT_EQ(writeNewFile(path, bytes.data(), bytes.size()), 0);
    EXPECT_EQ(fileBytes(path), bytes);

    EXPECT_EQ(writeNewFile(path, "other", 5), EEXIST);
    EXPECT_EQ(fileBytes(path), bytes);

    EXPECT_EQ(writeNewFile(folder / "missing" / "x.bin", "x", 1), ENOENT);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
}  // namespace morvik
