// The statistics of a run, against figures worked out by hand, and a counts
// file read back for a comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "keep/run_statistics.h"
#include "keep/kept_files.h"
#include "state/language_table.h"
#include "state/statistics_text.h"

namespace morvik {
namespace {

// An absolute bound. The binomial terms below are rounded to seven decimals, so a sum of five is
// off by at most 0.00000025, well inside it.
constexpr double tolerance = 1e-6;
// 2^24, where a float counter stops: adding 1 to 16777216.0f rounds back to 16777216.0f.
constexpr float twoTo24 = 16777216.0f;

// Counts by a, the way a lesson reads them; the record holds them by bin (10 - a).
RunCounts countsByA(std::initializer_list<std::pair<int, float>> counts) {
    RunCounts bins{};
    // a = 3 lands in bin 7. Nothing here checks the range, so a must lie in 0 ... 10; an a listed
    // twice keeps its last count, and one left out stays at zero.
    for (const auto& [a, count] : counts) bins[10 - a] = count;
    return bins;
}

// Both sides must agree on whether there is a figure before the values are compared; two empty
// ones pass. A failing ASSERT_EQ leaves this helper alone, so the caller goes on to its next
// figure.
void expectFigure(const std::optional<double>& actual, std::optional<double> expected, const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, tolerance) << what;
    }
}

// Rows are filled by position, so the order of the fields matters. The law is the binomial one for
// ten trials: mean 10p and deviation sqrt(10p(1 - p)), which gives 3 and sqrt(2.1) for p = 0.3.
struct StatisticsCase {
    const char* name;
    float pLeft;
    RunCounts counts;
    double balls;
    // Empty means the figure must be missing, except for lawWithin2, where it means not compared.
    std::optional<double> mean, deviation, lawMean, lawDeviation, within1, lawWithin1, within2, lawWithin2;
};

// The shares count the a near the law's mean, measured in the law's deviations, not the balls'
// own. For p = 0.5 that is 5 +- 1.58, so a = 4 ... 6 and (210 + 252 + 210) / 1024; balls at 0 and
// 10 fall outside. The balls' deviation divides by N - 1: (7.5^2 + 3 * 2.5^2) / 3 = 25, root 5, so
// a single ball has none. At p = 0 or 1 the law's deviation is 0 and the edge itself counts as
// inside.
TEST(RunStatistics, FiguresWorkedOutByHand) {
    // Binomial terms for p = 0.3 at a = 1 ... 5: 0.1210608, 0.2334744, 0.2668279, 0.2001209, 0.1029193.
    const StatisticsCase cases[] = {
        {"no ball yet: the law alone", 0.5f, {}, 0, {}, {}, 5, std::sqrt(2.5), {}, 672 / 1024.0, {}, 1002 / 1024.0},
        {"one ball: no deviation", 0.3f, countsByA({{3, 1}}), 1, 3, {}, 3, std::sqrt(2.1), 1,
         0.2334744 + 0.2668279 + 0.2001209, 1, 0.1210608 + 0.2334744 + 0.2668279 + 0.2001209 + 0.1029193},
        {"a = 10 once, a = 0 three times", 0.5f, countsByA({{10, 1}, {0, 3}}), 4, 2.5, 5, 5, std::sqrt(2.5), 0,
         672 / 1024.0, 0, 1002 / 1024.0},
        {"p = 1: every ball at a = 10", 1.0f, countsByA({{10, 5}}), 5, 10, 0, 10, 0, 1, 1, 1, 1},
        {"p = 0: every ball at a = 0", 0.0f, countsByA({{0, 2}}), 2, 0, 0, 0, 0, 1, 1, 1, 1},
        {"p below 0: no law", -0.2f, countsByA({{0, 3}}), 3, 0, 0, {}, {}, {}, {}, {}, {}},
        {"p above 1: no law", 1.5f, countsByA({{10, 3}}), 3, 10, 0, {}, {}, {}, {}, {}, {}},
        // 10p = 5.5 and sqrt(2.475) = 1.57: a = 4 ... 7 lie within one deviation.
        {"counts where they stop growing", 0.55f, countsByA({{5, twoTo24}, {6, twoTo24}}), 2.0 * twoTo24, 5.5,
         std::sqrt(0.25 * 2 * twoTo24 / (2.0 * twoTo24 - 1)), 5.5, std::sqrt(2.475), 1,
         (252 * std::pow(0.55, 5) * std::pow(0.45, 5)) + (210 * std::pow(0.55, 6) * std::pow(0.45, 4)) +
             (210 * std::pow(0.55, 4) * std::pow(0.45, 6)) + (120 * std::pow(0.55, 7) * std::pow(0.45, 3)),
         1, {}},
    };
    for (const StatisticsCase& c : cases) {
        // Names the row in a failure, which would otherwise point just at the shared helper.
        SCOPED_TRACE(c.name);
        const RunStatistics figures = statisticsOf(c.pLeft, c.counts);
        EXPECT_EQ(figures.balls, c.balls);
        expectFigure(figures.mean, c.mean, "mean");
        expectFigure(figures.deviation, c.deviation, "deviation");
        expectFigure(figures.lawMean, c.lawMean, "law's mean");
        expectFigure(figures.lawDeviation, c.lawDeviation, "law's deviation");
        expectFigure(figures.withinShare[0], c.within1, "within 1");
        expectFigure(figures.lawWithinShare[0], c.lawWithin1, "law within 1");
        expectFigure(figures.withinShare[1], c.within2, "within 2");
        if (c.lawWithin2) {
            expectFigure(figures.lawWithinShare[1], c.lawWithin2, "law within 2");
        }
    }
}

