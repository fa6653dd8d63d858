#pragma once
#include "state/program_record.h"

namespace morvik {

// Draws the whole board from its start (asking for p while it is 0) and
// returns the state to enter next: Running, or Ended after a break.
State BoardScreen(Program& program);

}  // namespace morvik
