#include "app/keep_on_request.h"

#include <ctime>

#include "app/record_counts.h"
#include "keep/snapshot.h"
#include "platform/host_system.h"

namespace morvik {

void KeepOnRequest::collectKeys(KeyQueue& keys, bool wait) {
    tellEntryOpen();
    inner_.collectKeys(keys, wait);
    keepIfAsked();
}

void KeepOnRequest::waitFrame(double periodMs, KeyQueue& keys) {
    tellEntryOpen();
    inner_.waitFrame(periodMs, keys);
    keepIfAsked();
    if (inner_.countsDue()) handCounts();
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
    const auto request = inner_.takeKeepRequest();
    if (!request || program_ == nullptr) return;
    const std::tm local = localCalendarTime(std::time(nullptr));
    inner_.deliverKept(
        keptFiles(request->shown, countsOfRecord(*program_), program_->language.countsFile, local), *request);
}

}  // namespace morvik
