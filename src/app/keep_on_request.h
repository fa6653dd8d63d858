#pragma once
// "Keep this moment" between a platform and the program: after each turn of
// the platform's events, a request that F12 or a page's button left there is
// made into files by the keep module, from the picture the platform showed
// and the counts of the record as that picture shows them, and handed back
// to the platform to deliver.
// The counts also go to a platform that shows them (the page's hidden table)
// when it wants them and before each sentence for a screen reader; so do
// the statistics of the run, beside those of an earlier run if one is given.
// Before each wait the platform learns whether the program reads an entry.
// It wraps the window or the page itself, below any replay or recording.

#include <optional>

#include "keep/run_statistics.h"
#include "keep/snapshot.h"
#include "platform/forwarding_platform.h"
#include "state/program_record.h"

namespace morvik {

class KeepOnRequest final : public ForwardingPlatform {
public:
    explicit KeepOnRequest(Platform& inner) : ForwardingPlatform(inner) {}

    // The program whose counts are kept; until it is known nothing is kept.
    void keepCountsOf(const Program& program) { program_ = &program; }
    // The earlier run the statistics are shown beside, or none.
    void compareWith(std::optional<RunStatistics> earlier) { earlier_ = std::move(earlier); }
    // Keeps what was asked for since the last turn, if anything.
    void keepIfAsked();

    void present(const Screen& screen, const ChangedAreas& changed) override;
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void say(const std::string& text) override;
    // The requests and the counts end here: nothing above asks for them.
    bool keepRequestWaiting() const override { return false; }
    std::optional<KeepRequest> takeKeepRequest() override { return std::nullopt; }
    bool countsDue() const override { return false; }
    bool statisticsDue() const override { return false; }

private:
    void handCounts();
    void handStatistics();
    void tellEntryOpen();

    const Program* program_ = nullptr;
    std::optional<RunStatistics> earlier_;
    // The counts of the screen last handed to the platform, which is the
    // picture a request keeps: the record may have gone on since (a ball's
    // count printed, not yet shown, when F12 comes between balls).
    std::optional<SnapshotCounts> presentedCounts_;
};

}  // namespace morvik
