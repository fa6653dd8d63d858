// The user's folders where the system is POSIX (Linux, and the browser's emscripten).
#ifndef _WIN32

#include "keep/user_folders.h"

#include <pwd.h>
#include <unistd.h>

namespace morvik {

std::filesystem::path homeFolder(const Environment& environment) {
    if (const char* home = environment("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

std::optional<std::filesystem::path> systemPicturesFolder() { return std::nullopt; }

}  // namespace morvik

#endif
