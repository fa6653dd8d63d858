/*
 * Seconds since midnight come either from checked text or from the system clock, in both cases as
 * a single-precision number.
 */
#include "platform/time_of_day.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/host_system.h"

namespace morvik {

std::optional<float> parseTimeOfDay(std::string_view text) {
    // The copy gives strtod the closing 0 that a view need not have; the character check keeps out
    // signs, blanks, exponents and "inf", which strtod would accept.
    const std::string digits(text);
    if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double seconds = std::strtod(digits.c_str(), &end);
    // "1.2.3" stops at its second point and "." converts nothing, so in both the end falls short
    // and the text is refused.
    if (end != digits.c_str() + digits.size() || !(seconds >= 0 && seconds < secondsPerDay))
        return std::nullopt;
    // The clock keeps single precision, in which the last moments of a day
    // would round up to midnight.
    return std::min(static_cast<float>(seconds), std::nextafter(secondsPerDay, 0.0f));
}

float localTimeOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const std::tm local = localCalendarTime(seconds);
    const long hundredths = long(duration_cast<milliseconds>(now - system_clock::from_time_t(seconds)).count() / 10);
    // 01:02:03.45 gives 3723 * 100 + 45 = 372345; a day's hundredths stay below 2^24, so the float
    // holds them exactly and only the division rounds.
    const long centiseconds = ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + hundredths;
    return float(centiseconds) / 100.0f;
}

}  // namespace morvik
