// The host system where it is Windows.
#ifdef _WIN32

#include "platform/host_system.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace morvik {
namespace {

std::optional<std::filesystem::path> knownFolder(const KNOWNFOLDERID& id) {
    PWSTR folder = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &folder);
    std::optional<std::filesystem::path> path;
    if (SUCCEEDED(result) && folder != nullptr) path = std::filesystem::path(folder);
    CoTaskMemFree(folder);
    return path;
}

// The environment's narrow strings are in the system's code page.
std::wstring fromCodePage(const char* text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

}  // namespace

std::tm localCalendarTime(std::time_t seconds) {
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

std::filesystem::path homeFolder(const Environment& environment) {
    if (const char* profile = environment("USERPROFILE"); profile != nullptr) {
        const std::filesystem::path folder = fromCodePage(profile);
        if (folder.is_absolute()) return folder;
    }
    if (auto profile = knownFolder(FOLDERID_Profile)) return *profile;
    return "C:\\";
}

std::optional<std::filesystem::path> systemPicturesFolder() { return knownFolder(FOLDERID_Pictures); }

int writeNewFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno;
    const auto* at = static_cast<const char*>(bytes);
    int error = 0;
    while (size > 0) {
        const unsigned part = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
        const int written = _write(fd, at, part);
        if (written < 0) {
            error = errno;
            break;
        }
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    if (_close(fd) != 0 && error == 0) error = errno;
    if (error != 0) _wunlink(path.c_str());
    return error;
}

void keepStandardStreamBytes() {
    for (std::FILE* stream : {stdout, stderr}) {
        std::fflush(stream);
        _setmode(_fileno(stream), _O_BINARY);
    }
}

}  // namespace morvik

#endif
