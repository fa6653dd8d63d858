#include "platform/time_of_day.h"

#include <chrono>
#include <ctime>

namespace morvik {

float localTimeOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const long hundredths = long(duration_cast<milliseconds>(now - system_clock::from_time_t(seconds)).count() / 10);
    const long centiseconds = ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + hundredths;
    return float(centiseconds) / 100.0f;
}

}  // namespace morvik
