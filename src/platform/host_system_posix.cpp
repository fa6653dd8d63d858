// The host system where it is POSIX (Linux, and the browser's emscripten).
#ifndef _WIN32

#include "platform/host_system.h"

namespace morvik {

std::tm localCalendarTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void keepStandardStreamBytes() {}

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace morvik

#endif
