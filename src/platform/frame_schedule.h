#pragma once
// When a back end shows the screen, reads its events and holds a frame, at
// every pace. Frames of a held pace show their screen at once, read the
// events and last one period (frame_pacing.h). Frames shorter than
// shortestHeldFrameMs (the fastest paces) come many times a display refresh:
// their screens wait, the changed areas with their pixels joined, and once a
// display refresh the latest screen is shown and the events are read. The
// clock is read every few such frames only, as it costs more than a frame.

#include <functional>
#include <optional>
#include <span>

#include "pc/screen.h"
#include "picture/changed_areas.h"
#include "platform/frame_pacing.h"

namespace morvik {

// A frame of the fastest paces lasts well under a microsecond; this many of
// them are still far less than a display refresh.
inline constexpr int framesPerClockRead = 16;

// What a back end does in one frame.
struct FrameTurn {
    bool takeEvents = false;             // read the keys and the window's or page's events
    std::optional<double> deadlineMs{};  // hold the frame until then; none: return at once
};

class FrameSchedule {
public:
    // The back end's drawing of the changed areas of a screen.
    using Show = std::function<void(const Screen& screen, std::span<const PixelRect> areas)>;
    using Clock = std::function<double()>;

    explicit FrameSchedule(Show show, Clock clockMs = steadyClockMs);

    // The screen has changed within `changed`: shown at once, unless frames
    // are short, when it waits for the next display refresh.
    void present(const Screen& screen, const ChangedAreas& changed);
    // A frame of `periodMs` is asked for.
    FrameTurn frame(double periodMs);
    // The program stops to wait for a key: what waits is shown, and the next
    // frame is timed afresh.
    void stop();
    // Shows what waits now (a picture to keep is the one on the screen).
    void showWaiting();

    // The last frame was short: screens wait, and events are read in the frames.
    bool shortFrames() const { return shortFrames_; }
    // The screen as last presented, shown or not.
    const Screen& latest() const { return latest_; }

private:
    Show show_;
    Clock clockMs_;
    FramePacer pacer_;
    Screen latest_;
    ChangedAreas waiting_;
    bool shortFrames_ = false;
    int framesSinceClockRead_ = 0;
    double lastTurnMs_ = -displayRefreshMs;
};

}  // namespace morvik
