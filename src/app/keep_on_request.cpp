#include "app/keep_on_request.h"

#include <ctime>

#include "app/record_counts.h"
#include "keep/snapshot.h"
#include "platform/host_system.h"
#include "state/statistics_text.h"

namespace morvik {

void KeepOnRequest::present(const Screen& screen, const ChangedAreas& changed) {
    if (program_ != nullptr) presentedCounts_ = countsWithoutShares(*program_);
    inner_.present(screen, changed);
}

// Before the program waits for a key its figures stand still: the last ones
// are shown, however soon after the ones before.
void KeepOnRequest::collectKeys(KeyQueue& keys, bool wait) {
    if (wait) handStatistics();
    tellEntryOpen();
    inner_.collectKeys(keys, wait);
    keepIfAsked();
}

void KeepOnRequest::waitFrame(double periodMs, KeyQueue& keys) {
    tellEntryOpen();
    inner_.waitFrame(periodMs, keys);
    keepIfAsked();
    if (inner_.countsDue()) handCounts();
    if (inner_.statisticsDue()) handStatistics();
}

void KeepOnRequest::handStatistics() {
    if (program_ == nullptr) return;
    // The bins hold the landed balls alone, as the counts file has them.
    const SimulationState& sim = program_->sim;
    inner_.showStatistics(statisticsTable(statisticsOf(sim.pLeft, sim.binCounts), earlier_, program_->language));
}

void KeepOnRequest::say(const std::string& text) {
    handCounts();
    inner_.say(text);
}

void KeepOnRequest::tellEntryOpen() {
    if (program_ != nullptr) inner_.entryOpen(program_->state == State::Prompt);
}

void KeepOnRequest::handCounts() {
    if (program_ != nullptr) inner_.showCounts(countsOfRecord(*program_));
}

void KeepOnRequest::keepIfAsked() {
    if (!inner_.keepRequestWaiting()) return;
    const auto request = inner_.takeKeepRequest();
    if (!request || program_ == nullptr) return;
    const std::tm local = localCalendarTime(std::time(nullptr));
    const SnapshotCounts counts = presentedCounts_ ? withShares(*presentedCounts_, program_->sim.rows)
                                                   : countsOfRecord(*program_);
    inner_.deliverKept(keptFiles(request->shown, counts, program_->language.countsFile, local), *request);
}

}  // namespace morvik
