/*
 * Joins changed areas and decides in each frame whether they are due, while present() answers by
 * the pace the last frame() set.
 */
#include "platform/frame_schedule.h"

namespace morvik {

bool FrameSchedule::present(const Screen& screen, const ChangedAreas& changed) {
    latest_ = &screen;
    for (const PixelRect& area : changed.areas()) waiting_.add(area);
    return !shortFrames_;
}

FrameTurn FrameSchedule::frame(double periodMs) {
    shortFrames_ = periodMs < shortestHeldFrameMs;
    if (!shortFrames_)
        return {.due = true, .deadlineMs = pacer_.deadlineMs(clockMs_(), periodMs)};
    if (periodMs <= 0) pacer_.stop();
    // Fifteen short frames in sixteen return here without reading the clock; at 0.5 ms each, the
    // sixteenth moves the deadline by 8 ms.
    if (++framesSinceClockRead_ < framesPerClockRead) return {};
    framesSinceClockRead_ = 0;
    // The deadline moves on by all the frames since the clock was last read.
    const double nowMs = lastReadMs_ = clockMs_();
    FrameTurn turn;
    if (periodMs > 0) turn.deadlineMs = pacer_.deadlineMs(nowMs, periodMs * framesPerClockRead);
    if (nowMs >= lastTurnMs_ + displayRefreshMs) {
        lastTurnMs_ = nowMs;
        turn.due = true;
    }
    return turn;
}

}  // namespace morvik
