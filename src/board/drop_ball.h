#pragma once
#include "state/program_record.h"

namespace morvik {

// Drops one ball through the board, animated, and counts it.
void DropBall(Program& program);

// Holds one frame of the animation on the screen, at the program's pace.
void DelayStep(Program& program);

}  // namespace morvik
