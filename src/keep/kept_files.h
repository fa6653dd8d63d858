#pragma once
// "Keep this moment": the picture as shown and the table of counts as files,
// made from plain values so that a window and a page give the same bytes.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "pc/screen.h"

namespace morvik {

// What the counts file needs of the program's record: the balls that have
// landed, as the screen beside it shows them, and whether one more is on its
// way. Bins are indexed as the record keeps them, by right passes; the shares
// by left passes a.
struct KeptCounts {
    float pLeft = 0;
    float ballsLanded = 0;
    bool ballFalling = false;
    std::array<float, 11> binCounts{};
    std::array<float, 11> simulatedShare{};
    std::array<float, 11> theoreticalShare{};
};

// The saved picture has the 4:3 shape the screen had on its monitor: each
// pixel doubled across, and each line a little under three lines high, the
// scaler's sharp smoothing blending only where two lines meet.
inline constexpr int keptPictureWidthPx = 1280;
inline constexpr int keptPictureHeightPx = 960;

// The picture as 1280 x 960 RGB, three bytes a pixel.
std::vector<std::uint8_t> keptPictureRgb(const Screen& screen);
std::vector<std::uint8_t> keptPicturePng(const Screen& screen);

// How a language writes the counts file, so that its spreadsheets open it
// in columns: where a decimal comma is usual, fields are separated by semicolons.
struct CountsFileFormat {
    char separator = ',';
    char decimalMark = '.';
    std::string balls = "balls";
    std::string falling = "falling";
    std::array<std::string, 4> heads = {"a", "count", "simulated share", "theoretical share"};
    bool byteOrderMark = false;  // a spreadsheet then reads the accented letters as UTF-8
    // The statistics below the counts: their heads, and a name for each of
    // the mean, the standard deviation and the two shares within 1 and 2
    // standard deviations.
    std::array<std::string, 3> statisticsHeads = {"figure", "balls", "binomial law"};
    std::array<std::string, 4> statisticsNames = {"mean of a", "standard deviation of a (N - 1)",
                                                  "share within 1 sd of 10p", "share within 2 sd of 10p"};
};

// A number of the counts file: its shortest text with the decimal mark, in
// double quotes where that mark is a comma.
std::string countsField(const std::string& shortest, char decimalMark);

// p, the number of balls landed and of balls falling (0 or 1), then a row
// for each a = 0 ... 10: a, count, simulated share, theoretical share; after
// an empty line the statistics of the landed balls beside the law's
// (keep/run_statistics.h), a figure that cannot be worked out left empty.
// Numbers in their shortest exact form, quoted where they hold a decimal
// comma; a share that is not a number is left empty. Lines end in CR LF, as
// comma-separated files do on every system.
std::string countsCsv(const KeptCounts& counts, const CountsFileFormat& format = {});

// "morvik-2026-12-23-101500" for that local time.
std::string keptBaseName(const std::tm& localTime);

// The files of "keep this moment", the one entry point for the window's F12
// and the page's buttons: the picture as shown and the counts in the
// language's format, named by the local time. What to keep comes from the
// front end, which sees the record.
struct KeptFiles {
    std::string baseName;
    std::vector<std::uint8_t> png;
    std::string csv;
};
KeptFiles keptFiles(const Screen& shown, const KeptCounts& counts, const CountsFileFormat& format,
                    const std::tm& localTime);

}  // namespace morvik
