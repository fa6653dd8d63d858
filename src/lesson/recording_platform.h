#pragma once
// Records a run: passes everything on to the platform it wraps and writes
// down, as it happens, what the program took from the keyboard (see
// recorded_run.h), so that the text written so far is always a whole script.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "lesson/recorded_run.h"
#include "platform/platform.h"

namespace morvik {

// Takes each new piece of the recording; returns why it could not, or
// nothing when the piece is written.
using RecordingOutput = std::function<std::string(std::string_view piece)>;

class RecordingPlatform final : public Platform {
public:
    // `failed` is told at once, with the reason, when a piece cannot be
    // written; the recording stops there and the run goes on.
    RecordingPlatform(Platform& inner, RecordingOutput output,
                      std::function<void(const std::string& reason)> failed = {});

    // The run was stopped from outside (the window closed).
    void stopped();
    // Why the recording stopped short; empty while it is whole.
    const std::string& failure() const { return failure_; }

    void present(const Screen& screen, const ChangedAreas& changed) override {
        inner_.present(screen, changed);
    }
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override { inner_.waitFrame(periodMs, keys); }
    void beep() override { inner_.beep(); }
    float timeOfDay() override;
    void paceChanged(int factor) override { inner_.paceChanged(factor); }
    void keyTaken(const std::string& keyText) override;
    void keysDiscarded() override;
    void ballsDropped(float count) override {
        balls_ = static_cast<long>(count);
        inner_.ballsDropped(count);
    }
    void say(const std::string& text) override { inner_.say(text); }

private:
    void write();

    Platform& inner_;
    RecordingOutput output_;
    std::function<void(const std::string&)> failed_;
    std::string failure_;
    KeyRecorder recorder_;
    long balls_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace morvik
