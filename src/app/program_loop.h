#pragma once
// The one loop that drives the program's screens.

#include "state/program_record.h"

namespace morvik {

// Starts the program and drives its screens until it ends; returns the exit
// status. A SessionOver from the platform leaves it where it stood.
int runProgram(Program& program);

// Clears the screen, returns to the text screen and ends with status 0.
void EndProgram(Program& program);

}  // namespace morvik
