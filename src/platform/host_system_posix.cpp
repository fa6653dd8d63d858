// The host system where it is POSIX (Linux, and the browser's emscripten).
#ifndef _WIN32

#include "platform/host_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>

namespace morvik {

std::tm localCalendarTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::filesystem::path homeFolder(const Environment& environment) {
    if (const char* home = environment("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

std::optional<std::filesystem::path> systemPicturesFolder() { return std::nullopt; }

int writeNewFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    const auto* at = static_cast<const char*>(bytes);
    int error = 0;
    while (size > 0) {
        const ssize_t written = ::write(fd, at, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

void keepStandardStreamBytes() {}

}  // namespace morvik

#endif
