// The desktop's speech service where it is Windows: SAPI's voice, and the
// system's flag that a screen reader runs.
#ifdef _WIN32

#include "platform/sdl/desktop_speech.h"

#include <windows.h>
#include <sapi.h>

#include <memory>
#include <string>

namespace morvik {
namespace {

std::wstring utf16(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

class SapiVoice final : public DesktopSpeech {
public:
    explicit SapiVoice(ISpVoice* voice) : voice_(voice) {}
    ~SapiVoice() override {
        voice_->Release();
        CoUninitialize();
    }
    SapiVoice(const SapiVoice&) = delete;
    SapiVoice& operator=(const SapiVoice&) = delete;

    // Asynchronous: SAPI queues each sentence behind the ones before.
    void say(const std::string& utf8) override {
        voice_->Speak(utf16(utf8).c_str(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
    }

private:
    ISpVoice* voice_;
};

}  // namespace

// The system's default voice, whatever its language.
std::unique_ptr<DesktopSpeech> openDesktopSpeech(const std::string&, const std::string&) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return nullptr;
    ISpVoice* voice = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                reinterpret_cast<void**>(&voice)))) {
        CoUninitialize();
        return nullptr;
    }
    return std::make_unique<SapiVoice>(voice);
}

bool screenReaderRunning() {
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

}  // namespace morvik

#endif
