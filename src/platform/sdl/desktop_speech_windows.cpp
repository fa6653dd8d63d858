// The desktop's speech service where it is Windows: not yet spoken to, so the
// window stays silent there.
#ifdef _WIN32

#include "platform/sdl/desktop_speech.h"

namespace morvik {

std::unique_ptr<DesktopSpeech> openDesktopSpeech(const std::string&, const std::string&) { return nullptr; }

bool screenReaderRunning() { return false; }

}  // namespace morvik

#endif
