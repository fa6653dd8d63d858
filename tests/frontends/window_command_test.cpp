// MORVIK_E as a shell runs it with the files of a lesson, before any window
// opens (the runs have no display): which files it refuses, and that it
// never touches a file it was not asked to make.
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

namespace fs = std::filesystem;

struct WindowRun {
    int status = -1;
    std::vector<std::string> stderrLines;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(MORVIK_TEST_OUTPUT_DIR) / "window-command" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(lesson()) << lessonText;
    }

    // MORVIK_E with these arguments (shell words) and no display to open.
    WindowRun run(const std::string& arguments) const {
        const fs::path err = folder_ / "stderr";
        const std::string command = "cd '" + folder_.string() +
                                    "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 '" +
                                    MORVIK_WINDOW_TOOL "' " + arguments + " >/dev/null 2>'" + err.string() + "'";
        const int waitStatus = std::system(command.c_str());
        WindowRun result;
        result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
        std::istringstream lines(readAll(err));
        for (std::string line; std::getline(lines, line);) result.stderrLines.push_back(line);
        return result;
    }

    fs::path lesson() const { return folder_ / "lesson.keys"; }

    static constexpr const char* lessonText = "{time-of-day 36125.5}50{Enter}{balls 3}{Esc}";
    fs::path folder_;
};

// Refused in one line with status 2, and the lesson file left as it was.
TEST_F(WindowCommand, RefusesLessonFilesItWouldHarmOrCannotRead) {
    fs::create_directory(folder_ / "some-folder");
    fs::create_symlink("nowhere.keys", folder_ / "dangling.keys");
    ASSERT_EQ(::mkfifo((folder_ / "pipe.keys").c_str(), 0644), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"--record lesson.keys", "--record lesson.keys exists"},
        {"--record dangling.keys", "--record dangling.keys exists"},
        {"--replay lesson.keys --record lesson.keys", "is the file that --replay plays"},
        {"--record ./lesson.keys --replay lesson.keys", "is the file that --replay plays"},
        {"--replay some-folder", "cannot read some-folder: Is a directory"},
        {"--replay /dev/zero", "cannot read /dev/zero: a device or a pipe"},
        {"--replay pipe.keys", "cannot read pipe.keys: a device or a pipe"},
        {"--replay missing.keys", "cannot read missing.keys: No such file or directory"},
    };
    for (const auto& [arguments, why] : cases) {
        const WindowRun result = run(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        ASSERT_EQ(result.stderrLines.size(), 1u) << arguments;
        EXPECT_NE(result.stderrLines[0].find(why), std::string::npos) << result.stderrLines[0];
        EXPECT_EQ(readAll(lesson()), lessonText) << arguments;
    }
}

// The recording's file appears only once the recording has begun, which a
// window that never opens does not.
TEST_F(WindowCommand, ARecordingThatNeverBeganLeavesNoFile) {
    const WindowRun result = run("--record new.keys");
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.stderrLines.size(), 1u);
    EXPECT_NE(result.stderrLines[0].find("no display found"), std::string::npos) << result.stderrLines[0];
    EXPECT_FALSE(fs::exists(folder_ / "new.keys"));
}

}  // namespace
}  // namespace morvik
