#pragma once

#include <optional>
#include <string_view>

namespace morvik {

inline constexpr float secondsPerDay = 86400;

// A time of day given as text: seconds since midnight in digits and a
// decimal point, from 0 up to but not including 86400, as a single (the last
// moments of the day as the last single before midnight); none for any other text.
std::optional<float> parseTimeOfDay(std::string_view text);

// The local time now, in seconds since midnight with hundredths.
float localTimeOfDay();

}  // namespace morvik
