// The user's home folder as each system names it.
#include "keep/user_folders.h"

#include <filesystem>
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

TEST(UserFolders, HomeFolderIsTheSystemsVariableWhenItNamesAFullPath) {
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

}  // namespace
}  // namespace morvik
