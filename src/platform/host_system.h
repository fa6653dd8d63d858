#pragma once
// What the program needs from the system it runs on that Windows and the
// POSIX systems give in different ways: the local calendar and standard
// streams that keep their bytes. One source file for each kind of system:
// host_system_posix.cpp and host_system_windows.cpp.

#include <ctime>

namespace morvik {

// `seconds` in the local time zone.
std::tm localCalendarTime(std::time_t seconds);

// Standard output and standard error from here on take bytes as they are,
// "\n" as one byte where Windows would write "\r\n".
void keepStandardStreamBytes();

}  // namespace morvik
