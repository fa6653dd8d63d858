#pragma once
// The window programs' options for the lesson: a fixed time of day, and
// recording or replaying a run.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvik {

struct LessonOptions {
    std::optional<float> timeOfDay;
    std::optional<std::string> recordPath;
    std::optional<std::string> replayPath;
};

struct BadOption : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lines these options add to the program's usage text.
extern const std::string_view lessonOptionsUsage;

// Reads the option at argv[index] and its value into `options`, moving
// `index` onto the value; false when the option is none of these. Throws
// BadOption for a missing or wrong value.
bool readLessonOption(int argc, char** argv, int& index, LessonOptions& options);

}  // namespace morvik
