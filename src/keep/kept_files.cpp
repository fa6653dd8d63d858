/*
 * Turns one screen and one set of counts into a base name, PNG bytes and CSV text, all held in
 * memory. keptFiles calls the three makers, which share no state, so their order does not matter.
 * The picture goes from the scaler's 32-bit pixels to RGB bytes and then to the encoder, while the
 * table's floats pass through shortestText and countsField.
 */
#include "keep/kept_files.h"

#include <cstdio>
#include <string_view>

#include "keep/png_encoder.h"
#include "keep/run_statistics.h"
#include "pc/shortest_text.h"
#include "picture/picture_scaler.h"

namespace morvik {

std::vector<std::uint8_t> keptPictureRgb(const Screen& screen) {
    const PictureScaler scaler(keptPictureWidthPx, keptPictureHeightPx, keptPictureWidthPx / screenWidthPx,
                               keptPictureHeightPx / screenHeightPx);
    // One 32-bit value a pixel, rows without gaps: the stride given to render equals the width, as
    // rgbBytes reads straight through.
    std::vector<std::uint32_t> pixels(std::size_t(keptPictureWidthPx) * keptPictureHeightPx);
    scaler.render(screen, {0, 0, keptPictureWidthPx, keptPictureHeightPx}, PixelPacking{}, pixels.data(),
                  keptPictureWidthPx);
    return rgbBytes(pixels);
}

std::vector<std::uint8_t> keptPicturePng(const Screen& screen) {
    return encodePng(keptPictureWidthPx, keptPictureHeightPx, keptPictureRgb(screen));
}

// A decimal comma is quoted, so that an importer that also splits at commas
// keeps "0,3" whole; a number without one stays bare, as do all in the
// comma-separated format with its decimal point.
std::string countsField(const std::string& shortest, char decimalMark) {
    const std::string field = withDecimalMark(shortest, decimalMark);
    return field.find(',') == std::string::npos ? field : '"' + field + '"';
}

std::string countsCsv(const KeptCounts& counts, const CountsFileFormat& format) {
    constexpr std::string_view lineEnd = "\r\n";
    const auto number = [&format](float value) { return countsField(shortestText(value), format.decimalMark); };
    const std::string s(1, format.separator);
    std::string csv = format.byteOrderMark ? "\xEF\xBB\xBF" : "";
    csv += "p" + s + number(counts.pLeft) + s + format.balls + s + number(counts.ballsLanded) + s +
           format.falling + s + (counts.ballFalling ? "1" : "0");
    csv.append(lineEnd).append(format.heads[0] + s + format.heads[1] + s + format.heads[2] + s + format.heads[3]);
    csv.append(lineEnd);
    const int lastBin = static_cast<int>(counts.binCounts.size()) - 1;
    for (int a = 0; a <= lastBin; ++a) {
        // The counts run by right passes and the shares by left passes, so the count is read from
        // the far end: a = 3 takes binCounts[7].
        csv += std::to_string(a) + s + number(counts.binCounts[lastBin - a]) + s +
               number(counts.simulatedShare[a]) + s + number(counts.theoreticalShare[a]);
        csv.append(lineEnd);
    }
    const RunStatistics statistics = statisticsOf(counts.pLeft, counts.binCounts);
    // A missing figure still gets its separators, so the columns keep their places.
    const auto optional = [&number](std::optional<double> value) { return value ? number(float(*value)) : ""; };
    // The last row has already ended its line, so this line end makes the empty line between the
    // tables.
    csv.append(lineEnd).append(format.statisticsHeads[0] + s + format.statisticsHeads[1] + s + format.statisticsHeads[2]);
    csv.append(lineEnd);
    // The rows must stay in the order of format.statisticsNames; in each pair the balls' figure
    // comes before the law's.
    const std::array<std::pair<std::optional<double>, std::optional<double>>, 4> figures = {{
        {statistics.mean, statistics.lawMean},
        {statistics.deviation, statistics.lawDeviation},
        {statistics.withinShare[0], statistics.lawWithinShare[0]},
        {statistics.withinShare[1], statistics.lawWithinShare[1]},
    }};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        csv += format.statisticsNames[i] + s + optional(figures[i].first) + s + optional(figures[i].second);
        csv.append(lineEnd);
    }
    return csv;
}

std::string keptBaseName(const std::tm& localTime) {
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0: 126 and 11 give 2026-12. Two moments within one
    // second get the same name.
    std::snprintf(name, sizeof name, "morvik-%04d-%02d-%02d-%02d%02d%02d", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                  localTime.tm_sec);
    return name;
}

KeptFiles keptFiles(const Screen& shown, const KeptCounts& counts, const CountsFileFormat& format,
                    const std::tm& localTime) {
    return {.baseName = keptBaseName(localTime), .png = keptPicturePng(shown), .csv = countsCsv(counts, format)};
}

}  // namespace morvik
