#pragma once
// The user's folders as the system names them, where Windows and the POSIX
// systems name them differently. One source file for each kind of system:
// user_folders_posix.cpp and user_folders_windows.cpp.

#include <filesystem>
#include <functional>
#include <optional>

namespace morvik {

// Reads an environment variable; null when it is not set.
using Environment = std::function<const char*(const char*)>;

// The user's home folder: $HOME, else the account's entry (POSIX);
// %USERPROFILE%, else the profile folder the system names (Windows).
std::filesystem::path homeFolder(const Environment& environment);

// The pictures folder where the system itself names one (Windows' known
// folder); none where the desktop's own files say it (POSIX).
std::optional<std::filesystem::path> systemPicturesFolder();

}  // namespace morvik
