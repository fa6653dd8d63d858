#pragma once
// The keys of a run that has no keyboard, as the headless platform asks for
// them: a key script played by its own rules (lesson/key_script_player.h),
// kept apart so that the platform needs to know no script.

#include <optional>

#include "platform/platform.h"

namespace morvik {

// A frame of the fastest pace holds nothing; on the virtual clock of a run
// with scripted keys it counts as this much, so that a {wait} of the script
// still ends while balls fall.
inline constexpr double fastestFrameVirtualMs = 0.1;

// What a frame of `periodMs` adds to that clock.
inline double virtualFrameMs(double periodMs) {
    return periodMs > 0 ? periodMs : fastestFrameVirtualMs;
}

class ScriptedKeys {
public:
    virtual ~ScriptedKeys() = default;

    // Appends the keys that are due at `nowMs` of the run's clock. A poll of
    // the keys is `atKeyPoll`; a frame's end is not.
    virtual void release(KeyQueue& keys, double nowMs, bool atKeyPoll) = 0;
    // Every key has gone out.
    virtual bool over() const = 0;
    // When the hold that keeps the next keys back ends, if a timed one does.
    virtual std::optional<double> holdEndsAtMs() const = 0;
    virtual void ballsDropped(float count) = 0;
    // The program has thrown away the keys typed ahead; a script that holds
    // some back for want of room in the queue drops those too.
    virtual void keysDiscarded() = 0;
};

}  // namespace morvik
