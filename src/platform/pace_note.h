#pragma once
// The few words that tell the pace of the balls beside the picture.

#include <string>
#include <string_view>

namespace morvik {

// The words of one language, such as "pace" and "fastest".
struct PaceWords {
    std::string pace;
    std::string fastest;
};

// "pace × 4", or "pace fastest" at factor 0; empty at the starting pace 1,
// which needs no note.
inline std::string paceNote(const PaceWords& words, int factor) {
    if (factor == 1 || words.pace.empty()) return "";
    const std::string amount = factor == 0 ? words.fastest : "\u00d7 " + std::to_string(factor);
    return words.pace + " " + amount;
}

}  // namespace morvik
