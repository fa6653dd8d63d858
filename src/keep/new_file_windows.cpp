// New files where the system is Windows: opened in binary mode, so that the
// bytes are written as they are, and not handed to the programs it starts.
#ifdef _WIN32

#include "keep/new_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <system_error>

namespace morvik {
namespace {

// All of `size` bytes, however many calls that takes. 0, or the errno.
int writeAll(int descriptor, const void* bytes, std::size_t size) {
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const auto part = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
        const int written = _write(descriptor, at, part);
        if (written < 0) return errno;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int writeAndClose(int descriptor, const void* bytes, std::size_t size) {
    int error = writeAll(descriptor, bytes, size);
    if (_close(descriptor) != 0 && error == 0) error = errno;
    return error;
}

constexpr int newFileFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
constexpr int newFileMode = _S_IREAD | _S_IWRITE;

}  // namespace

std::filesystem::path pathOfUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::FILE* openToRead(const std::filesystem::path& path) { return _wfopen(path.c_str(), L"rb"); }

int writeNewFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    const int descriptor = _wopen(path.c_str(), newFileFlags, newFileMode);
    if (descriptor < 0) return errno;
    const int error = writeAndClose(descriptor, bytes, size);
    if (error != 0) _wunlink(path.c_str());
    return error;
}

namespace {

// A regular file, or the one a link leads to, is replaced whole: the bytes
// go into a new file beside it, which is moved over it once complete, so
// that a failure leaves the old file as it was.
int replaceFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error) return ENOENT;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path temporary = target;
        temporary += L"." + std::to_wstring(attempt) + L".new";
        const int written = writeNewFile(temporary, bytes, size);
        if (written == EEXIST) continue;
        if (written != 0) return written;
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return 0;
        _wunlink(temporary.c_str());
        return EACCES;
    }
    return EEXIST;
}

}  // namespace

int overwriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return replaceFile(path, bytes, size);
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) return errno;
    return writeAndClose(descriptor, bytes, size);
}

NewFile::~NewFile() {
    if (descriptor_ >= 0) _close(descriptor_);
}

int NewFile::append(std::string_view bytes) {
    if (descriptor_ < 0) {
        descriptor_ = _wopen(path_.c_str(), newFileFlags, newFileMode);
        if (descriptor_ < 0) return errno;
    }
    const int error = writeAll(descriptor_, bytes.data(), bytes.size());
    if (error != 0) {
        if (_chsize_s(descriptor_, written_) == 0) _lseeki64(descriptor_, written_, SEEK_SET);
        return error;
    }
    written_ += static_cast<std::int64_t>(bytes.size());
    return 0;
}

// Windows has no signal for a file grown past a limit.
void ignoreFileSizeSignal() {}

}  // namespace morvik

#endif
