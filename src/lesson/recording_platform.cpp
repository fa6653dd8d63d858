/*
 * Passes the program's events to a KeyRecorder and hands each new piece of text to the output at
 * once, until the first failure.
 */
#include "lesson/recording_platform.h"

#include <utility>

namespace morvik {

Recording::Recording(RecordingOutput output, std::function<void(const std::string&)> failed)
    : output_(std::move(output)), failed_(std::move(failed)) {}

void Recording::write() {
    const std::string piece = recorder_.takeNewText();
    // The piece is taken even after a failure, so text does not pile up in the recorder.
    if (!failure_.empty() || piece.empty()) return;
    failure_ = output_(piece);
    if (!failure_.empty() && failed_) failed_(failure_);
}

void Recording::seeded(float timeOfDay) {
    recorder_.seeded(timeOfDay);
    write();
}

void Recording::paceChanged(int factor) {
    // Later changes come from keys, which are recorded themselves.
    if (paceKnown_) return;
    recorder_.startedAtPace(factor);
    write();
    paceKnown_ = true;
}

void Recording::keyTaken(const std::string& keyText) {
    const std::chrono::duration<double, std::milli> sinceStart = std::chrono::steady_clock::now() - start_;
    recorder_.keyTaken(keyText, balls_, sinceStart.count());
    write();
}

void Recording::stopped() {
    recorder_.stopped(balls_);
    write();
}

}  // namespace morvik
