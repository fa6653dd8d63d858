/*
 * Computes a frame's deadline: after 100 with period 20, asking at 101 gives 120, at 102 gives
 * 122.
 */
#include "platform/frame_pacing.h"

namespace morvik {

double nextFrameDeadlineMs(std::optional<double> previousDeadlineMs, double nowMs,
                           double periodMs) {
    const bool onTime =
        previousDeadlineMs && nowMs <= *previousDeadlineMs + frameOnTimeToleranceMs;
    return (onTime ? *previousDeadlineMs : nowMs) + periodMs;
}

}  // namespace morvik