TEST(StatisticsText, TheLanguagesWordsAndDecimalMarkWithAnEarlierRunBeside) {
    const RunStatistics now = statisticsOf(0.3f, countsByA({{3, 1}}));
    const TextTable english = statisticsTable(now, std::nullopt, languageTable(Language::English));
    ASSERT_EQ(english.size(), 7u);
    EXPECT_EQ(english[0], (std::vector<std::string>{"", "balls", "theory"}));
    EXPECT_EQ(english[1], (std::vector<std::string>{"p", "0.30", ""}));
    EXPECT_EQ(english[2], (std::vector<std::string>{"N", "1", ""}));
    EXPECT_EQ(english[3], (std::vector<std::string>{"mean a", "3.00", "3.00"}));
    // One ball has no deviation, shown as a dash; sqrt(2.1) = 1.449 rounds to 1.45.
    EXPECT_EQ(english[4], (std::vector<std::string>{"std. dev.", "-", "1.45"}));
    EXPECT_EQ(english[5], (std::vector<std::string>{"within 1 sd", "100.0%", "70.0%"}));

    // A p of -0.2 lies outside 0 ... 1, so this run has balls but no law: its p shows as "?" and
    // its theory as "-".
    const RunStatistics earlier = statisticsOf(-0.2f, countsByA({{0, 4}}));
    const TextTable german = statisticsTable(now, earlier, languageTable(Language::German));
    EXPECT_EQ(german[0].size(), 5u);
    EXPECT_EQ(german[1], (std::vector<std::string>{"p", "0,30", "", "?", ""}));
    EXPECT_EQ(german[3], (std::vector<std::string>{"Mittel a", "3,00", "3,00", "0,00", "-"}));
    EXPECT_EQ(german[6][1], "100,0%");
}

TEST(StatisticsText, SpokenWithTheFiguresInPlace) {
    const RunStatistics figures = statisticsOf(0.5f, countsByA({{10, 1}, {0, 3}}));
    // 672 / 1024 = 0.65625 is spoken as 65.6 and 1002 / 1024 = 0.9785 as 97.9.
    EXPECT_EQ(spokenStatistics(figures, languageTable(Language::English)),
              "Mean of a 2.50, binomial 5.00; standard deviation 5.00, binomial 1.58; within one standard "
              "deviation 0.0 percent, binomial 65.6 percent; within two 0.0 percent, binomial 97.9 percent.");
    const std::string none = spokenStatistics(statisticsOf(0.5f, {}), languageTable(Language::French));
    // rfind from position 0 tests just the start of the text. Without a ball there is no mean, and
    // sayNoNumber stands in its place.
    EXPECT_EQ(none.rfind("Moyenne de a " + languageTable(Language::French).sayNoNumber + ",", 0), 0u) << none;
}

TEST(KeptRun, ACountsFileOfEveryLanguageReadsBackAsSaved) {
    KeptCounts counts;
    counts.pLeft = 0.3f;
    counts.binCounts = countsByA({{0, 17}, {1, 49}, {3, 142}, {10, 1}});
    counts.ballsLanded = 209;
    // The shares are not compared after reading; they put fractions into the file for the decimal
    // mark check below.
    counts.simulatedShare.fill(0.25f);
    counts.theoreticalShare.fill(0.125f);
    for (const Language language : allLanguages) {
        const CountsFileFormat& format = languageTable(language).countsFile;
        const std::string csv = countsCsv(counts, format);
        // A spreadsheet that reads decimal commas takes a point for something else.
        if (format.decimalMark == ',') {
            EXPECT_EQ(csv.find('.'), std::string::npos) << csv;
        }
        const KeptRunOrError read = readKeptRun(csv);
        ASSERT_TRUE(read.run) << read.error << "\n" << csv;
        // Compared exactly, so pLeft must be written with enough digits to give back the same
        // float.
        EXPECT_EQ(read.run->pLeft, counts.pLeft);
        EXPECT_EQ(read.run->binCounts, counts.binCounts);
    }
}

TEST(KeptRun, WhatIsNoCountsFileIsRefusedWithALine) {
    const std::string good = countsCsv(KeptCounts{.pLeft = 0.5f});
    std::string badCount = good;
    // The line break ties the match to the start of the row for a count of 4, and its six
    // characters are put back with the count changed.
    badCount.replace(badCount.find("\r\n4,0,"), 6, "\r\n4,x,");
    std::string negative = good;
    negative.replace(negative.find("\r\n4,0,"), 6, "\r\n4,-1,");
    std::string fraction = good;
    fraction.replace(fraction.find("\r\n4,0,"), 6, "\r\n4,0.5,");
    const std::string cases[] = {
        "", "\x89PNG\r\n\x1a\n", "hello\nworld\n", good.substr(0, good.find("\r\n10,")), badCount, negative, fraction,
        "q" + good.substr(1),
    };
    for (const std::string& text : cases) {
        const KeptRunOrError read = readKeptRun(text);
        EXPECT_FALSE(read.run) << text;
        EXPECT_EQ(read.error.rfind("not a counts file: ", 0), 0u) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    }
    // Quoted fields, as the semicolon files have their decimals, read the same.
    const std::string quoted = countsCsv(KeptCounts{.pLeft = 0.25f}, languageTable(Language::German).countsFile);
    // Makes sure the German file does quote its decimals; otherwise the read below would prove
    // nothing about quotes.
    ASSERT_NE(quoted.find(";\"0,25\";"), std::string::npos) << quoted;
    const KeptRunOrError read = readKeptRun(quoted);
    ASSERT_TRUE(read.run) << read.error;
    EXPECT_EQ(read.run->pLeft, 0.25f);
}

}  // namespace
}  // namespace morvik
