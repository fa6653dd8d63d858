#include "lesson/replay_platform.h"

#include <algorithm>
#include <utility>

namespace morvik {

ReplayPlatform::ReplayPlatform(Platform& inner, KeyScript script, std::function<void(ReplayEnd)> onEnd)
    : ForwardingPlatform(inner), script_(std::move(script)), onEnd_(std::move(onEnd)) {}

void ReplayPlatform::end(ReplayEnd how) {
    replaying_ = false;
    if (onEnd_) onEnd_(how);
}

bool ReplayPlatform::userTookOver(KeyQueue& userKeys, KeyQueue& keys) {
    if (userKeys.empty()) return false;
    for (auto& key : userKeys) keys.push_back(std::move(key));
    end(ReplayEnd::UserTookOver);
    return true;
}

void ReplayPlatform::ballsDropped(float count) { script_.ballsDropped(count); }

bool ReplayPlatform::scriptCollects(KeyQueue& keys, bool wait) {
    script_.release(keys, scriptMs_, true);
    if (!delivered_ && scriptDelivered(keys)) delivered_ = true;
    // The program waits for a key: the script's clock goes straight to the
    // end of its wait. A ball count cannot grow meanwhile.
    while (!delivered_ && wait && keys.empty() && script_.holdEndsAtMs()) {
        scriptMs_ = std::max(scriptMs_, *script_.holdEndsAtMs());
        script_.release(keys, scriptMs_, true);
        delivered_ = scriptDelivered(keys);
    }
    if (delivered_ || (wait && keys.empty())) {
        end(ReplayEnd::ScriptOver);
        return false;
    }
    return true;
}

void ReplayPlatform::collectKeys(KeyQueue& keys, bool wait) {
    if (!replaying_) return inner_.collectKeys(keys, wait);
    KeyQueue userKeys;
    inner_.collectKeys(userKeys, false);
    if (userTookOver(userKeys, keys)) return;
    if (!scriptCollects(keys, false)) return inner_.collectKeys(keys, wait);
    if (!wait || !keys.empty()) return;

    // The program waits for a key that the script holds back: that wait
    // lasts as long on the clock, unless the user comes first.
    if (const auto endsAtMs = script_.holdEndsAtMs(); endsAtMs && *endsAtMs > scriptMs_) {
        inner_.waitFrame(*endsAtMs - scriptMs_, userKeys);
        if (userTookOver(userKeys, keys)) return;
    }
    if (!scriptCollects(keys, true)) inner_.collectKeys(keys, wait);
}

void ReplayPlatform::keysDiscarded() {
    if (replaying_) script_.keysDiscarded();
}

void ReplayPlatform::waitFrame(double periodMs, KeyQueue& keys) {
    if (!replaying_) return inner_.waitFrame(periodMs, keys);
    KeyQueue userKeys;
    inner_.waitFrame(periodMs, userKeys);
    if (userTookOver(userKeys, keys)) return;
    script_.release(keys, scriptMs_, false);
    if (scriptDelivered(keys)) delivered_ = true;
    scriptMs_ += virtualFrameMs(periodMs);
    script_.release(keys, scriptMs_, false);
}

}  // namespace morvik
