#pragma once
// What the program needs from the system it runs on that Windows and the
// POSIX systems give in different ways: the local calendar, the user's
// folders and new files written byte for byte. One source file for each kind
// of system: host_system_posix.cpp and host_system_windows.cpp.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

namespace morvik {

// Reads an environment variable; null when it is not set.
using Environment = std::function<const char*(const char*)>;

// `seconds` in the local time zone.
std::tm localCalendarTime(std::time_t seconds);

// The user's home folder: $HOME, else the account's entry (POSIX);
// %USERPROFILE%, else the profile folder the system names (Windows).
std::filesystem::path homeFolder(const Environment& environment);

// The pictures folder where the system itself names one (Windows' known
// folder); none where the desktop's own files say it (POSIX).
std::optional<std::filesystem::path> systemPicturesFolder();

// Writes the whole of `bytes` to a file that must not exist yet, unchanged
// (no line-end translation); the errno of the first failure, 0 if none. A
// file that could not be written in full is removed again.
int writeNewFile(const std::filesystem::path& path, const void* bytes, std::size_t size);

// Standard output and standard error from here on take bytes as they are,
// "\n" as one byte where Windows would write "\r\n".
void keepStandardStreamBytes();

}  // namespace morvik
