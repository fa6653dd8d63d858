#pragma once
// Records a run: passes everything on to the platform it wraps and writes
// down, as it happens, what the program took from the keyboard (see
// recorded_run.h), so that the text written so far is always a whole script.

#include <chrono>
#include <ostream>

#include "lesson/recorded_run.h"
#include "platform/platform.h"

namespace morvik {

class RecordingPlatform final : public Platform {
public:
    RecordingPlatform(Platform& inner, std::ostream& out);

    // The run was stopped from outside (the window closed).
    void stopped();

    void present(const Screen& screen, const ChangedAreas& changed) override {
        inner_.present(screen, changed);
    }
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override { inner_.waitFrame(periodMs, keys); }
    void beep() override { inner_.beep(); }
    float timeOfDay() override;
    void keyTaken(const std::string& keyText) override;
    void keysDiscarded() override;
    void ballsDropped(float count) override {
        balls_ = static_cast<long>(count);
        inner_.ballsDropped(count);
    }

private:
    void write();

    Platform& inner_;
    std::ostream& out_;
    KeyRecorder recorder_;
    long balls_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace morvik
