#pragma once
// How fast the balls fall: the build's frame length divided by a factor of
// 1, 2, 4, 8, 16, 32, 300, 3000 or 30000, or no hold at all (the fastest).
// From x 32 on each step lets about ten times the balls fall, so that no step
// leaps past a number a lesson wants to see. The pace changes only time,
// never what falls or what is counted.

#include <optional>
#include <string>
#include <string_view>

#include "platform/pace_note.h"
#include "platform/platform.h"

namespace morvik {

// The keys that step the pace while the balls fall or stand paused.
inline constexpr std::string_view fasterKey = "+";
inline constexpr std::string_view slowerKey = "-";

// One step faster or slower; the ends stay where they are.
int fasterPace(int factor);
int slowerPace(int factor);

// The length of one frame of `frameMs` at this pace; 0 at the fastest.
inline double pacedFrameMs(double frameMs, int factor) {
    return factor == fastestPace ? 0.0 : frameMs / factor;
}

}  // namespace morvik
