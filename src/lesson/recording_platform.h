#pragma once
// Records a run: passes everything on to the platform it wraps and writes
// down, as it happens, what the program took from the keyboard (see
// recorded_run.h), so that the text written so far is always a whole script.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "lesson/recorded_run.h"
#include "platform/forwarding_platform.h"

namespace morvik {

// Takes each new piece of the recording; returns why it could not, or
// nothing when the piece is written.
using RecordingOutput = std::function<std::string(std::string_view piece)>;

class RecordingPlatform final : public ForwardingPlatform {
public:
    // `failed` is told at once, with the reason, when a piece cannot be
    // written; the recording stops there and the run goes on.
    RecordingPlatform(Platform& inner, RecordingOutput output,
                      std::function<void(const std::string& reason)> failed = {});

    // The run was stopped from outside (the window closed).
    void stopped();
    // Why the recording stopped short; empty while it is whole.
    const std::string& failure() const { return failure_; }

    void collectKeys(KeyQueue& keys, bool wait) override;
    float timeOfDay() override;
    void paceChanged(int factor) override;
    void keyTaken(const std::string& keyText) override;
    void keysDiscarded() override;
    void ballsDropped(float count) override {
        balls_ = static_cast<long>(count);
        inner_.ballsDropped(count);
    }

private:
    void write();

    RecordingOutput output_;
    std::function<void(const std::string&)> failed_;
    std::string failure_;
    KeyRecorder recorder_;
    long balls_ = 0;
    bool paceKnown_ = false;  // the pace at the start is written; the keys step it
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace morvik
