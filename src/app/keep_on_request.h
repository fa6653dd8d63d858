#pragma once
// "Keep this moment" between a platform and the program: after each turn of
// the platform's events, a request that F12 or a page's button left there is
// made into files by the keep module, from the picture the platform showed
// and the counts of the record, and handed back to the platform to deliver.
// The counts also go to a platform that shows them (the page's hidden table)
// when it wants them and before each sentence for a screen reader.
// It wraps the window or the page itself, below any replay or recording.

#include "platform/platform.h"
#include "state/program_record.h"

namespace morvik {

class KeepOnRequest final : public Platform {
public:
    explicit KeepOnRequest(Platform& inner) : inner_(inner) {}

    // The program whose counts are kept; until it is known nothing is kept.
    void keepCountsOf(const Program& program) { program_ = &program; }
    // Keeps what was asked for since the last turn, if anything.
    void keepIfAsked();

    void present(const Screen& screen, const ChangedAreas& changed) override {
        inner_.present(screen, changed);
    }
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void beep() override { inner_.beep(); }
    float timeOfDay() override { return inner_.timeOfDay(); }
    void paceChanged(int factor) override { inner_.paceChanged(factor); }
    void keyTaken(const std::string& keyText) override { inner_.keyTaken(keyText); }
    void keysDiscarded() override { inner_.keysDiscarded(); }
    void ballsDropped(float count) override { inner_.ballsDropped(count); }
    void say(const std::string& text) override;

private:
    void handCounts();

    Platform& inner_;
    const Program* program_ = nullptr;
};

}  // namespace morvik
