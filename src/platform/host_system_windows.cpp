// The host system where it is Windows.
#ifdef _WIN32

#include "platform/host_system.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace morvik {

std::tm localCalendarTime(std::time_t seconds) {
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

void keepStandardStreamBytes() {
    for (std::FILE* stream : {stdout, stderr}) {
        // Text already buffered must go out under the old mode before the switch.
        std::fflush(stream);
        _setmode(_fileno(stream), _O_BINARY);
    }
}

std::vector<std::string> utf8Arguments(int, char**) {
    int count = 0;
    // CommandLineToArgvW returns one block that the caller frees with LocalFree; if it fails, the
    // loop is skipped and the list stays empty.
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(CommandLineToArgvW(GetCommandLineW(), &count),
                                                              &LocalFree);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) {
        // A length of -1 makes the count include the final 0, so a two-byte letter gives 3. A
        // failed conversion gives 0, raised to 1 below, and leaves an empty argument that keeps
        // the later ones in place.
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.get()[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(std::max(bytes, 1)), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.get()[i], -1, argument.data(), bytes, nullptr, nullptr);
        argument.resize(argument.size() - 1);  // the 0 that ends it
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace morvik

#endif
