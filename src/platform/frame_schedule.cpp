#include "platform/frame_schedule.h"

#include <utility>

namespace morvik {

FrameSchedule::FrameSchedule(Show show, Clock clockMs) : show_(std::move(show)), clockMs_(std::move(clockMs)) {}

void FrameSchedule::present(const Screen& screen, const ChangedAreas& changed) {
    for (const PixelRect& area : changed.areas()) {
        copyArea(screen, latest_, area);
        waiting_.add(area);
    }
    if (!shortFrames_) showWaiting();
}

void FrameSchedule::showWaiting() {
    if (waiting_.empty()) return;
    show_(latest_, waiting_.areas());
    waiting_.clear();
}

void FrameSchedule::stop() {
    pacer_.stop();
    showWaiting();
}

FrameTurn FrameSchedule::frame(double periodMs) {
    shortFrames_ = periodMs < shortestHeldFrameMs;
    if (!shortFrames_) {
        showWaiting();
        return {.takeEvents = true, .deadlineMs = pacer_.deadlineMs(clockMs_(), periodMs)};
    }
    if (periodMs <= 0) pacer_.stop();
    if (++framesSinceClockRead_ < framesPerClockRead) return {};
    framesSinceClockRead_ = 0;
    // The deadline moves on by all the frames since the clock was last read.
    const double nowMs = clockMs_();
    FrameTurn turn;
    if (periodMs > 0) turn.deadlineMs = pacer_.deadlineMs(nowMs, periodMs * framesPerClockRead);
    if (nowMs >= lastTurnMs_ + displayRefreshMs) {
        lastTurnMs_ = nowMs;
        showWaiting();
        turn.takeEvents = true;
    }
    return turn;
}

}  // namespace morvik
