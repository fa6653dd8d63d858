#pragma once
// F12 in the window: after each turn of the window's events, a request that
// F12 left is kept here, with the picture the window showed and the counts
// of the record that this front end hands to the keep module. The window
// then says in its title where the files went.

#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "state/program_record.h"

namespace morvik {

class KeepOnF12 final : public Platform {
public:
    // `inner` is the window or a platform that wraps it.
    KeepOnF12(Platform& inner, WindowPlatform& window) : inner_(inner), window_(window) {}

    // The record whose counts F12 keeps; until then F12 keeps nothing.
    void keepCountsOf(const SimulationState& sim) { sim_ = &sim; }

    void present(const Screen& screen) override { inner_.present(screen); }
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void beep() override { inner_.beep(); }
    float timeOfDay() override { return inner_.timeOfDay(); }
    void keyTaken(const std::string& keyText) override { inner_.keyTaken(keyText); }
    void keysDiscarded() override { inner_.keysDiscarded(); }
    void ballsDropped(float count) override { inner_.ballsDropped(count); }

private:
    void keepIfAsked();

    Platform& inner_;
    WindowPlatform& window_;
    const SimulationState* sim_ = nullptr;
};

}  // namespace morvik
