#pragma once
#include "state/program_record.h"

namespace morvik {

// Draws the frequency diagram and waits for its keys; returns Board (back
// key) or Ended (Esc: the program is to end).
State DiagramScreen(Program& program);

}  // namespace morvik
