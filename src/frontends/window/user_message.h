#pragma once
// What the window programs say outside their window (the help, the version,
// why they cannot start), the way the system's programs say it: on standard
// output and standard error; on Windows, where a program with a window has
// none, on the console it was started from or else in a message box.
// One source file for each kind of system: user_message_posix.cpp and
// user_message_windows.cpp.

#include <string>
#include <string_view>

namespace morvik {

// `output` for standard output and `errors` for standard error, UTF-8; either
// may be empty.
void tellUser(std::string_view programName, const std::string& output, const std::string& errors);

}  // namespace morvik
