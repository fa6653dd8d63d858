#pragma once
// "Keep this moment" between a platform and the program: after each turn of
// the platform's events, a request that F12 or a page's button left there is
// made into files by the keep module, from the picture the platform showed
// and the counts of the record, and handed back to the platform to deliver.
// The counts also go to a platform that shows them (the page's hidden table)
// when it wants them and before each sentence for a screen reader, and
// before each wait whether the program reads an entry.
// It wraps the window or the page itself, below any replay or recording.

#include "platform/forwarding_platform.h"
#include "state/program_record.h"

namespace morvik {

class KeepOnRequest final : public ForwardingPlatform {
public:
    explicit KeepOnRequest(Platform& inner) : ForwardingPlatform(inner) {}

    // The program whose counts are kept; until it is known nothing is kept.
    void keepCountsOf(const Program& program) { program_ = &program; }
    // Keeps what was asked for since the last turn, if anything.
    void keepIfAsked();

    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void say(const std::string& text) override;
    // The requests and the counts end here: nothing above asks for them.
    std::optional<KeepRequest> takeKeepRequest() override { return std::nullopt; }
    bool countsDue() const override { return false; }

private:
    void handCounts();
    void tellEntryOpen();

    const Program* program_ = nullptr;
};

}  // namespace morvik
