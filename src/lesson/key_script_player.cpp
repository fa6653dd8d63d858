#include "lesson/key_script_player.h"

namespace morvik {
namespace {

// Frames of a third of a millisecond add up to a whole wait a hair early or late.
constexpr double timeToleranceMs = 1e-6;

}  // namespace

void KeyScriptPlayer::release(KeyQueue& keys, double nowMs, bool atKeyPoll) {
    while (!over()) {
        const ScriptItem& item = script_[nextItem_];
        if (const auto* key = std::get_if<ScriptKey>(&item)) {
            keys.push_back(key->text);
        } else if (const auto* wait = std::get_if<ScriptWait>(&item)) {
            if (!waitEndsAtMs_) {
                if (!keys.empty()) return;  // it starts once the keys before it are taken
                waitEndsAtMs_ = nowMs + wait->ms;
            }
            if (nowMs + timeToleranceMs < *waitEndsAtMs_) return;
            waitEndsAtMs_.reset();
        } else {
            const auto& balls = std::get<ScriptBalls>(item);
            if (!atKeyPoll || static_cast<double>(ballsDropped_) < static_cast<double>(balls.count)) return;
        }
        ++nextItem_;
    }
}

}  // namespace morvik
