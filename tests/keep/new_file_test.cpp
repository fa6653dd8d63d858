// Files written byte for byte, on every system: nothing turns "\n" into
// "\r\n" or stops at a byte 26.
#include "keep/new_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace morvik {
namespace {

namespace fs = std::filesystem;

const std::string awkwardBytes("a\nb\r\nc\0d\x1a" "e\n", 11);

std::string fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Line ends, a zero byte and a byte that ends a file in text mode on
// Windows (26) all come back as they were written.
TEST(NewFile, ANewFileHoldsTheBytesUnchangedAndIsNeverOverwritten) {
    const fs::path folder = fs::path(MORVIK_TEST_OUTPUT_DIR) / "new-file";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string& bytes = awkwardBytes;
    const fs::path path = folder / "bytes.bin";
    ASSERT_EQ(writeNewFile(path, bytes.data(), bytes.size()), 0);
    EXPECT_EQ(fileBytes(path), bytes);

    EXPECT_EQ(writeNewFile(path, "other", 5), EEXIST);
    EXPECT_EQ(fileBytes(path), bytes);

    EXPECT_EQ(writeNewFile(folder / "missing" / "x.bin", "x", 1), ENOENT);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(NewFile, PiecesAndAnOverwriteKeepTheirBytes) {
    const fs::path folder = fs::path(MORVIK_TEST_OUTPUT_DIR) / "new-file-pieces";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "pieces.bin";
    {
        NewFile file(path);
        ASSERT_EQ(file.append(awkwardBytes), 0);
        ASSERT_EQ(file.append("\n\n"), 0);
    }
    EXPECT_EQ(fileBytes(path), awkwardBytes + "\n\n");
    ASSERT_EQ(overwriteFile(path, "x\ny\n", 4), 0);
    EXPECT_EQ(fileBytes(path), "x\ny\n");
    // A second NewFile never takes over a file that is there.
    NewFile again(path);
    EXPECT_EQ(again.append("z"), EEXIST);
    EXPECT_EQ(fileBytes(path), "x\ny\n");
}

// A file written over is replaced whole, by its name or through a link: the
// link stays a link, the file keeps its permissions, and no file is left
// beside it. (Windows has neither links nor these permissions here.)
TEST(NewFile, AnOverwriteReplacesTheFileWholeAndKeepsALinkALink) {
    const fs::path folder = fs::path(MORVIK_TEST_OUTPUT_DIR) / "new-file-replaced";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "target.bin";
    std::ofstream(target) << "the old bytes";
#ifndef _WIN32
    const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, permissions);
    const fs::path link = folder / "link.bin";
    fs::create_symlink("target.bin", link);
    ASSERT_EQ(overwriteFile(link, awkwardBytes.data(), awkwardBytes.size()), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fileBytes(target), awkwardBytes);
    EXPECT_EQ(fs::status(target).permissions(), permissions);
    const long filesThere = 2;
#else
    const long filesThere = 1;
#endif
    ASSERT_EQ(overwriteFile(target, "new", 3), 0);
    EXPECT_EQ(fileBytes(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), filesThere);

    EXPECT_EQ(overwriteFile(folder / "missing.bin", "x", 1), ENOENT);
    EXPECT_FALSE(fs::exists(folder / "missing.bin"));
}

}  // namespace
}  // namespace morvik
