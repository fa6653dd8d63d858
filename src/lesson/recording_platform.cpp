#include "lesson/recording_platform.h"

#include <utility>

namespace morvik {

RecordingPlatform::RecordingPlatform(Platform& inner, RecordingOutput output,
                                     std::function<void(const std::string&)> failed)
    : ForwardingPlatform(inner), output_(std::move(output)), failed_(std::move(failed)) {}

void RecordingPlatform::write() {
    const std::string piece = recorder_.takeNewText();
    if (!failure_.empty() || piece.empty()) return;
    failure_ = output_(piece);
    if (!failure_.empty() && failed_) failed_(failure_);
}

void RecordingPlatform::collectKeys(KeyQueue& keys, bool wait) {
    if (wait && keys.empty()) recorder_.programWaited();
    inner_.collectKeys(keys, wait);
}

float RecordingPlatform::timeOfDay() {
    const float seconds = inner_.timeOfDay();
    recorder_.seeded(seconds);
    write();
    return seconds;
}

void RecordingPlatform::paceChanged(int factor) {
    if (!paceKnown_) {
        recorder_.startedAtPace(factor);
        write();
        paceKnown_ = true;
    }
    inner_.paceChanged(factor);
}

void RecordingPlatform::keyTaken(const std::string& keyText) {
    const std::chrono::duration<double, std::milli> sinceStart = std::chrono::steady_clock::now() - start_;
    recorder_.keyTaken(keyText, balls_, sinceStart.count());
    write();
    inner_.keyTaken(keyText);
}

void RecordingPlatform::keysDiscarded() {
    recorder_.keysDiscarded();
    inner_.keysDiscarded();
}

void RecordingPlatform::stopped() {
    recorder_.stopped(balls_);
    write();
}

}  // namespace morvik
