// The files written from the languages' data files (tools/make_language_files):
// each menu entry names its build in every language, the first language's
// words name the language of every other build, a language another one does
// not name yet is named by its own name, and a data file without an entry
// stops the build.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "state/language_list.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines "KEY=VALUE" of a menu entry.
std::map<std::string, std::string> entryLines(const std::string& text) {
    std::map<std::string, std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (const auto at = line.find('='); at != std::string::npos) lines[line.substr(0, at)] = line.substr(at + 1);
    return lines;
}

class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(MORVIK_TEST_OUTPUT_DIR) / "language-files" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        for (const auto& file : fs::directory_iterator(fs::path(MORVIK_SOURCE_DIR) / "data/languages"))
            fs::copy(file.path(), folder_ / "data" / file.path().filename());
    }

    // Runs the tool on the copied data files; the status it ended with.
    int run(const std::string& arguments, const std::string& output) {
        const std::string command = std::string(MORVIK_LANGUAGE_FILES_TOOL) + " " + arguments + " " +
                                    (folder_ / output).string() + " 2>" + (folder_ / "stderr").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string desktopEntry(const LanguageListed& build) {
        const std::string file = std::string(build.program) + ".desktop";
        EXPECT_EQ(run("desktop " + (folder_ / "data").string() + " " + std::string(build.program), file), 0)
            << readAll(folder_ / "stderr");
        return readAll(folder_ / file);
    }

    // Takes the line of `code` out of the data file of `language`'s entry `entry`.
    void forget(std::string_view language, const std::string& entry, std::string_view code) {
        const fs::path path = folder_ / "data" / (std::string(language) + ".txt");
        std::string text = readAll(path);
        const std::size_t at = text.find("@@ " + entry + "\n");
        ASSERT_NE(at, std::string::npos);
        const std::size_t line = text.find("\n" + std::string(code) + " ", at);
        ASSERT_NE(line, std::string::npos);
        text.erase(line, text.find('\n', line + 1) - line);
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder_;
};

TEST_F(LanguageFiles, EveryBuildsEntryNamesItInEveryLanguage) {
    const LanguageListed& first = languageList.front();
    for (const LanguageListed& build : languageList) {
        SCOPED_TRACE(build.program);
        const auto lines = entryLines(desktopEntry(build));
        EXPECT_EQ(lines.at("Exec"), build.program);
        for (const LanguageListed& language : languageList) {
            const std::string suffix = language.code == first.code ? "" : "[" + std::string(language.code) + "]";
            for (const char* key : {"Name", "GenericName", "Comment", "Keywords"})
                EXPECT_TRUE(lines.contains(key + suffix)) << key << suffix;
        }
        // The first language's comment says the language of a build in another.
        const bool saysLanguage = lines.at("Comment").find(", in ") != std::string::npos;
        EXPECT_EQ(saysLanguage, build.code != first.code) << lines.at("Comment");
    }
}

TEST_F(LanguageFiles, ALanguageNotNamedByAnotherIsNamedByItsOwnName) {
    const LanguageListed& french = languageList[static_cast<std::size_t>(Language::French)];
    forget("de", "language-names", french.code);
    forget("de", "language-keywords", french.code);
    const auto lines = entryLines(desktopEntry(french));
    EXPECT_EQ(lines.at("Name[de]"), "MORVIK (français)");
    EXPECT_TRUE(lines.at("Keywords[de]").ends_with(";français;")) << lines.at("Keywords[de]");
    EXPECT_EQ(lines.at("Name[es]"), "MORVIK (francés)");
}

TEST_F(LanguageFiles, ADataFileWithoutAnEntryStopsTheBuild) {
    const fs::path path = folder_ / "data/es.txt";
    std::string text = readAll(path);
    text.replace(text.find("@@ readme-pointer\n"), 18, "@@ readme-pointers\n");
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(run("readme " + (folder_ / "data").string(), "README.txt"), 1);
    const std::string error = readAll(folder_ / "stderr");
    EXPECT_NE(error.find("es.txt has no entry readme-pointer"), std::string::npos) << error;
}

}  // namespace
}  // namespace morvik
