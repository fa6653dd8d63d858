#pragma once
// A platform that passes every call on to the platform it wraps: the base of
// a wrapper that adds to a few of the device's calls (the replay, which
// plays keys into the program).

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
    void say(const std::string& text) override { inner_.say(text); }

protected:
    Platform& inner_;
};

}  // namespace morvik
