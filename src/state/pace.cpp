#include "state/pace.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace morvik {
namespace {

// The place of a factor in the order; an unknown factor counts as the start.
std::ptrdiff_t placeOf(int factor) {
    const auto* found = std::find(std::begin(paceFactors), std::end(paceFactors), factor);
    return found == std::end(paceFactors) ? 0 : found - std::begin(paceFactors);
}

}  // namespace

int fasterPace(int factor) {
    const auto last = static_cast<std::ptrdiff_t>(std::size(paceFactors)) - 1;
    return paceFactors[std::min(placeOf(factor) + 1, last)];
}

int slowerPace(int factor) {
    return paceFactors[std::max<std::ptrdiff_t>(placeOf(factor) - 1, 0)];
}

}  // namespace morvik
