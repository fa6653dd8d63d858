#pragma once
// The device the program runs on: a window, a page or a test. It shows the
// screen, hands over the keys, holds the frames, plays the tone, tells the
// time of day and speaks. What the program does besides (a key taken, a
// ball landed, the pace changed) goes to observers (program_events.h).

#include <deque>
#include <string>

#include "pc/screen.h"
#include "picture/changed_areas.h"

namespace morvik {

// Key texts as the program sees them: one character, or code 0 and a scan code.
using KeyQueue = std::deque<std::string>;

// Thrown by a platform when the session is over from outside the program:
// the window was closed, SIGTERM arrived, or a scripted run has reached its end.
// It unwinds to the driver, which leaves the state as it stood.
struct SessionOver {};

class Platform {
public:
    virtual ~Platform() = default;

    // The screen has changed since it was last shown, only within `changed`:
    // a platform that keeps what it showed needs to draw only those areas.
    // `screen` lasts the run and stays as it is until the frame or the key
    // wait that follows, so a platform may show it then without a copy.
    virtual void present(const Screen& screen, const ChangedAreas& changed) = 0;
    // Whether anyone sees what is presented; where nobody does (the runner,
    // which reads the screen at the end), no record of the changes is kept.
    virtual bool showsScreen() const { return true; }

    // Appends the keys that have arrived. With `wait`, blocks until something
    // happens (a key, a redraw, a close) instead of returning at once.
    virtual void collectKeys(KeyQueue& keys, bool wait) = 0;

    // Holds the current frame on screen for `periodMs` after the end of the
    // previous frame (so frames do not drift), collecting keys meanwhile.
    // Frames shorter than a millisecond, and those of 0 (the fastest pace),
    // are too short to hold one by one (platform/frame_schedule.h).
    virtual void waitFrame(double periodMs, KeyQueue& keys) = 0;

    // A short tone that does not block.
    virtual void beep() = 0;

    // Seconds since midnight, with hundredths.
    virtual float timeOfDay() = 0;

    // A sentence for a screen reader, UTF-8; a device without speech is silent.
    virtual void say(const std::string& /*text*/) {}
};

}  // namespace morvik
