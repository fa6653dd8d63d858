#pragma once
// The keys a lesson adds on the running board, in a pause and on the diagram,
// the same in every language: the pace keys, and the drop keys that let the
// balls fall until a number more have landed. Both change only when the
// balls stop or how fast they fall, never what falls.

#include <optional>
#include <string_view>

#include "state/program_record.h"

namespace morvik {

// "1", "2" and "3": 10, 100 and 1000 balls more (the digit is the number of zeros).
std::optional<float> ballsToDrop(std::string_view key);

bool isPaceKey(std::string_view key);

// "+" and "-" step the pace of the balls; every other key leaves it.
void stepPaceIfAsked(Program& program, std::string_view key);

// A drop key moves the target on: from the balls landed, or from the target
// already set. True when the key was one.
bool setDropTargetIfAsked(Program& program, std::string_view key);

// The target is reached: it is cleared, and the balls are to stand paused.
bool dropTargetReached(Program& program);

}  // namespace morvik
