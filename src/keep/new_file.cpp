// New files where the system is POSIX (Linux, and the browser's emscripten);
// new_file_windows.cpp is the same for Windows.
#ifndef _WIN32

#include "keep/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <system_error>

namespace morvik {
namespace {

// All of `size` bytes, however many calls that takes. 0, or the errno.
int writeAll(int descriptor, const void* bytes, std::size_t size) {
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(descriptor, at, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int writeAndClose(int descriptor, const void* bytes, std::size_t size) {
    int error = writeAll(descriptor, bytes, size);
    if (::close(descriptor) != 0 && error == 0) error = errno;
    return error;
}

constexpr int newFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;

// A regular file, or the one a link leads to, is replaced whole: the bytes
// go into a new file beside it, which is renamed over it once complete, so
// that a failure leaves the old file as it was and a link stays a link.
int replaceFile(const std::filesystem::path& path, const struct stat& status, const void* bytes,
                std::size_t size) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error) return error.value();
    std::string temporary = target.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return errno;
    int failure = ::fchmod(descriptor, status.st_mode & 07777) == 0 ? 0 : errno;
    const int written = writeAndClose(descriptor, bytes, size);
    if (failure == 0) failure = written;
    if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
    if (failure != 0) ::unlink(temporary.c_str());
    return failure;
}

}  // namespace

std::filesystem::path pathOfUtf8(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }

std::FILE* openToRead(const std::filesystem::path& path) { return std::fopen(path.c_str(), "rb"); }

int writeNewFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    const int descriptor = ::open(path.c_str(), newFileFlags, 0644);
    if (descriptor < 0) return errno;
    const int error = writeAndClose(descriptor, bytes, size);
    if (error != 0) ::unlink(path.c_str());
    return error;
}

int overwriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return errno;
    if (S_ISREG(status.st_mode)) return replaceFile(path, status, bytes, size);
    // A device or a pipe is written in place. Opened without blocking, so
    // that a pipe nobody reads is refused (ENXIO) instead of waited on.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return errno;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return writeAndClose(descriptor, bytes, size);
}

NewFile::~NewFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

int NewFile::append(std::string_view bytes) {
    if (descriptor_ < 0) {
        descriptor_ = ::open(path_.c_str(), newFileFlags, 0644);
        if (descriptor_ < 0) return errno;
    }
    const int error = writeAll(descriptor_, bytes.data(), bytes.size());
    if (error != 0) {
        if (::ftruncate(descriptor_, written_) == 0) ::lseek(descriptor_, written_, SEEK_SET);
        return error;
    }
    written_ += static_cast<std::int64_t>(bytes.size());
    return 0;
}

void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace morvik

#endif
