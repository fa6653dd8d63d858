#pragma once
#include <optional>

#include "state/program_record.h"

namespace morvik {

// Asks for p in percent and stores it in pLeft. Returns false when the user
// broke off with Ctrl+C or Ctrl+Break and the program has ended.
bool ProbabilityPrompt(Program& program);

// The line entry: waits until a valid number has been entered and returns it;
// nullopt after the break exit (the program has then ended).
std::optional<float> readNumber(Program& program);

}  // namespace morvik
