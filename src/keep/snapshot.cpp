/*
 * Makes the picture and the table of counts in memory and leaves writing them to the caller. The
 * picture goes from the screen through the scaler to one number a pixel, then to three bytes a
 * pixel, then to PNG. The table is laid out as readKeptRun expects it: p first, a line of
 * headings, then eleven rows in the order of a, so a change to one calls for a change to the
 * other.
 */
#include "keep/snapshot.h"

#include <cstdio>
#include <string_view>

#include "keep/png_encoder.h"
#include "pc/shortest_text.h"
#include "picture/picture_scaler.h"

namespace morvik {

std::vector<std::uint8_t> snapshotRgb(const Screen& screen) {
    const PictureScaler scaler(snapshotWidthPx, snapshotHeightPx, snapshotWidthPx / screenWidthPx,
                               snapshotHeightPx / screenHeightPx);
    std::vector<std::uint32_t> pixels(std::size_t(snapshotWidthPx) * snapshotHeightPx);
    scaler.render(screen, {0, 0, snapshotWidthPx, snapshotHeightPx}, PixelPacking{}, pixels.data(),
                  snapshotWidthPx);
    return rgbBytes(pixels);
}

std::vector<std::uint8_t> snapshotPng(const Screen& screen) {
    return encodePng(snapshotWidthPx, snapshotHeightPx, snapshotRgb(screen));
}

std::string countsCsv(const SnapshotCounts& counts) {
    constexpr std::string_view lineEnd = "\r\n";
    std::string csv = "p," + shortestText(counts.pLeft) + ",balls," + shortestText(counts.ballsLanded) +
                      ",falling," + (counts.ballFalling ? "1" : "0");
    csv.append(lineEnd).append("a,count,simulated share,theoretical share").append(lineEnd);
    const int lastBin = static_cast<int>(counts.binCounts.size()) - 1;
    for (int a = 0; a <= lastBin; ++a) {
        // Only the counts are mirrored, since they go by right passes: row a = 0 takes bin 10. The
        // shares are already indexed by a.
        csv += std::to_string(a) + "," + shortestText(counts.binCounts[lastBin - a]) + "," +
               shortestText(counts.simulatedShare[a]) + "," + shortestText(counts.theoreticalShare[a]);
        csv.append(lineEnd);
    }
    return csv;
}

std::string snapshotBaseName(const std::tm& localTime) {
    char name[64];
    // std::tm counts years from 1900 and months from 0, so 126 and 11 become 2026-12.
    std::snprintf(name, sizeof name, "morvik-%04d-%02d-%02d-%02d%02d%02d", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                  localTime.tm_sec);
    return name;
}

KeptFiles keptFiles(const Screen& shown, const SnapshotCounts& counts, const std::tm& localTime) {
    return {.baseName = snapshotBaseName(localTime), .png = snapshotPng(shown), .csv = countsCsv(counts)};
}

}  // namespace morvik
