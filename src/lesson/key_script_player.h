#pragma once
// Plays a key script by a virtual clock of its own: each key goes out when
// the waits and ball counts before it let it go. It needs no platform; the
// headless platform and the replay each drive one with their own time.

#include <cstddef>
#include <optional>
#include <utility>

#include "lesson/key_script.h"
#include "platform/platform.h"

namespace morvik {

// A frame of the fastest pace holds nothing; on the virtual clock it counts
// as this much, so that a {wait} of the script still ends while balls fall.
inline constexpr double fastestFrameVirtualMs = 0.1;

class KeyScriptPlayer {
public:
    explicit KeyScriptPlayer(KeyScript script) : script_(std::move(script)) {}

    // Appends the keys that are due. A {balls N} lets go only at a key poll:
    // the program polls only between balls, so the last ball has landed.
    void release(KeyQueue& keys, bool atKeyPoll);

    void ballsDropped(float count) { ballsDropped_ = count; }
    void advance(double ms) { nowMs_ += ms; }
    // One frame of the animation: its period, or fastestFrameVirtualMs for a period of 0.
    void advanceFrame(double periodMs) { advance(periodMs > 0 ? periodMs : fastestFrameVirtualMs); }
    // To the end of the running {wait}; false when none runs.
    bool skipToWaitEnd();
    // The program has thrown away the keys typed ahead: those the script
    // still holds back for want of room in the queue go too.
    void keysDiscarded();

    // Every item has been let go.
    bool over() const { return script_.atEnd(); }
    // Virtual ms until the running {wait} ends; none when none runs.
    std::optional<double> heldBackMs() const;
    double nowMs() const { return nowMs_; }
    void setNowMs(double ms) { nowMs_ = ms; }

private:
    KeyScript script_;                    // read up to the next item to let go
    std::optional<double> waitEndsAtMs_;  // of the {wait} there, once it runs
    double nowMs_ = 0;
    float ballsDropped_ = 0;
};

}  // namespace morvik
