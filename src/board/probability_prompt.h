#pragma once
#include <optional>

#include "state/program_record.h"

namespace morvik {

// Asks for p in percent and stores it in pLeft. Returns false when the user
// broke off with Ctrl+C or Ctrl+Break and a key was pressed
// after the break message: the program is then to end.
bool ProbabilityPrompt(Program& program);

// The line entry: waits until a valid number has been entered and returns it;
// nullopt after the break exit.
std::optional<float> readNumber(Program& program);

}  // namespace morvik
