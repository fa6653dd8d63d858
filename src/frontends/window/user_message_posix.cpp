// Outside the window where the system is POSIX: the standard streams.
#ifndef _WIN32

#include "frontends/window/user_message.h"

#include <iostream>

namespace morvik {

void tellUser(std::string_view, const std::string& output, const std::string& errors) {
    std::cout << output << std::flush;
    std::cerr << errors << std::flush;
}

}  // namespace morvik

#endif
