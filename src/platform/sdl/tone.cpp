#include "platform/sdl/tone.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include <SDL.h>

#include "platform/sdl/environment.h"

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

// Drivers that, with no sound server, go to the sound card through ALSA; where
// there is no card they only fill stderr with ALSA's complaints at every start.
bool needsSoundCard(std::string_view driver) { return driver == "alsa" || driver == "sndio"; }

// SDL's own choice of driver, less those that need a missing sound card. A
// driver the user names is taken as SDL takes it.
bool startAudioDriver() {
    if (userHasSet("SDL_AUDIODRIVER")) return SDL_AudioInit(nullptr) == 0;
    const bool soundCard = std::filesystem::exists("/dev/snd");
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string_view name = SDL_GetAudioDriver(i);
        // SDL takes these two only when they are asked for by name.
        if (name == "disk" || name == "dummy") continue;
        if (needsSoundCard(name) && !soundCard) continue;
        if (SDL_AudioInit(name.data()) == 0) return true;
    }
    return false;
}

SDL_AudioDeviceID openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return device;
}

// The device's own buffers, which still sound after the queue has run dry.
constexpr auto playOutTime = std::chrono::milliseconds(150);
// How often a device that is late to play out is looked at again.
constexpr int lateCheckMs = 20;

}  // namespace

Tone::Tone() : driverStarted_(startAudioDriver()), samples_(squareWave()) {}

Tone::~Tone() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (driverStarted_) SDL_AudioQuit();
}

void Tone::play() {
    if (!driverStarted_) return;
    if (device_ == 0) device_ = openDevice();
    if (device_ == 0) return;
    const Uint32 bytes = static_cast<Uint32>(samples_.size() * sizeof(std::int16_t));
    const Uint32 maxQueuedBytes = maxQueuedMs * sampleRateHz / 1000 * sizeof(std::int16_t);
    if (SDL_GetQueuedAudioSize(device_) + bytes > maxQueuedBytes) return;
    SDL_QueueAudio(device_, samples_.data(), bytes);
    playedOutAt_ = std::max(playedOutAt_, Clock::now()) + std::chrono::milliseconds(toneMs + gapMs);
}

void Tone::closeIfPlayedOut() {
    if (device_ == 0 || Clock::now() < playedOutAt_ + playOutTime) return;
    if (SDL_GetQueuedAudioSize(device_) != 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

std::optional<int> Tone::msUntilPlayedOut() const {
    if (device_ == 0) return std::nullopt;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(playedOutAt_ + playOutTime - Clock::now());
    return static_cast<int>(std::max<decltype(left.count())>(left.count(), lateCheckMs));
}

}  // namespace morvik
