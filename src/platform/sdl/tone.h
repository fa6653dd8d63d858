#pragma once
// The bell: a short square wave queued on an audio device that is opened once.
// Without audio the program stays silent and goes on.

#include <cstdint>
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

private:
    std::uint32_t device_ = 0;  // 0: no audio
    std::vector<std::int16_t> samples_;
};

}  // namespace morvik
