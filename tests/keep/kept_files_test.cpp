/*
 * Checks how a moment is kept: the compressed picture, the table of counts, the dated name, the
 * folder chosen and the pair of files written there. zlib and libpng read the encoders' output
 * back, so the encoders are not judged by their own code. The tables and messages are compared as
 * text, since people and spreadsheets read them. The folder tests share a fixture that empties a
 * folder named after the running test and offers an environment holding HOME alone.
 */
#include "keep/kept_files.h"

#include <png.h>
#include <zlib.h>
#ifndef _WIN32
#include <sys/stat.h>  // mkfifo
#endif

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "picture/picture_scaler.h"
#include "keep/png_encoder.h"
#include "keep/keep_folder.h"
#include "support/test_system.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

// The standard fixes what mt19937 yields for a seed, so a failing case repeats on every system.
// Bytes run from 0 to distinct - 1, which for 3 means 0, 1 and 2; distinct must lie between 1 and
// 256.
std::vector<std::uint8_t> randomBytes(std::size_t count, int distinct, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random() % distinct);
    return bytes;
}

std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& stream, std::size_t size) {
    // One byte more than expected: a stream that is too long then gives a longer result or an
    // error from zlib, instead of being cut to the right length. It also keeps the buffer from
    // being empty when size is 0.
    std::vector<std::uint8_t> out(size + 1);
    uLongf outSize = out.size();
    EXPECT_EQ(uncompress(out.data(), &outSize, stream.data(), stream.size()), Z_OK);
    out.resize(outSize);
    return out;
}

// zlib itself reads what the encoder writes, whatever the data is like.
TEST(ZlibCompress, ZlibReadsBackEveryKindOfData) {
    // The first three are shorter than deflate's shortest match of 3 bytes. The cases of 70000
    // bytes are also longer than the 65535 that one stored block can hold.
    std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'a'},
        {'a', 'b'},
        std::vector<std::uint8_t>(100000, 0),   // runs far longer than one match
        randomBytes(70000, 256, 1),              // nothing to match
        randomBytes(70000, 3, 2),                // short matches everywhere
    };
    // Rows repeated at a distance of almost the whole window.
    std::vector<std::uint8_t> rows = randomBytes(32760, 256, 3);
    rows.insert(rows.end(), rows.begin(), rows.end());
    cases.push_back(rows);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Names the case in failures reported from inside inflated() as well.
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(inflated(zlibCompress(cases[i]), cases[i].size()), cases[i]);
    }
}

struct DecodedPng {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> rgb;
};

DecodedPng decodePng(const std::vector<std::uint8_t>& png) {
    png_image image{};
    // libpng refuses an image whose version is not set before the first call.
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
    image.format = PNG_FORMAT_RGB;
    // Has to follow both the header, which gives width and height, and the format, which makes
    // PNG_IMAGE_SIZE count 3 bytes a pixel.
    DecodedPng decoded{int(image.width), int(image.height),
                       std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) << image.message;
    return decoded;
}

TEST(EncodePng, LibpngReadsTheSamePixels) {
    // Sides that differ and rows of 37 * 3 = 111 bytes, no multiple of 4, bring out swapped sides
    // or padded rows.
    const auto rgb = randomBytes(37 * 5 * 3, 256, 5);
    const DecodedPng decoded = decodePng(encodePng(37, 5, rgb));
    EXPECT_EQ(decoded.widthPx, 37);
    EXPECT_EQ(decoded.heightPx, 5);
    EXPECT_EQ(decoded.rgb, rgb);
}

// Neighbouring pixels mostly differ, so a scaled picture that is off by one pixel cannot pass by
// luck as it could with large even areas.
Screen randomScreen(unsigned seed) {
    std::mt19937 random(seed);
    Screen screen;
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x) screen.set(x, y, static_cast<std::uint8_t>(random() % 16));
    return screen;
}

