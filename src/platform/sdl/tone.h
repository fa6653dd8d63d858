#pragma once
// The bell: a short square wave queued on an audio device. The device is open
// only while it has something to play: an open device's thread wakes for
// every buffer, silence or not. Without audio the program stays silent and
// goes on.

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
    // Closes the device once what was queued has been played.
    void closeWhenPlayed();
    // Milliseconds until closeWhenPlayed can close the device; none while it is closed.
    std::optional<int> msUntilPlayed() const;

private:
    bool driverStarted_ = false;
    std::uint32_t device_ = 0;  // 0: none open
    std::vector<std::int16_t> samples_;
};

}  // namespace morvik
