#pragma once
// When a back end shows the screen, reads its events and holds a frame, at
// every pace. Frames of a held pace show their screen at once, read the
// events and last one period (frame_pacing.h). Frames shorter than
// shortestHeldFrameMs (the fastest paces) come many times a display refresh:
// their changed areas are joined, and once a display refresh the latest
// screen is shown within them and the events are read. The screens are not
// copied: the program leaves the one it presented as it is until the frame or
// the key wait that follows (platform.h). The
// clock is read every few such frames only, as it costs more than a frame.

#include <optional>

#include "pc/screen.h"
#include "picture/changed_areas.h"
#include "platform/frame_pacing.h"

namespace morvik {

// A frame of the fastest paces lasts well under a microsecond; this many of
// them are still far less than a display refresh.
inline constexpr int framesPerClockRead = 16;

// What a back end does in one frame.
struct FrameTurn {
    bool due = false;                    // show what waits now, and read the keys and the other events
    std::optional<double> deadlineMs{};  // hold the frame until then; none: return at once
};

// The back end asks, and draws what it is told: the latest screen within the
// waiting areas, after which it calls shown().
class FrameSchedule {
public:
    using Clock = double (*)();

    explicit FrameSchedule(Clock clockMs = steadyClockMs) : clockMs_(clockMs) {}

    // The screen has changed within `changed`; true when it is to be shown
    // at once: always, unless frames are short, when it waits for the next
    // display refresh.
    bool present(const Screen& screen, const ChangedAreas& changed);
    // A frame of `periodMs` is asked for.
    FrameTurn frame(double periodMs);
    // The program stops to wait for a key: the next frame is timed afresh,
    // and what waits is to be shown.
    void stop() { pacer_.stop(); }

    // The screen as last presented, shown or not, while anything waits, and
    // where it changed since it was last shown.
    const Screen& latest() const { return *latest_; }
    const ChangedAreas& waitingAreas() const { return waiting_; }
    // The back end has shown the latest screen within the waiting areas.
    void shown() { waiting_.clear(); }

    // The last frame was short: screens wait, and events are read in the frames.
    bool shortFrames() const { return shortFrames_; }
    // Now, for what is due a few times a second: at the short frames the
    // clock as a frame last read it, at most framesPerClockRead frames ago.
    double nowMs() const { return shortFrames_ ? lastReadMs_ : clockMs_(); }

private:
    Clock clockMs_;
    FramePacer pacer_;
    const Screen* latest_ = nullptr;
    ChangedAreas waiting_;
    bool shortFrames_ = false;
    int framesSinceClockRead_ = 0;
    double lastReadMs_ = 0;
    double lastTurnMs_ = -displayRefreshMs;
};

}  // namespace morvik
