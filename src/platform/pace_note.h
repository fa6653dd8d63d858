#pragma once
// The paces of the balls by their names, and the few words that tell the
// pace beside the picture.

#include <optional>
#include <string>
#include <string_view>

namespace morvik {

// The factor of the fastest pace.
inline constexpr int fastestPace = 0;

// The paces in order, slowest first.
// From x 32 on each step lets about ten times the balls fall, so that no step
// leaps past a number a lesson wants to see.
inline constexpr int paceFactors[] = {1, 2, 4, 8, 16, 32, 300, 3000, 30000, fastestPace};

// A pace as a command line or a recording gives it: one of the factors
// above, or "fastest"; none for anything else.
inline std::optional<int> paceNamed(std::string_view text) {
    if (text == "fastest") return fastestPace;
    for (const int factor : paceFactors)
        if (factor != fastestPace && text == std::to_string(factor)) return factor;
    return std::nullopt;
}

// The name of a pace, as paceNamed reads it.
inline std::string paceName(int factor) { return factor == fastestPace ? "fastest" : std::to_string(factor); }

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
