#pragma once
// Plays a key script: each key goes out when the waits and ball counts
// before it let it go, by the clock of whoever plays it. The headless
// platform plays one by its virtual time, the replay by the frames it shows.

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "lesson/key_script.h"
#include "platform/scripted_keys.h"

namespace morvik {

class KeyScriptPlayer final : public ScriptedKeys {
public:
    explicit KeyScriptPlayer(KeyScript script) : script_(std::move(script)) {}

    // A {balls N} lets go only at a key poll: the program polls only between
    // balls, so the last ball has landed. A {wait MS} starts once the keys
    // before it have been taken.
    void release(KeyQueue& keys, double nowMs, bool atKeyPoll) override {
        // A long run stands at a {balls N} for most of its frames, and only a
        // key poll lets one go.
        if (heldByBalls_ && !atKeyPoll) return;
        releaseItems(keys, nowMs, atKeyPoll);
    }
    bool over() const override { return script_.atEnd(); }
    std::optional<double> holdEndsAtMs() const override { return waitEndsAtMs_; }
    void ballsDropped(float count) override { ballsDropped_ = count; }
    // The program has thrown away the keys typed ahead: those the script
    // still holds back for want of room in the queue go too.
    void keysDiscarded() override;

private:
    void releaseItems(KeyQueue& keys, double nowMs, bool atKeyPoll);

    KeyScript script_;                    // read up to the next item to let go
    std::optional<double> waitEndsAtMs_;  // of the {wait} there, once it runs
    float ballsDropped_ = 0;
    bool heldByBalls_ = false;  // the item there is a {balls N} not yet reached
};

// A player of the script in `text`; throws std::invalid_argument as
// parseKeyScript does.
inline std::unique_ptr<ScriptedKeys> playKeyScript(std::string_view text) {
    return std::make_unique<KeyScriptPlayer>(parseKeyScript(text));
}

}  // namespace morvik
