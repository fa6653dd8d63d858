#pragma once
// The statistics of a run in a language's words and decimal mark: the panel
// beside the picture and the sentence a screen reader hears.

#include <optional>
#include <string>

#include "keep/run_statistics.h"
#include "platform/text_table.h"
#include "state/language_table.h"

namespace morvik {

// The figures of the run beside the law's, and of an earlier run beside
// its law where there is one: p to two places, N whole, the mean and the
// standard deviation to two places, the shares in percent to one place; "-"
// for a figure that cannot be worked out.
TextTable statisticsTable(const RunStatistics& run, const std::optional<RunStatistics>& earlier,
                          const LanguageTable& language);

std::string spokenStatistics(const RunStatistics& run, const LanguageTable& language);

}  // namespace morvik
