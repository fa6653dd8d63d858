// What the runner writes: the picture file and the JSON report.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>

#include <csignal>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "frontends/runner/png_file.h"
#include "frontends/runner/result_json.h"

namespace morvik {
namespace {

// --- The picture file ---------------------------------------------------------

std::filesystem::path outputPath(const std::string& name) {
    // The folder may exist already; then this does nothing, so the tests can run in any order.
    std::filesystem::create_directories(MORVIK_TEST_OUTPUT_DIR);
    return std::filesystem::path(MORVIK_TEST_OUTPUT_DIR) / name;
}

// Each row holds all 16 colours in bands 40 pixels wide and starts one colour after the row above:
// (639, 0) gets 639 / 40 = 15, (80, 15) gets (2 + 15) % 16 = 1. A lost or doubled row therefore
// shows.
Screen allColours() {
    Screen screen;
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x) screen.set(x, y, static_cast<std::uint8_t>((x / 40 + y) % 16));
    return screen;
}

// The file's pixels as 0xRRGGBB, read by the PNG library itself.
struct RgbPicture {
    unsigned width = 0, height = 0;
    std::vector<png_byte> rgb;
    std::uint32_t at(int x, int y) const {
        // Rows lie end to end without padding: (639, 349) at width 640 starts at (349 * 640 + 639)
        // * 3 = 671997, the last pixel of 672000 bytes. The range is not checked, so tests assert
        // the size first.
        const png_byte* p = &rgb[(y * width + x) * 3];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

RgbPicture readRgb(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RgbPicture picture;
    // ADD_FAILURE does not end the test. The empty picture returned here has size 0, at which the
    // caller's ASSERT stops.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << image.message;
        return picture;
    }
    // Set between the two calls: the first fills in the file's own format, and PNG_IMAGE_SIZE
    // below counts bytes by the format asked for.
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) ADD_FAILURE() << image.message;
    return picture;
}

TEST(HeadlessPng, HoldsThePaletteColoursAsRgb) {
    const std::string path = outputPath("palette.png");
    Screen screen;
    // Colours 12 and 9 differ in red and blue and stand in opposite corners, so swapped channels
    // or a flipped picture would fail.
    screen.set(0, 0, 12);
    screen.set(639, 349, 9);
    screen.set(1, 0, 15);
    writePng(screen, path);

    const RgbPicture picture = readRgb(path);
    ASSERT_EQ(picture.width, 640u);
    ASSERT_EQ(picture.height, 350u);
    EXPECT_EQ(picture.at(0, 0), 0xFF5555u);
    EXPECT_EQ(picture.at(1, 0), 0xFFFFFFu);
    EXPECT_EQ(picture.at(639, 349), 0x5555FFu);
    EXPECT_EQ(picture.at(2, 0), 0x000000u);
}

TEST(HeadlessPng, EveryPixelHasItsColour) {
    const std::string path = outputPath("all-colours.png");
    const Screen screen = allColours();
    writePng(screen, path);
    const RgbPicture picture = readRgb(path);
    ASSERT_EQ(picture.rgb.size(), 640u * 350 * 3);
    for (int y = 0; y < screenHeightPx; ++y)
        for (int x = 0; x < screenWidthPx; ++x)
            ASSERT_EQ(picture.at(x, y), standardPalette[screen.at(x, y)]) << "at (" << x << ", " << y << ")";
}

TEST(HeadlessPng, ReportsAFileItCannotWrite) {
    EXPECT_THROW(writePng(Screen{}, outputPath("no-such-folder/x.png").string()), std::runtime_error);
}

TEST(HeadlessPng, RemovesAFileWrittenInPart) {
    const std::filesystem::path path = outputPath("cut-short.png");
    // A file left by an earlier run must not be mistaken for one this test left behind.
    std::filesystem::remove(path);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without privileges.
    rlimit small = before;
    small.rlim_cur = 1024;  // as a full disk would, the write stops after 1 KB
    // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
    // write fail with an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(writePng(allColours(), path.string()), std::runtime_error);
    // The limit goes back before the handler, so no write in between can meet the small limit with
    // the signal active.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// --- The JSON report ----------------------------------------------------------

bool contains(const std::string& text, const std::string& part) {
    // A part matches anywhere, so the expected texts carry the comma or bracket that follows:
    // "0.1," would not match 0.10000000149.
    return text.find(part) != std::string::npos;
}

TEST(HeadlessJson, ReportsStateValuesAndText) {
    HeadlessResult result;
    result.state = State::Paused;
    result.sim.rows = 10;
    result.sim.pLeft = 0.1f;
    result.sim.ballsDropped = 100000;
    result.sim.binCounts[1] = 16777216;
    result.sim.simulatedShare[0] = 1e-7f;
    result.sim.keyText = std::string{'\0', 59};
    result.sim.theoreticalShare[0] = std::numeric_limits<float>::quiet_NaN();
    result.sim.simulatedShare[10] = -std::numeric_limits<float>::infinity();
    result.text[0][0] = 132;  // ä
    result.text[0][1] = '"';
    result.text[24][79] = 'x';
    const std::string json = resultJson(result);

    EXPECT_TRUE(contains(json, "\"state\": \"Paused\"")) << json;
    EXPECT_TRUE(contains(json, "\"ended\": false"));
    EXPECT_TRUE(contains(json, "\"exitStatus\": null"));
    EXPECT_TRUE(contains(json, "\"pLeft\": 0.1,"));
    EXPECT_TRUE(contains(json, "\"ballsDropped\": 100000,"));
    EXPECT_TRUE(contains(json, "\"binCounts\": [0, 16777216, 0,"));
    EXPECT_TRUE(contains(json, "\"simulatedShare\": [0.0000001, 0,"));
    EXPECT_TRUE(contains(json, "\"keyText\": \"\\u0000;\""));
    EXPECT_TRUE(contains(json, "\"theoreticalShare\": [\"NaN\", 0,"));
    EXPECT_TRUE(contains(json, ", \"-Infinity\"]"));
    // The screen's byte 132 comes out as UTF-8. Cells never set read as spaces, 78 of them after
    // the two set here.
    EXPECT_TRUE(contains(json, "\"\u00e4\\\"" + std::string(78, ' ') + "\""));
    EXPECT_TRUE(contains(json, "\"" + std::string(79, ' ') + "x\"\n"));
    EXPECT_FALSE(contains(json, "frameMs"));
    EXPECT_TRUE(contains(json, "\"said\": [],"));
}

TEST(HeadlessJson, ListsWhatWasSaidInTurn) {
    HeadlessResult result;
    result.said = {"Entered: \"5\\0\"", "Häufigkeitsverteilung nach 3 Versuchen", "a\tb"};
    const std::string json = resultJson(result);
    EXPECT_TRUE(contains(json, "\"said\": [\"Entered: \\\"5\\\\0\\\"\", "
                               "\"Häufigkeitsverteilung nach 3 Versuchen\", \"a\\u0009b\"],\n"))
        << json;
}

TEST(HeadlessJson, ReportsTheEndAndTheFrameLengths) {
    HeadlessResult result;
    result.state = State::Ended;
    result.exitStatus = 0;
    result.realtime = true;
    // Out of order on purpose: sorted they are 99, 100, 100.5, 101, and the median of an even
    // count is (100 + 100.5) / 2 = 100.25.
    result.frameLengthsMs = {101, 99, 100.5, 100};
    const std::string json = resultJson(result);
    EXPECT_TRUE(contains(json, "\"ended\": true")) << json;
    EXPECT_TRUE(contains(json, "\"exitStatus\": 0,"));
    EXPECT_TRUE(contains(json, "\"frameMs\": {\"min\": 99, \"median\": 100.25, \"max\": 101}"));
}

}  // namespace
}  // namespace morvik
