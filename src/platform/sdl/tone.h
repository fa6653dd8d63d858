#pragma once
// The bell: a short square wave queued on an audio device that is open only
// while a tone plays, so that no audio thread wakes between tones. The audio
// driver is started once. Without audio the program stays silent and goes on.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace morvik {

class Tone {
public:
    Tone();
    ~Tone();
    Tone(const Tone&) = delete;
    Tone& operator=(const Tone&) = delete;

    // Queues one tone and returns at once.
    void play();
    // Closes the device once its tones have played out; called from the event loop.
    void closeIfPlayedOut();
    // Milliseconds until closeIfPlayedOut has work; none while no device is open.
    std::optional<int> msUntilPlayedOut() const;

private:
    using Clock = std::chrono::steady_clock;

    bool driverStarted_ = false;
    std::uint32_t device_ = 0;  // 0: none open
    Clock::time_point playedOutAt_;
    std::vector<std::int16_t> samples_;
};

}  // namespace morvik
