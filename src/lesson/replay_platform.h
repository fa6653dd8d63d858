#pragma once
// Plays a key script into the program on a real platform at that platform's
// pace: balls fall at their real speed, and a wait of the script lasts as
// long on the clock. The script's keys come exactly where a headless run of
// the same script takes them. A key of the user's stops the replay and is
// the program's, and so are all keys after it; so are all keys once the
// script is over.

#include <functional>

#include "lesson/key_script_player.h"
#include "platform/forwarding_platform.h"
#include "platform/program_events.h"

namespace morvik {

enum class ReplayEnd { ScriptOver, UserTookOver };

// A wrapper of the device for the keys, and an observer of the balls and
// the discarded keys, which a script's {balls N} and its keys wait for.
class ReplayPlatform final : public ForwardingPlatform, public ProgramEvents {
public:
    ReplayPlatform(Platform& inner, KeyScript script, std::function<void(ReplayEnd)> onEnd);

    bool replaying() const { return replaying_; }

    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void keysDiscarded() override;
    void ballsDropped(float count) override;

private:
    // True when the user's keys stopped the replay; they go on to the program.
    bool userTookOver(KeyQueue& userKeys, KeyQueue& keys);
    void end(ReplayEnd how);
    // Lets the script release its keys; false once it is over.
    bool scriptCollects(KeyQueue& keys, bool wait);
    // Over once every key has gone out and the program has taken it.
    bool scriptDelivered(const KeyQueue& keys) const { return script_.over() && keys.empty(); }

    KeyScriptPlayer script_;
    double scriptMs_ = 0;  // the script's clock: the frames and the waits of the replay
    std::function<void(ReplayEnd)> onEnd_;
    bool replaying_ = true;
    bool delivered_ = false;  // once so, the script is over at the next key poll
};

}  // namespace morvik
