#pragma once
// The figures a lesson reads beside the picture, for the balls landed so far:
// their number, the mean and standard deviation of a (the left passes) beside
// the binomial law's 10p and sqrt(10p(1 - p)), and the shares of balls that lie
// within one and two of the law's standard deviations of 10p beside the law's
// own shares there. The counts file holds them, the panels and the speech show
// them, and a counts file saved earlier gives them back for a comparison.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace morvik {

// Counts by bin: the index is the number of right passes, so a = 10 - index.
using RunCounts = std::array<float, 11>;

struct RunStatistics {
    float pLeft = 0;
    double balls = 0;
    std::optional<double> mean;       // none without a ball
    std::optional<double> deviation;  // the sample's, divided by N - 1: none below two balls
    // The law's figures: none where p is no probability (below 0 or above 1),
    // as the board then shows no p either.
    std::optional<double> lawMean;
    std::optional<double> lawDeviation;
    // Shares within 1 and 2 law deviations of 10p: the balls' (none without
    // a ball or without the law) and the law's.
    std::array<std::optional<double>, 2> withinShare;
    std::array<std::optional<double>, 2> lawWithinShare;
};

RunStatistics statisticsOf(float pLeft, const RunCounts& binCounts);

// A run read back from a counts file that the program wrote, in any
// language's format: p and the counts.
struct KeptRun {
    float pLeft = 0;
    RunCounts binCounts{};
};

// The run in `text`, or an error: a line that says what is wrong with it.
struct KeptRunOrError {
    std::optional<KeptRun> run;
    std::string error;
};
KeptRunOrError readKeptRun(std::string_view text);

}  // namespace morvik