// The picture a person opens: 4:3, and every screen pixel can be read back
// from picture pixels that carry its colour alone.
TEST(KeptPicturePng, HoldsEveryScreenPixelAtFourByThree) {
    const Screen screen = randomScreen(6);
    const DecodedPng decoded = decodePng(keptPicturePng(screen));
    ASSERT_EQ(decoded.widthPx, 1280);
    ASSERT_EQ(decoded.heightPx, 960);
    // Shows that encoding loses nothing; what follows is then a test of the scaling alone.
    EXPECT_EQ(decoded.rgb, keptPictureRgb(screen));

    // The width doubles exactly, 640 to 1280, so no column may be blended. The height grows from
    // 350 to 960, about 2.74 times, so some picture rows mix two screen lines.
    const auto columns = axisTaps(screenWidthPx, 2, keptPictureWidthPx);
    const auto rows = axisTaps(screenHeightPx, 2, keptPictureHeightPx);
    std::vector<bool> rowSeen(screenHeightPx, false);
    for (int py = 0; py < keptPictureHeightPx; ++py) {
        // A blended row has colours of two lines and matches neither, so it is passed over.
        // rowSeen makes sure that this hides no line.
        if (rows[py].secondWeight != 0) continue;
        rowSeen[rows[py].firstPx] = true;
        for (int px = 0; px < keptPictureWidthPx; ++px) {
            ASSERT_EQ(columns[px].secondWeight, 0) << "column " << px << " is blended";
            const int x = columns[px].firstPx;
            const int y = rows[py].firstPx;
            const std::uint8_t* pixel = &decoded.rgb[3 * (std::size_t(py) * keptPictureWidthPx + px)];
            const std::uint32_t colour = (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
            ASSERT_EQ(colour, standardPalette[screen.at(x, y)]) << "picture " << px << ", " << py;
        }
    }
    // Each of the 350 lines needs at least one picture row of its own, or its colours could not be
    // read back.
    for (int y = 0; y < screenHeightPx; ++y) EXPECT_TRUE(rowSeen[y]) << "screen line " << y;
}

TEST(CountsCsv, OneRowPerNumberOfLeftPassesEachEndingInCrLf) {
    KeptCounts counts;
    counts.pLeft = 0.5f;
    counts.ballsLanded = 4;
    // The bins count right passes but the table's rows count left ones, a = 10 - bin: the 3 balls
    // of bin 10 appear in row 0 and the single ball of bin 0 in row 10. The shares below are
    // indexed by a already and are not turned round.
    counts.binCounts = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};  // by right passes
    counts.simulatedShare = {0.75f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.25f};
    counts.theoreticalShare[0] = 0.0009765625f;
    counts.theoreticalShare[5] = 0.24609375f;
    // Small enough that ordinary float output would use an exponent, where the table must show
    // 0.0000059049. It is not the value for p = 0.5, which would be 1/1024, so the column has to
    // be copied from this field and not worked out from pLeft.
    counts.theoreticalShare[10] = 5.9049e-6f;
    // The balls' figures: the mean is (10 + 3 * 0) / 4 = 2.5, and the deviation is sqrt((7.5 * 7.5
    // + 3 * 2.5 * 2.5) / 3) = sqrt(25) = 5. No ball lies within 2 sd of 5, as a is 0 or 10 for all
    // of them.
    EXPECT_EQ(countsCsv(counts),
              "p,0.5,balls,4,falling,0\r\n"
              "a,count,simulated share,theoretical share\r\n"
              "0,3,0.75,0.0009765625\r\n"
              "1,0,0,0\r\n2,0,0,0\r\n3,0,0,0\r\n4,0,0,0\r\n"
              "5,0,0,0.24609375\r\n"
              "6,0,0,0\r\n7,0,0,0\r\n8,0,0,0\r\n9,0,0,0\r\n"
              "10,1,0.25,0.0000059049\r\n"
              // By hand: a = 10 once and a = 0 three times; the law's 10p = 5
              // and sqrt(2.5); 672 and 1002 of the 1024 ways lie within 1 and 2 of it.
              "\r\nfigure,balls,binomial law\r\n"
              "mean of a,2.5,5\r\n"
              "standard deviation of a (N - 1),5,1.5811388\r\n"
              "share within 1 sd of 10p,0,0.65625\r\n"
              "share within 2 sd of 10p,0,0.9785156\r\n");
    // The ball still falling changes its own flag only; the 4 landed balls stay 4.
    counts.ballFalling = true;
    EXPECT_TRUE(countsCsv(counts).starts_with("p,0.5,balls,4,falling,1\r\n"));
}

