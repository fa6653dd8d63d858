#pragma once
// The platform of a headless run: a virtual clock, scripted keys, no window
// and no sound.
//
// Virtual time moves only in the frame delay and when the program waits for a
// key that the script holds back (a frame of the fastest pace counts as
// fastestFrameVirtualMs). Keys enter the queue when the script releases them;
// a run without a script has no keys. The run is over (SessionOver) at the
// first key poll or key wait at which the whole script has been released and
// taken and `runMs` has passed since that first became so.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_pacing.h"
#include "platform/platform.h"
#include "platform/program_events.h"
#include "platform/scripted_keys.h"

namespace morvik {

struct HeadlessPlatformOptions {
    std::unique_ptr<ScriptedKeys> script{};
    double runMs = 0;
    std::optional<float> timeOfDay{};  // the real time of day when none is given
    bool realtime = false;           // frames last as long on the real clock
};

// The device, and an observer of the pace and of what the script's keys wait for.
class HeadlessPlatform : public Platform, public ProgramEvents {
public:
    explicit HeadlessPlatform(HeadlessPlatformOptions options);

    void present(const Screen&, const ChangedAreas&) override {}  // the screen is read at the end
    bool showsScreen() const override { return false; }
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void beep() override { ++beeps_; }
    void say(const std::string& text) override { said_.push_back(text); }
    float timeOfDay() override;
    void paceChanged(int factor) override { pace_ = factor; }
    void ballsDropped(float count) override {
        if (script_) script_->ballsDropped(count);
    }
    // The keys typed ahead are thrown away: those the script still holds too.
    void keysDiscarded() override {
        if (script_) script_->keysDiscarded();
    }

    // Virtual ms until a {wait} of the script lets the next key go; none
    // when no wait holds the keys back.
    std::optional<double> heldBackMs() const;

    // The pace the program last announced; 1 before it announces one.
    int pace() const { return pace_; }
    long frames() const { return frames_; }
    long beeps() const { return beeps_; }
    // What the program said for a screen reader, in turn.
    const std::vector<std::string>& said() const { return said_; }
    double virtualMs() const { return virtualMs_; }
    // With realtime: the real length of each frame that followed another frame
    // with no key wait between them.
    const std::vector<double>& frameLengthsMs() const { return frameLengthsMs_; }

private:
    using RealClock = std::chrono::steady_clock;

    void release(KeyQueue& keys, bool atKeyPoll);
    bool scriptReleased() const { return !script_ || script_->over(); }
    void noteDelivered(const KeyQueue& keys);
    void stopIfDue();
    [[noreturn]] void stopAtKeyWait();
    void sleepUntilFrameEnd(double periodMs);

    std::unique_ptr<ScriptedKeys> script_;
    std::optional<double> deliveredAtMs_;   // when all was released and taken
    double runMs_;
    std::optional<float> timeOfDay_;
    bool realtime_;

    double virtualMs_ = 0;
    long frames_ = 0;
    long beeps_ = 0;
    std::vector<std::string> said_;
    int pace_ = 1;

    FramePacer pacer_;
    std::optional<RealClock::time_point> lastFrameEnd_;
    std::vector<double> frameLengthsMs_;
};

}  // namespace morvik
