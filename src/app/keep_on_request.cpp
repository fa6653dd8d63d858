#include "app/keep_on_request.h"

#include <ctime>

#include "app/record_counts.h"
#include "keep/kept_files.h"
#include "platform/host_system.h"
#include "state/statistics_text.h"

namespace morvik {

void KeepOnRequest::screenPresented() {
    if (program_ != nullptr) presentedCounts_ = countsWithoutShares(*program_);
}

void KeepOnRequest::frameEnded() {
    keepIfAsked();
    if (place_.countsDue()) handCounts();
    if (place_.statisticsDue()) handStatistics();
}

// Before the program waits for a key its figures stand still: the last ones
// are shown, however soon after the ones before.
void KeepOnRequest::handStatistics() {
    if (program_ == nullptr) return;
    // The bins hold the landed balls alone, as the counts file has them.
    const SimulationState& sim = program_->sim;
    place_.showStatistics(statisticsTable(statisticsOf(sim.pLeft, sim.binCounts), earlier_, program_->language));
}

void KeepOnRequest::sentenceComing(const std::string& /*text*/) { handCounts(); }

void KeepOnRequest::handCounts() {
    if (program_ != nullptr) place_.showCounts(countsOfRecord(*program_));
}

void KeepOnRequest::keepIfAsked() {
    if (!place_.keepRequestWaiting()) return;
    const auto request = place_.takeKeepRequest();
    if (!request || program_ == nullptr) return;
    const std::tm local = localCalendarTime(std::time(nullptr));
    const KeptCounts counts = presentedCounts_ ? withShares(*presentedCounts_, program_->sim.rows)
                                                   : countsOfRecord(*program_);
    place_.deliverKept(keptFiles(request->shown, counts, program_->language.countsFile, local), *request);
}

}  // namespace morvik
