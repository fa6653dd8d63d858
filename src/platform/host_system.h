#pragma once
// What the program needs from the system it runs on that Windows and the
// POSIX systems give in different ways: the local calendar, standard
// streams that keep their bytes, and the command line in UTF-8. One source file for each kind of system:
// host_system_posix.cpp and host_system_windows.cpp.

#include <ctime>
#include <string>
#include <vector>

namespace morvik {

// `seconds` in the local time zone.
std::tm localCalendarTime(std::time_t seconds);

// Standard output and standard error from here on take bytes as they are,
// "\n" as one byte where Windows would write "\r\n".
void keepStandardStreamBytes();

// The arguments after the program's name, in UTF-8: on Windows read from its
// wide command line, so that a file name outside the system's code page
// reaches the program whole; elsewhere argv's bytes as they are.
std::vector<std::string> utf8Arguments(int argc, char** argv);

}  // namespace morvik
