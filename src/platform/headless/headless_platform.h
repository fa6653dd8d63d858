#pragma once
// The platform of a headless run: a virtual clock, a scripted keyboard, no
// window and no sound.
//
// Virtual time moves only in the frame delay and when the program waits for a
// key that the script holds back. A frame of the fastest pace, which holds
// nothing, counts as fastestFrameVirtualMs, so that a {wait} of the script
// still ends while the balls fall at that pace. Keys enter the queue when the script
// releases them. The run is over (SessionOver) at the first key poll or key
// wait at which the whole script has been released and taken and `runMs` has
// passed since that first became so.

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/frame_pacing.h"
#include "platform/headless/key_script.h"
#include "platform/platform.h"

namespace morvik {

inline constexpr double fastestFrameVirtualMs = 0.1;

struct HeadlessPlatformOptions {
    KeyScript script{};
    double runMs = 0;
    std::optional<float> timeOfDay{};  // the real time of day when none is given
    bool realtime = false;           // frames last as long on the real clock
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(HeadlessPlatformOptions options);

    // Where {balls N} reads the number of balls dropped; none counts as 0.
    void watchBallsDropped(const float* ballsDropped) { ballsDropped_ = ballsDropped; }

    void present(const Screen&) override {}  // the screen is read at the end
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void beep() override { ++beeps_; }
    float timeOfDay() override;
    void paceChanged(int factor) override { pace_ = factor; }

    // Virtual ms until a {wait} of the script lets the next key go; none
    // when no wait holds the keys back.
    std::optional<double> heldBackMs() const;

    // The pace the program last announced; 1 before it announces one.
    int pace() const { return pace_; }
    long frames() const { return frames_; }
    long beeps() const { return beeps_; }
    double virtualMs() const { return virtualMs_; }
    // With realtime: the real length of each frame that followed another frame
    // with no key wait between them.
    const std::vector<double>& frameLengthsMs() const { return frameLengthsMs_; }

private:
    using RealClock = std::chrono::steady_clock;

    void release(KeyQueue& keys, bool atKeyPoll);
    void noteDelivered(const KeyQueue& keys);
    bool scriptReleased() const { return nextItem_ == script_.size(); }
    void stopIfDue();
    [[noreturn]] void stopAtKeyWait();
    void sleepUntilFrameEnd(double periodMs);

    KeyScript script_;
    std::size_t nextItem_ = 0;
    std::optional<double> waitEndsAtMs_;    // of the {wait} at nextItem_, once it runs
    std::optional<double> deliveredAtMs_;   // when all was released and taken
    double runMs_;
    std::optional<float> timeOfDay_;
    bool realtime_;
    const float* ballsDropped_ = nullptr;

    double virtualMs_ = 0;
    long frames_ = 0;
    long beeps_ = 0;
    int pace_ = 1;

    FramePacer pacer_;
    std::optional<RealClock::time_point> lastFrameEnd_;
    std::vector<double> frameLengthsMs_;
};

}  // namespace morvik
