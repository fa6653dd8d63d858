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

// What the counts file needs of the program's record. Bins are indexed as
// the record keeps them, by right passes; the shares by left passes a.
struct SnapshotCounts {
    float pLeft = 0;
    float ballsDropped = 0;
    std::array<float, 11> binCounts{};
    std::array<float, 11> simulatedShare{};
    std::array<float, 11> theoreticalShare{};
};

// The saved picture has the 4:3 shape the screen had on its monitor: each
// pixel doubled across, and each line a little under three lines high, the
// scaler's sharp smoothing blending only where two lines meet.
inline constexpr int snapshotWidthPx = 1280;
inline constexpr int snapshotHeightPx = 960;

// The picture as 1280 x 960 RGB, three bytes a pixel.
std::vector<std::uint8_t> snapshotRgb(const Screen& screen);
std::vector<std::uint8_t> snapshotPng(const Screen& screen);

// p and the number of balls, then a row for each a = 0 ... 10: a, count,
// simulated share, theoretical share. Numbers in their shortest exact form
// with a decimal point; a share that is not a number is left empty.
std::string countsCsv(const SnapshotCounts& counts);

// "morvik-2026-12-23-101500" for that local time.
std::string snapshotBaseName(const std::tm& localTime);

// The files of "keep this moment", the one entry point for the window's F12
// and the page's buttons: the picture as shown and the counts, named by the
// local time. What to keep comes from the front end, which sees the record.
struct KeptFiles {
    std::string baseName;
    std::vector<std::uint8_t> png;
    std::string csv;
};
KeptFiles keptFiles(const Screen& shown, const SnapshotCounts& counts, const std::tm& localTime);

// The shortest decimal text that reads back as `value`, whole numbers without
// an exponent; empty if not finite.
std::string shortestText(float value);

}  // namespace morvik
