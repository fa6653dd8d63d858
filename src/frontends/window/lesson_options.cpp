#include "frontends/window/lesson_options.h"

#include "platform/time_of_day.h"

namespace morvik {

const std::string_view lessonOptionsUsage =
    "  --time-of-day S    seed from S seconds since midnight (0 to 86399.99) instead of\n"
    "                     the clock; the window title shows the seed in use either way\n"
    "  --record FILE      write the time of day and every key the program takes to FILE,\n"
    "                     as a key script of morvik-headless\n"
    "  --replay FILE      play a recorded run at its real pace; any key takes over\n";

bool readLessonOption(int argc, char** argv, int& index, LessonOptions& options) {
    const std::string_view option = argv[index];
    if (option != "--time-of-day" && option != "--record" && option != "--replay") return false;
    if (index + 1 >= argc) throw BadOption(std::string(option) + " needs a value");
    const std::string value = argv[++index];
    if (option == "--time-of-day") {
        options.timeOfDay = parseTimeOfDay(value);
        if (!options.timeOfDay)
            throw BadOption("--time-of-day needs seconds from 0 up to 86400, not \"" + value + "\"");
    } else if (value.empty()) {
        throw BadOption(std::string(option) + " needs a file name");
    } else if (option == "--record") {
        options.recordPath = value;
    } else {
        options.replayPath = value;
    }
    return true;
}

}  // namespace morvik
