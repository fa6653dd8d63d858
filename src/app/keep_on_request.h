#pragma once
// "Keep this moment" between a window or a page and the program: after each
// turn of the device's events, a request that F12 or a page's button left
// there is made into files by the keep module, from the picture shown and
// the counts of the record as that picture shows them, and handed back to
// be delivered.
// The counts also go to a place that shows them (the page's hidden table)
// when it wants them and before each sentence for a screen reader; so do
// the statistics of the run, beside those of an earlier run if one is given.

#include <optional>

#include "app/keep_place.h"
#include "keep/run_statistics.h"
#include "keep/kept_files.h"
#include "platform/program_events.h"
#include "state/program_record.h"

namespace morvik {

class KeepOnRequest final : public ProgramEvents {
public:
    explicit KeepOnRequest(KeepPlace& place) : place_(place) {}

    // The program whose counts are kept; until it is known nothing is kept.
    void keepCountsOf(const Program& program) { program_ = &program; }
    // The earlier run the statistics are shown beside, or none.
    void compareWith(std::optional<RunStatistics> earlier) { earlier_ = std::move(earlier); }
    // Keeps what was asked for since the last turn, if anything.
    void keepIfAsked();

    void screenPresented() override;
    void keyWaitBegins() override { handStatistics(); }
    void keysCollected() override { keepIfAsked(); }
    void frameEnded() override;
    void sentenceComing(const std::string& text) override;

private:
    void handCounts();
    void handStatistics();

    KeepPlace& place_;
    const Program* program_ = nullptr;
    std::optional<RunStatistics> earlier_;
    // The counts of the screen last handed to the device, which is the
    // picture a request keeps: the record may have gone on since (a ball's
    // count printed, not yet shown, when F12 comes between balls).
    std::optional<KeptCounts> presentedCounts_;
};

}  // namespace morvik
