#include "lesson/key_script_player.h"

namespace morvik {
namespace {

// Frames of a third of a millisecond add up to a whole wait a hair early or late.
constexpr double timeToleranceMs = 1e-6;

// Keys typed ahead stay in the script until the queue has room for them, so
// that a script of a million keys does not become a million queued texts.
// The program sees the same keys: it takes them one at a time, and a flush
// of the queue throws away those still in the script too.
constexpr std::size_t mostQueuedKeys = 64;

}  // namespace

void KeyScriptPlayer::releaseItems(KeyQueue& keys, double nowMs, bool atKeyPoll) {
    heldByBalls_ = false;
    while (!over()) {
        const ScriptItem& item = script_.current();
        if (const auto* balls = std::get_if<ScriptBalls>(&item)) {
            heldByBalls_ = !atKeyPoll || static_cast<double>(ballsDropped_) < static_cast<double>(balls->count);
            if (heldByBalls_) return;
        } else if (const auto* key = std::get_if<ScriptKey>(&item)) {
            if (keys.size() >= mostQueuedKeys) return;
            keys.push_back(key->text);
        } else {
            const auto& wait = std::get<ScriptWait>(item);
            if (!waitEndsAtMs_) {
                if (!keys.empty()) return;  // it starts once the keys before it are taken
                waitEndsAtMs_ = nowMs + wait.ms;
            }
            if (nowMs + timeToleranceMs < *waitEndsAtMs_) return;
            waitEndsAtMs_.reset();
        }
        script_.advance();
    }
}

void KeyScriptPlayer::keysDiscarded() {
    while (!over() && std::holds_alternative<ScriptKey>(script_.current())) script_.advance();
}

}  // namespace morvik
