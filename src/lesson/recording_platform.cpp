#include "lesson/recording_platform.h"

namespace morvik {

RecordingPlatform::RecordingPlatform(Platform& inner, std::ostream& out) : inner_(inner), out_(out) {}

void RecordingPlatform::write() { out_ << recorder_.takeNewText() << std::flush; }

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
