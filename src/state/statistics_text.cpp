/*
 * Turns a run's figures into text, once as a table and once as a spoken sentence, in the
 * language's words and decimal mark. Both go through the same number formatter, so the panel and
 * the sentence round alike. They differ where a figure is missing: the table puts "-", the
 * sentence the language's own wording. The table is gathered by columns and then laid out by rows.
 */
#include "state/statistics_text.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "pc/shortest_text.h"
#include "state/spoken_texts.h"

namespace morvik {
namespace {

// An infinite or NaN value counts as missing too. A number too long for the 48 characters is cut
// short by snprintf, not written past the end.
std::string fixed(std::optional<double> value, int places, char decimalMark) {
    if (!value || !std::isfinite(*value)) return "-";
    std::array<char, 48> digits{};
    std::snprintf(digits.data(), digits.size(), "%.*f", places, *value);
    return withDecimalMark(digits.data(), decimalMark);
}

// The share is a fraction of one: 0.6827 gives "68.3%" with a point as the mark.
std::string percent(std::optional<double> share, char decimalMark) {
    if (!share) return "-";
    return fixed(100 * *share, 1, decimalMark) + "%";
}

// One column of figures: p, N, mean, deviation, the two shares; the run's
// own or, with `law`, the law's (which has no N).
std::array<std::string, 6> column(const RunStatistics& run, bool law, char mark) {
    // The order of the six entries must match statisticsRows, since the table pairs them by index;
    // the two empty ones keep the law's figures on their rows.
    if (law)
        return {"", "", fixed(run.lawMean, 2, mark), fixed(run.lawDeviation, 2, mark),
                percent(run.lawWithinShare[0], mark), percent(run.lawWithinShare[1], mark)};
    const std::string p = run.pLeft > 0 ? fixed(run.pLeft, 2, mark) : "?";  // as the board shows it
    return {p, fixed(run.balls, 0, mark), fixed(run.mean, 2, mark),
            fixed(run.deviation, 2, mark), percent(run.withinShare[0], mark), percent(run.withinShare[1], mark)};
}

}  // namespace

TextTable statisticsTable(const RunStatistics& run, const std::optional<RunStatistics>& earlier,
                          const LanguageTable& language) {
    const LessonWords& words = language.lesson;
    // One column of row labels and two for each run: 1 + 2, or 1 + 4 with an earlier run.
    const std::size_t columns = earlier ? 5 : 3;
    TextTable table(7);
    table[0].assign(words.statisticsHeads.begin(), words.statisticsHeads.begin() + columns);
    std::array<std::array<std::string, 6>, 4> figures{column(run, false, language.decimalMark),
                                                      column(run, true, language.decimalMark)};
    if (earlier) {
        figures[2] = column(*earlier, false, language.decimalMark);
        figures[3] = column(*earlier, true, language.decimalMark);
    }
    for (std::size_t row = 0; row < 6; ++row) {
        table[row + 1].push_back(words.statisticsRows[row]);
        for (std::size_t c = 0; c + 1 < columns; ++c) table[row + 1].push_back(figures[c][row]);
    }
    return table;
}

std::string spokenStatistics(const RunStatistics& run, const LanguageTable& language) {
    const char mark = language.decimalMark;
    const auto spoken = [&](std::optional<double> value, int places) {
        return value ? fixed(value, places, mark) : language.sayNoNumber;
    };
    // A missing share must stay missing through the scaling, so that it reaches the wording for no
    // number. No "%" is added here, unlike in the table.
    const auto inPercent = [&](std::optional<double> share) {
        return spoken(share ? std::optional<double>(100 * *share) : std::nullopt, 1);
    };
    return fillIn(language.lesson.sayStatistics,
                  {{"mean", spoken(run.mean, 2)},
                   {"lawMean", spoken(run.lawMean, 2)},
                   {"deviation", spoken(run.deviation, 2)},
                   {"lawDeviation", spoken(run.lawDeviation, 2)},
                   {"within1", inPercent(run.withinShare[0])},
                   {"lawWithin1", inPercent(run.lawWithinShare[0])},
                   {"within2", inPercent(run.withinShare[1])},
                   {"lawWithin2", inPercent(run.lawWithinShare[1])}});
}

}  // namespace morvik
