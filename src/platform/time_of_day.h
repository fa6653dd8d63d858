#pragma once

namespace morvik {

// The local time now, in seconds since midnight with hundredths.
float localTimeOfDay();

}  // namespace morvik
