#pragma once
// When a frame ends, on any platform. Each frame is held one period. As long
// as frames follow each other on time, a deadline is the previous one plus one
// period, so that frames do not drift. After a stop (the program waited for a
// key, or came late for any other reason) the next frame is timed afresh from
// the moment it is asked for, so that it too lasts a whole period.

#include <chrono>
#include <optional>

namespace morvik {

// At the fastest pace frames hold nothing, and the screen is shown at most
// once a display refresh, at 60 Hz.
inline constexpr double displayRefreshMs = 1000.0 / 60;

// Frames shorter than this are too short for a timer to hold one by one: they
// follow each other at once while they are on time, a wait catches up when
// they run ahead, and their screens are shown once a display refresh, as at
// the fastest pace.
inline constexpr double shortestHeldFrameMs = 1.0;

// A frame asked for later than this after the previous deadline follows a stop.
inline constexpr double frameOnTimeToleranceMs = 1.0;

// The deadline of a frame of `periodMs` asked for at `nowMs`, after a frame
// whose deadline was `previousDeadlineMs` (none after a stop). Times are in
// milliseconds on one steady clock.
double nextFrameDeadlineMs(std::optional<double> previousDeadlineMs, double nowMs,
                           double periodMs);

// Now on the steady clock, as the rule takes it.
inline double steadyClockMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The rule above with its memory of the previous deadline.
class FramePacer {
public:
    double deadlineMs(double nowMs, double periodMs) {
        previousDeadlineMs_ = nextFrameDeadlineMs(previousDeadlineMs_, nowMs, periodMs);
        return *previousDeadlineMs_;
    }
    // The program stopped to wait for a key.
    void stop() { previousDeadlineMs_.reset(); }

private:
    std::optional<double> previousDeadlineMs_;
};

}  // namespace morvik