// A German (French, Spanish) spreadsheet splits at semicolons and reads a
// decimal comma; a mark in front tells it the letters are UTF-8.
TEST(CountsCsv, InTheFormatOfALanguageWithADecimalComma) {
    KeptCounts counts;
    counts.pLeft = 0.3f;
    counts.ballsLanded = 4;
    counts.ballFalling = true;
    counts.binCounts[10] = 4;
    counts.simulatedShare[0] = 1;
    counts.theoreticalShare[0] = 0.0282475249f;
    // A share that is not a number must become an empty cell, not a word in a column of numbers.
    counts.simulatedShare[1] = std::numeric_limits<float>::quiet_NaN();
    const CountsFileFormat german{.separator = ';', .decimalMark = ',', .balls = "Kugeln",
                                  .falling = "fallend",
                                  .heads = {"a", "Anzahl", "Anteil am Brett", "Wahrscheinlichkeit"},
                                  .byteOrderMark = true};
    const std::string csv = countsCsv(counts, german);
    // rfind from position 0 matches at the very start or nowhere, so nothing may come before the
    // byte order mark. 0,3 is in quotes because of its comma.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBFp;\"0,3\";Kugeln;4;fallend;1\r\n", 0), 0u) << csv;
    // The text sought stops before the closing quote, leaving open how many more digits the float
    // gets.
    EXPECT_NE(csv.find("\r\na;Anzahl;Anteil am Brett;Wahrscheinlichkeit\r\n0;4;1;\"0,0282475"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\r\n1;0;;0\r\n"), std::string::npos) << csv;
    EXPECT_EQ(csv.find('.'), std::string::npos) << csv;
    // The heads and the table, then the statistics' heads and their four rows.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), ';'), 5 + 3 * 12 + 2 * 5) << csv;
    // Every comma stands inside quotes: an importer that splits at commas
    // too keeps each decimal whole.
    bool quoted = false;
    // Each quote switches between inside and outside, which is enough here because no cell
    // contains a quote.
    for (const char c : csv) {
        if (c == '"') quoted = !quoted;
        if (c == ',') EXPECT_TRUE(quoted) << csv;
    }
}

TEST(CountsCsv, SharesOfNoBallAreLeftEmpty) {
    KeptCounts counts;
    // With no ball landed a share would be 0 / 0. The count next to it is still written as 0.
    counts.simulatedShare.fill(std::numeric_limits<float>::quiet_NaN());
    const std::string csv = countsCsv(counts);
    EXPECT_NE(csv.find("\r\n0,0,,0\r\n"), std::string::npos) << csv;
}

TEST(KeptBaseName, DateAndTimeOfDay) {
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so month 11 has to come out as 12. The
    // single digits of 09:05:07 must keep their zeros, so that names sort by time.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 23;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 7;
    EXPECT_EQ(keptBaseName(time), "morvik-2026-12-23-090507");
}

TEST(PicturesFolderIn, TakesOnlyTheFileFormOfTheSetting) {
    // This folder need not exist: the function gets the text and the home path, and the result is
    // compared as a path only.
    const fs::path home = "/home/anna";
    // Blanks around the name and the equals sign are allowed, a backslash protects a quote, and
    // the last of several settings wins. $HOME counts only before a slash or the closing quote,
    // and the name must match in full, so $HOMEWORK and XDG_PICTURES_DIRS are turned down.
    const std::pair<const char*, std::optional<fs::path>> cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR = \"$HOME/My Pictures\"\n",
         home / "My Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/class pictures\"", fs::path("/srv/class pictures")},
        {"XDG_PICTURES_DIR=\"$HOME\"", home},
        {"XDG_PICTURES_DIR=\"$HOME/a\\\"b\"", home / "a\"b"},
        {"XDG_PICTURES_DIR=\"$HOME/one\"\nXDG_PICTURES_DIR=\"$HOME/two\"", home / "two"},
        // Nothing else is expanded or run: these are not the file's form.
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"${HOME}/x\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"~/Pictures\"", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
        {"XDG_PICTURES_DIRS=\"$HOME/Pictures\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(picturesFolderIn(text, home), expected) << text;
}

class KeepFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(MORVIK_TEST_OUTPUT_DIR) /
                ("keep-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files of an earlier run would shift the numbers given to names already taken, such as
        // morvik-x-2. The .config folder is made here because an ofstream creates no folders.
        fs::remove_all(root_);
        fs::create_directories(root_ / "home" / ".config");
    }
    fs::path home() const { return root_ / "home"; }
    // The function returned holds this and hands out a pointer into homeText_, so it must not
    // outlive the fixture. Every name except HOME counts as unset.
    Environment environment() const {
        return [this](const char* name) -> const char* {
            if (std::string(name) == "HOME") return homeText_.c_str();
            return nullptr;
        };
    }
    // Replaces what was there before. Opening follows a link and can wait on a pipe, so a test
    // removes those before it writes settings again.
    void writeUserDirs(const std::string& text) const {
        std::ofstream(home() / ".config" / "user-dirs.dirs") << text;
    }

    fs::path root_;
    // The same path as home(), kept as a member because the environment returns its c_str(); a
    // temporary string would be gone by the time it is read.
    std::string homeText_ = (fs::path(MORVIK_TEST_OUTPUT_DIR) /
                             ("keep-" + std::string(::testing::UnitTest::GetInstance()
                                                            ->current_test_info()->name())) / "home")
                                .string();
};

#ifdef _WIN32
// Windows names the pictures folder itself; a desktop's file of the other
// systems plays no part there.
TEST_F(KeepFolderTest, PicturesFolderIsTheOneWindowsNames) {
    writeUserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    fs::create_directory(home() / "Bilder");
    // Asked for directly, so the test holds wherever this user's pictures folder is. The folder
    // and setting prepared above must have no effect.
    const auto known = systemPicturesFolder();
    ASSERT_TRUE(known.has_value());
    EXPECT_TRUE(fs::is_directory(*known)) << *known;
    EXPECT_EQ(picturesFolder(environment()), *known);
}
#else
TEST_F(KeepFolderTest, PicturesFolderWhenItExistsElseHome) {
    // No settings file exists yet, and that alone must lead to the home folder.
    EXPECT_EQ(picturesFolder(environment()), home());
    writeUserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(picturesFolder(environment()), home());  // not made yet
    fs::create_directory(home() / "Bilder");
    EXPECT_EQ(picturesFolder(environment()), home() / "Bilder");
}

// Settings that are no plain file, or far longer than settings are, are not
// read (a pipe there would hold F12 up for good), nor more than their
// first 64 KB.
TEST_F(KeepFolderTest, ReadsOnlyThePlainSettingsFileAndItsFirst64KB) {
    fs::create_directory(home() / "Bilder");
    const fs::path settings = home() / ".config" / "user-dirs.dirs";
    const std::string line = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";

    // 60001 bytes come before the setting, which thus ends within the first 65536. With 70001 it
    // begins past them and is not seen. Bilder exists throughout, so home as the answer means that
    // the setting was not read.
    writeUserDirs(std::string(60000, '#') + "\n" + line);
    EXPECT_EQ(picturesFolder(environment()), home() / "Bilder");
    writeUserDirs(std::string(70000, '#') + "\n" + line);
    EXPECT_EQ(picturesFolder(environment()), home());

    // mkfifo and create_symlink both fail on a name in use, so the old file goes first each time.
    fs::remove(settings);
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    EXPECT_EQ(picturesFolder(environment()), home());
    fs::remove(settings);
    // What counts is where a link leads: this one ends at a device and is refused, the last one
    // ends at a plain file and is read.
    fs::create_symlink("/dev/zero", settings);
    EXPECT_EQ(picturesFolder(environment()), home());
    fs::remove(settings);
    std::ofstream(home() / "real-settings") << line;
    fs::create_symlink(home() / "real-settings", settings);
    EXPECT_EQ(picturesFolder(environment()), home() / "Bilder");
}
#endif

// Binary mode keeps line ends and picture bytes as they are on disk. A file that is missing reads
// as an empty text.
std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(KeepFolderTest, WritesBothFilesAndNeverOverwrites) {
    const std::vector<std::uint8_t> png = {1, 2, 3};
    const KeptMoment first = writeKeptFiles(home(), "morvik-x", png, "one\n");
    EXPECT_TRUE(first.saved);
    EXPECT_EQ(first.message, "saved morvik-x.png and .csv in " + home().string());
    // The number goes to both names, even though one taken name would be enough to need it, so a
    // picture and its counts always match.
    const KeptMoment second = writeKeptFiles(home(), "morvik-x", png, "two\n");
    EXPECT_TRUE(second.saved);
    EXPECT_EQ(second.message, "saved morvik-x-2.png and .csv in " + home().string());
    EXPECT_EQ(fileText(home() / "morvik-x.csv"), "one\n");
    EXPECT_EQ(fileText(home() / "morvik-x-2.csv"), "two\n");
    EXPECT_EQ(fileText(home() / "morvik-x-2.png"), "\x01\x02\x03");
}

TEST_F(KeepFolderTest, TheMessageIsInTheWordsGiven) {
    // The words surround the name and the folder and bring their own spaces. The reason after the
    // colon is the system's and stays in its language.
    const KeepWords german{.saved = "gespeichert: ", .savedIn = ".png und .csv in ",
                               .nothingSavedIn = "nichts gespeichert in "};
    EXPECT_EQ(writeKeptFiles(home(), "morvik-x", {1}, "x", german).message,
              "gespeichert: morvik-x.png und .csv in " + home().string());
    EXPECT_EQ(writeKeptFiles(home() / "gone", "morvik-x", {1}, "x", german).message,
              "nichts gespeichert in " + (home() / "gone").string() + ": No such file or directory");
}

#ifndef _WIN32
// A folder whose name is no UTF-8 (Latin-1 bytes): the files are saved, and
// the message shows replacement characters for those bytes, dropping none.
// (Windows names files in UTF-16, which has no such bytes.)
TEST_F(KeepFolderTest, AFolderNamedInAnotherEncodingIsShownWithReplacements) {
    // 0xE9 would open a UTF-8 sequence of three bytes, but t cannot continue it. Each such byte
    // becomes one U+FFFD, the bytes EF BF BD, and the t between them survives.
    const fs::path folder = home() / "\xE9t\xE9";
    fs::create_directory(folder);
    const KeptMoment saved = writeKeptFiles(folder, "morvik-x", {1}, "x");
    EXPECT_TRUE(saved.saved);
    EXPECT_TRUE(fs::exists(folder / "morvik-x.csv"));
    EXPECT_EQ(saved.message, "saved morvik-x.png and .csv in " + home().string() + "/\xEF\xBF\xBDt\xEF\xBF\xBD");
}
#endif

TEST_F(KeepFolderTest, AFolderThatTakesNothingIsAMessage) {
    // The folder is not created on the way: a wrong path is reported, not made real.
    const fs::path missing = home() / "gone";
    const KeptMoment missingFolder = writeKeptFiles(missing, "morvik-x", {1}, "x");
    EXPECT_FALSE(missingFolder.saved);
    EXPECT_EQ(missingFolder.message, "nothing saved in " + missing.string() + ": No such file or directory");

    // A file in the folder's place, on every system.
    const fs::path file = home() / "a-file";
    std::ofstream(file) << "not a folder";
    EXPECT_EQ(writeKeptFiles(file, "morvik-x", {1}, "x").message,
              "nothing saved in " + file.string() + ": " + std::strerror(ENOTDIR));

    // A name taken by a folder where the counts go: the picture is taken back.
    fs::create_directory(home() / "morvik-y.csv");
    fs::create_directory(home() / "morvik-y-2.csv");
    // The counts cannot go to morvik-y.csv or morvik-y-2.csv, so the third name is used for both
    // files. No picture may remain under the first two, where it would have no counts.
    const KeptMoment taken = writeKeptFiles(home(), "morvik-y", {1}, "x");
    EXPECT_TRUE(taken.saved);
    EXPECT_FALSE(fs::exists(home() / "morvik-y.png"));
    EXPECT_FALSE(fs::exists(home() / "morvik-y-2.png"));
    EXPECT_TRUE(fs::exists(home() / "morvik-y-3.png"));

    // Root, for one, can write into a folder whatever its mode, so this part runs only where
    // permissions have an effect.
    if (testing::folderPermissionsBind()) {
        fs::create_directory(home() / "locked");
        // The folder can be listed and entered, but no file can be created in it.
        fs::permissions(home() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        const KeptMoment locked = writeKeptFiles(home() / "locked", "morvik-x", {1}, "x");
        EXPECT_FALSE(locked.saved);
        EXPECT_NE(locked.message.find("Permission denied"), std::string::npos) << locked.message;
        // Leaves an ordinary folder for the next run's remove_all.
        fs::permissions(home() / "locked", fs::perms::owner_all);
    }
}

// A disk that fills up while the picture is written, as a limit on the size
// of the files this process may write: the part written is taken back.
TEST_F(KeepFolderTest, AFileThatCannotBeWrittenInFullIsTakenBack) {
    // Declared outside the block, so the checks run once fullDisk is gone and its limit no longer
    // affects what the test itself writes.
    KeptMoment saved;
    {
        const testing::FileSizeLimit fullDisk(4096);
        if (!fullDisk.active()) GTEST_SKIP() << "no limit on the size of a file on this system";
        // 20000 bytes cannot fit under a limit of 4096, while the one byte of counts would. They
        // need not be a real PNG, since the bytes are written as given.
        saved = writeKeptFiles(home(), "morvik-x", std::vector<std::uint8_t>(20000, 7), "x");
    }
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.message, "nothing saved in " + home().string() + ": File too large");
    EXPECT_FALSE(fs::exists(home() / "morvik-x.png"));
    // The counts would have fitted, yet without the picture they must not be left alone.
    EXPECT_FALSE(fs::exists(home() / "morvik-x.csv"));
}

}  // namespace
}  // namespace morvik
