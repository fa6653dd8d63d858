#pragma once
// Records a run: follows the program's events and writes down, as they
// happen, what the program took from the keyboard (see recorded_run.h), so
// that the text written so far is always a whole script.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "lesson/recorded_run.h"
#include "platform/program_events.h"

namespace morvik {

// Takes each new piece of the recording; returns why it could not, or
// nothing when the piece is written.
using RecordingOutput = std::function<std::string(std::string_view piece)>;

class Recording final : public ProgramEvents {
public:
    // `failed` is told at once, with the reason, when a piece cannot be
    // written; the recording stops there and the run goes on.
    explicit Recording(RecordingOutput output, std::function<void(const std::string& reason)> failed = {});

    // The run was stopped from outside (the window closed).
    void stopped();
    // Why the recording stopped short; empty while it is whole.
    const std::string& failure() const { return failure_; }

    void seeded(float timeOfDay) override;
    void keyWaitBegins() override { recorder_.programWaited(); }
    void paceChanged(int factor) override;
    void keyTaken(const std::string& keyText) override;
    void keysDiscarded() override { recorder_.keysDiscarded(); }
    void ballsDropped(float count) override { balls_ = static_cast<long>(count); }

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
