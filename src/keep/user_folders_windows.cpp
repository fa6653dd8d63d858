// The user's folders where the system is Windows: its known folders.
#ifdef _WIN32

#include "keep/user_folders.h"

#include <shlobj.h>
#include <windows.h>

#include <string>

namespace morvik {
namespace {

std::optional<std::filesystem::path> knownFolder(const KNOWNFOLDERID& id) {
    PWSTR folder = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &folder);
    std::optional<std::filesystem::path> path;
    if (SUCCEEDED(result) && folder != nullptr) path = std::filesystem::path(folder);
    // The folder's text is the caller's to free, even when the call failed, and a null pointer is
    // allowed here. The path has taken its own copy by now.
    CoTaskMemFree(folder);
    return path;
}

// The environment's narrow strings are in the system's code page.
std::wstring fromCodePage(const char* text) {
    // With -1 as the length the result counts the closing null: "abc" gives 4, an empty text 1 and
    // a failure 0. That is why 1 or less means nothing to convert, and why the last character is
    // dropped at the end.
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

}  // namespace

std::filesystem::path homeFolder(const Environment& environment) {
    if (const char* profile = environment("USERPROFILE"); profile != nullptr) {
        const std::filesystem::path folder = fromCodePage(profile);
        // An empty or relative value, or one with a drive but no root such as "C:name", falls
        // through to the folder the system names.
        if (folder.is_absolute()) return folder;
    }
    if (auto profile = knownFolder(FOLDERID_Profile)) return *profile;
    return "C:\\";
}

std::optional<std::filesystem::path> systemPicturesFolder() { return knownFolder(FOLDERID_Pictures); }

}  // namespace morvik

#endif
