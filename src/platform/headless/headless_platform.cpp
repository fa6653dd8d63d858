#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/time_of_day.h"

namespace morvik {
namespace {

// Frames of a third of a millisecond add up to a whole wait a hair early or late.
constexpr double timeToleranceMs = 1e-6;

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessPlatformOptions options)
    : script_(std::move(options.script)),
      runMs_(options.runMs),
      timeOfDay_(options.timeOfDay),
      realtime_(options.realtime) {}

void HeadlessPlatform::release(KeyQueue& keys, bool atKeyPoll) {
    if (script_) script_->release(keys, virtualMs_, atKeyPoll);
}

void HeadlessPlatform::noteDelivered(const KeyQueue& keys) {
    if (!deliveredAtMs_ && scriptReleased() && keys.empty()) deliveredAtMs_ = virtualMs_;
}

void HeadlessPlatform::stopIfDue() {
    if (deliveredAtMs_ && virtualMs_ + timeToleranceMs >= *deliveredAtMs_ + runMs_)
        throw SessionOver{};
}

void HeadlessPlatform::stopAtKeyWait() {
    virtualMs_ = std::max(virtualMs_, *deliveredAtMs_ + runMs_);
    throw SessionOver{};
}

void HeadlessPlatform::collectKeys(KeyQueue& keys, bool wait) {
    release(keys, true);
    noteDelivered(keys);
    stopIfDue();
    if (!wait || !keys.empty()) return;

    // The program waits for a key: nothing moves but the clock, so go straight
    // to the moment the script lets the next key go, or to the end.
    pacer_.stop();
    lastFrameEnd_.reset();
    while (keys.empty()) {
        if (scriptReleased()) stopAtKeyWait();
        // A ball count cannot grow while the program waits for a key.
        const auto holdEndsAtMs = script_->holdEndsAtMs();
        if (!holdEndsAtMs) throw SessionOver{};
        virtualMs_ = std::max(virtualMs_, *holdEndsAtMs);
        release(keys, true);
        noteDelivered(keys);
    }
}

void HeadlessPlatform::waitFrame(double periodMs, KeyQueue& keys) {
    release(keys, false);
    noteDelivered(keys);
    if (realtime_) sleepUntilFrameEnd(periodMs);
    virtualMs_ += virtualFrameMs(periodMs);
    ++frames_;
    release(keys, false);
}

void HeadlessPlatform::sleepUntilFrameEnd(double periodMs) {
    const double deadlineMs = pacer_.deadlineMs(steadyClockMs(), periodMs);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(deadlineMs - steadyClockMs()));

    const auto frameEnd = RealClock::now();
    if (lastFrameEnd_)
        frameLengthsMs_.push_back(
            std::chrono::duration<double, std::milli>(frameEnd - *lastFrameEnd_).count());
    lastFrameEnd_ = frameEnd;
}

std::optional<double> HeadlessPlatform::heldBackMs() const {
    const auto holdEndsAtMs = script_ ? script_->holdEndsAtMs() : std::nullopt;
    if (!holdEndsAtMs) return std::nullopt;
    return std::max(0.0, *holdEndsAtMs - virtualMs_);
}

float HeadlessPlatform::timeOfDay() { return timeOfDay_ ? *timeOfDay_ : localTimeOfDay(); }

}  // namespace morvik
