#pragma once
#include "state/program_record.h"

namespace morvik {

// Draws the whole board from its start. Returns Running when p is known, else
// Prompt.
State BoardScreen(Program& program);

// Asks for p on the board, then draws the board again from its p line.
// Returns Running, Prompt while p is still 0, Board when the entry has
// scrolled the screen (the board is then drawn whole), or Ended after a break.
State BoardPrompt(Program& program);

}  // namespace morvik
