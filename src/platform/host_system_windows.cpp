// The host system where it is Windows.
#ifdef _WIN32

#include "platform/host_system.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

namespace morvik {

std::tm localCalendarTime(std::time_t seconds) {
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

void keepStandardStreamBytes() {
    for (std::FILE* stream : {stdout, stderr}) {
        std::fflush(stream);
        _setmode(_fileno(stream), _O_BINARY);
    }
}

}  // namespace morvik

#endif
