#include "platform/sdl/tone.h"

#include <SDL.h>

namespace morvik {
namespace {

constexpr int sampleRateHz = 44100;
constexpr int frequencyHz = 800;
constexpr int toneMs = 250;
// A little silence after each tone, so that two bells in a row are heard as two.
constexpr int gapMs = 30;
constexpr std::int16_t amplitude = 6000;
// Bells that would start later than this are dropped rather than piled up.
constexpr int maxQueuedMs = 1000;

std::vector<std::int16_t> squareWave() {
    std::vector<std::int16_t> samples((toneMs + gapMs) * sampleRateHz / 1000, 0);
    const int toneSamples = toneMs * sampleRateHz / 1000;
    for (int i = 0; i < toneSamples; ++i) {
        const bool high = (2L * i * frequencyHz / sampleRateHz) % 2 == 0;
        samples[i] = high ? amplitude : static_cast<std::int16_t>(-amplitude);
    }
    return samples;
}

SDL_AudioDeviceID openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

}  // namespace

Tone::Tone() : device_(openDevice()), samples_(squareWave()) {}

Tone::~Tone() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Tone::play() {
    if (device_ == 0) return;
    const Uint32 bytes = static_cast<Uint32>(samples_.size() * sizeof(std::int16_t));
    const Uint32 maxQueuedBytes = maxQueuedMs * sampleRateHz / 1000 * sizeof(std::int16_t);
    if (SDL_GetQueuedAudioSize(device_) + bytes > maxQueuedBytes) return;
    SDL_QueueAudio(device_, samples_.data(), bytes);
}

}  // namespace morvik
