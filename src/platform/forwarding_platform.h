#pragma once
// A platform that passes every call on to the platform it wraps: the base of
// the wrappers (recording, replay, keeping), so that each overrides only what
// it adds and a call the interface gains reaches the inner platform through
// all of them.

#include "platform/platform.h"

namespace morvik {

class ForwardingPlatform : public Platform {
public:
    explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

    void present(const Screen& screen, const ChangedAreas& changed) override {
        inner_.present(screen, changed);
    }
    bool showsScreen() const override { return inner_.showsScreen(); }
    void collectKeys(KeyQueue& keys, bool wait) override { inner_.collectKeys(keys, wait); }
    void waitFrame(double periodMs, KeyQueue& keys) override { inner_.waitFrame(periodMs, keys); }
    void beep() override { inner_.beep(); }
    float timeOfDay() override { return inner_.timeOfDay(); }
    void paceChanged(int factor) override { inner_.paceChanged(factor); }
    void dropTargetChanged(std::optional<float> ballTotal) override { inner_.dropTargetChanged(ballTotal); }
    void keyTaken(const std::string& keyText) override { inner_.keyTaken(keyText); }
    void keysDiscarded() override { inner_.keysDiscarded(); }
    void ballsDropped(float count) override { inner_.ballsDropped(count); }
    void entryOpen(bool open) override { inner_.entryOpen(open); }
    void say(const std::string& text) override { inner_.say(text); }
    bool keepRequestWaiting() const override { return inner_.keepRequestWaiting(); }
    std::optional<KeepRequest> takeKeepRequest() override { return inner_.takeKeepRequest(); }
    void deliverKept(const KeptFiles& files, const KeepRequest& request) override {
        inner_.deliverKept(files, request);
    }
    bool countsDue() const override { return inner_.countsDue(); }
    void showCounts(const SnapshotCounts& counts) override { inner_.showCounts(counts); }
    bool statisticsDue() const override { return inner_.statisticsDue(); }
    void showStatistics(const TextTable& statistics) override { inner_.showStatistics(statistics); }

protected:
    Platform& inner_;
};

}  // namespace morvik
