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

void HeadlessPlatform::noteDelivered(const KeyQueue& keys) {
    if (!deliveredAtMs_ && script_.over() && keys.empty()) deliveredAtMs_ = script_.nowMs();
}

void HeadlessPlatform::stopIfDue() {
    if (deliveredAtMs_ && script_.nowMs() + timeToleranceMs >= *deliveredAtMs_ + runMs_)
        throw SessionOver{};
}

void HeadlessPlatform::stopAtKeyWait() {
    script_.setNowMs(std::max(script_.nowMs(), *deliveredAtMs_ + runMs_));
    throw SessionOver{};
}

void HeadlessPlatform::collectKeys(KeyQueue& keys, bool wait) {
    script_.release(keys, true);
    noteDelivered(keys);
    stopIfDue();
    if (!wait || !keys.empty()) return;

    // The program waits for a key: nothing moves but the clock, so go straight
    // to the moment the script lets the next key go, or to the end.
    pacer_.stop();
    lastFrameEnd_.reset();
    while (keys.empty()) {
        if (script_.over()) stopAtKeyWait();
        // A ball count cannot grow while the program waits for a key.
        if (!script_.skipToWaitEnd()) throw SessionOver{};
        script_.release(keys, true);
        noteDelivered(keys);
    }
}

void HeadlessPlatform::waitFrame(double periodMs, KeyQueue& keys) {
    script_.release(keys, false);
    noteDelivered(keys);
    if (realtime_) sleepUntilFrameEnd(periodMs);
    script_.advanceFrame(periodMs);
    ++frames_;
    script_.release(keys, false);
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

float HeadlessPlatform::timeOfDay() { return timeOfDay_ ? *timeOfDay_ : localTimeOfDay(); }

}  // namespace morvik
