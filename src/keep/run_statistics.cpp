/*
 * Turns the eleven bin counts of a run and its p into the figures set beside the binomial law, and
 * reads such counts back from the text of a counts file. The bins are indexed by right passes
 * while the law and the file's rows go by left passes a, so both directions mirror the index with
 * rows - a. Reading goes from text to lines, lines to fields and fields to numbers, and stops at
 * the first line that does not fit, with the reason as its error. A run read this way holds plain
 * values that statisticsOf takes as they are.
 */
#include "keep/run_statistics.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace morvik {
namespace {

constexpr int rows = 10;

// The number of ways is built up factor by factor, which needs no factorials: for a = 2 it goes 1,
// 9, 45, and at p = 0.5 the share is 45 / 1024, about 0.044. At p = 0 or 1 the term pow(0, 0)
// counts as 1, so the whole share falls on one a.
double lawShare(int a, double p) {
    double ways = 1;
    for (int k = 1; k <= a; ++k) ways = ways * (rows - a + k) / k;
    return ways * std::pow(p, a) * std::pow(1 - p, rows - a);
}

// Whether a lies within `sds` law deviations of the law's mean; a hair of
// room so that a bound that falls on a whole a, such as 10p at p = 1, holds it.
bool within(int a, double lawMean, double lawDeviation, int sds) {
    return std::abs(a - lawMean) <= sds * lawDeviation + 1e-9;
}

}  // namespace

RunStatistics statisticsOf(float pLeft, const RunCounts& binCounts) {
    RunStatistics out;
    out.pLeft = pLeft;
    double sum = 0;
    for (int bin = 0; bin <= rows; ++bin) {
        out.balls += binCounts[bin];
        sum += double(binCounts[bin]) * (rows - bin);
    }
    if (out.balls > 0) {
        out.mean = sum / out.balls;
        double squares = 0;
        for (int bin = 0; bin <= rows; ++bin) {
            // The offsets need the finished mean, hence a second pass. One ball at a = 4 and one
            // at a = 6 give mean 5, squares 2 and deviation sqrt(2 / 1), about 1.41.
            const double offset = (rows - bin) - *out.mean;
            squares += double(binCounts[bin]) * offset * offset;
        }
        if (out.balls > 1) out.deviation = std::sqrt(squares / (out.balls - 1));
    }
    const double p = pLeft;
    // Written as a negated range so that a NaN, which fails every comparison, leaves here too,
    // with the law's figures and both kinds of share unset.
    if (!(p >= 0 && p <= 1)) return out;
    out.lawMean = rows * p;
    out.lawDeviation = std::sqrt(rows * p * (1 - p));
    for (int sds = 1; sds <= 2; ++sds) {
        double lawInside = 0;
        double ballsInside = 0;
        for (int a = 0; a <= rows; ++a) {
            // At p = 0.5 the law's deviation is about 1.58, so one deviation takes in a = 4 to 6
            // (672 / 1024 of the law) and two take in a = 2 to 8.
            if (!within(a, *out.lawMean, *out.lawDeviation, sds)) continue;
            lawInside += lawShare(a, p);
            ballsInside += binCounts[rows - a];
        }
        out.lawWithinShare[sds - 1] = lawInside;
        if (out.balls > 0) out.withinShare[sds - 1] = ballsInside / out.balls;
    }
    return out;
}

namespace {

// The fields of one line: separated by `separator`, a field in double quotes
// taken whole (a doubled quote inside stands for one).
std::vector<std::string> fieldsOf(std::string_view line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // This test has to come before the one for a single quote, which would otherwise close the
        // field at the first quote of a pair.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// A number as the counts file writes it, with either decimal mark.
std::optional<double> numberIn(std::string field) {
    for (char& c : field)
        if (c == ',') c = '.';
    if (field.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    // The whole field must be used up: "12x" is refused, and so is "1.234,5", which has two points
    // by now. An overflowing number comes back infinite and is refused as well.
    if (end != field.c_str() + field.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The lines are views into `text` and last only as long as it does. A line end at the very end of
// the text adds no empty line after it.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

KeptRunOrError readKeptRun(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    const std::vector<std::string_view> lines = linesOf(text);
    const auto refused = [](std::string why) { return KeptRunOrError{std::nullopt, "not a counts file: " + why}; };
    if (lines.size() < 2 + rows + 1) return refused("it has fewer than 13 lines");
    const std::string_view first = lines[0];
    if (first.size() < 2 || first[0] != 'p' || (first[1] != ',' && first[1] != ';'))
        return refused("its first line does not start with p");
    const char separator = first[1];
    const auto head = fieldsOf(first, separator);
    const auto p = head.size() >= 4 ? numberIn(head[1]) : std::nullopt;
    if (!p) return refused("its first line holds no p");
    KeptRun run{.pLeft = float(*p)};
    for (int a = 0; a <= rows; ++a) {
        const auto fields = fieldsOf(lines[2 + a], separator);
        // A missing field and an unreadable one both become -1, so the single test for a negative
        // count below refuses them.
        const double count = fields.size() >= 2 ? numberIn(fields[1]).value_or(-1) : -1;
        if (fields[0] != std::to_string(a) || count < 0 || count != std::floor(count))
            return refused("line " + std::to_string(3 + a) + " holds no count for a = " + std::to_string(a));
        run.binCounts[rows - a] = float(count);
    }
    return {run, ""};
}

}  // namespace morvik
