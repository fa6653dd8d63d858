#include "keep/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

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

}  // namespace

int writeNewFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    const int descriptor = ::open(path.c_str(), newFileFlags, 0644);
    if (descriptor < 0) return errno;
    const int error = writeAndClose(descriptor, bytes, size);
    if (error != 0) ::unlink(path.c_str());
    return error;
}

int overwriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0) return errno;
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
