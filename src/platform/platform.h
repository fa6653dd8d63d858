#pragma once
// What differs between a run in a window, on a page and in a test: showing
// the screen, where keys come from, how time passes, the tone, the time of
// day, and where a kept moment goes.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "keep/snapshot.h"
#include "pc/screen.h"
#include "picture/changed_areas.h"

namespace morvik {

// Key texts as the program sees them: one character, or code 0 and a scan code.
using KeyQueue = std::deque<std::string>;

// Thrown by a platform when the session is over from outside the program:
// the window was closed, SIGTERM arrived, or a scripted run has reached its end.
// It unwinds to the driver, which leaves the state as it stood.
struct SessionOver {};

// The user asked to keep this moment (F12 in the window, a save button on the
// page): the picture as the platform showed it then, and which files.
struct KeepRequest {
    Screen shown;
    bool picture = true;
    bool counts = true;
};

// Rows of cells, UTF-8, the first row the heads: the statistics of a run as
// a platform shows them beside the picture.
using TextTable = std::vector<std::vector<std::string>>;

// The factor of the fastest pace, as a platform is told it.
inline constexpr int fastestPace = 0;

class Platform {
public:
    virtual ~Platform() = default;

    // The screen has changed since it was last shown, only within `changed`:
    // a platform that keeps what it showed needs to draw only those areas.
    virtual void present(const Screen& screen, const ChangedAreas& changed) = 0;
    // Whether anyone sees what is presented; where nobody does (the runner,
    // which reads the screen at the end), no record of the changes is kept.
    virtual bool showsScreen() const { return true; }

    // Appends the keys that have arrived. With `wait`, blocks until something
    // happens (a key, a redraw, a close) instead of returning at once.
    virtual void collectKeys(KeyQueue& keys, bool wait) = 0;

    // Holds the current frame on screen for `periodMs` after the end of the
    // previous frame (so frames do not drift), collecting keys meanwhile. A
    // period of 0 holds nothing: the screen is shown only when a display
    // refresh has passed since it was last shown, the keys that have arrived
    // are collected, and the call returns at once.
    virtual void waitFrame(double periodMs, KeyQueue& keys) = 0;

    // A short tone that does not block.
    virtual void beep() = 0;

    // Seconds since midnight, with hundredths.
    virtual float timeOfDay() = 0;

    // The pace of the balls has changed: a factor of 1, 2, 4, 8, 16 or 32, or 0 for the fastest.
    virtual void paceChanged(int /*factor*/) {}

    // The ball total at which the balls will stop, or none.
    virtual void dropTargetChanged(std::optional<float> /*ballTotal*/) {}

    // The program has taken this key from the queue, or has thrown away the
    // keys waiting there; a recording of the run follows these.
    virtual void keyTaken(const std::string& /*keyText*/) {}
    virtual void keysDiscarded() {}

    // The program has counted another ball; a key script's {balls N} waits
    // for this count.
    virtual void ballsDropped(float /*count*/) {}

    // Whether the program reads an entry at this wait (the prompt), where Tab
    // and the editing keys are its own; a page gives them to the browser
    // elsewhere.
    virtual void entryOpen(bool /*open*/) {}

    // A sentence for a screen reader, UTF-8.
    virtual void say(const std::string& /*text*/) {}

    // A request to keep this moment, handed over once; the front end, which
    // sees the record, makes the files (keep/snapshot.h) and hands them back
    // to be put where this platform's user finds them. A request holds a whole
    // screen, so it is taken only when one is waiting, which is asked every frame.
    virtual bool keepRequestWaiting() const { return false; }
    virtual std::optional<KeepRequest> takeKeepRequest() { return std::nullopt; }
    virtual void deliverKept(const KeptFiles& /*files*/, const KeepRequest& /*request*/) {}

    // The record's counts, for a platform that shows them beside the picture
    // (the page's hidden table), whenever they are due again; the front end,
    // which sees the record, hands them over.
    virtual bool countsDue() const { return false; }
    virtual void showCounts(const SnapshotCounts& /*counts*/) {}
    // The same for the statistics of the run, for a platform that shows them.
    virtual bool statisticsDue() const { return false; }
    virtual void showStatistics(const TextTable& /*statistics*/) {}
};

}  // namespace morvik
