#pragma once
// The few words that tell the pace of the balls beside the picture.

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace morvik {

// The words of one language, such as "pace" and "fastest".
struct PaceWords {
    std::string pace;
    std::string fastest;
};

// "pace × 4", or "pace fastest" at the fastest; empty at the starting pace 1,
// which needs no note.
inline std::string paceNote(const PaceWords& words, int factor) {
    if (factor == 1 || words.pace.empty()) return "";
    const std::string amount = factor == fastestPace ? words.fastest : "\u00d7 " + std::to_string(factor);
    return words.pace + " " + amount;
}

}  // namespace morvik
