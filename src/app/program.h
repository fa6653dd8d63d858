#pragma once
// The one program-wide state record and the program that works on it.

#include <array>
#include <optional>
#include <string>

#include "app/language_table.h"
#include "board/random_generator.h"
#include "screen/screen_service.h"

namespace morvik {

enum class State { Start, Board, Prompt, Running, Paused, Diagram, Ended };
const char* stateName(State state);

struct SimulationState {
    float rows = 0;
    float pLeft = 0;
    std::array<float, 11> binCounts{};
    float ballsDropped = 0;
    std::string keyText;
    std::array<float, 11> theoreticalShare{};
    std::array<float, 11> simulatedShare{};
    BlockBuffer ballImage;
    BlockBuffer backgroundImage;
};

// Everything the routines read and write. A test makes a fresh one.
struct Program {
    ScreenService& screen;
    const LanguageTable& language;
    SimulationState sim{};
    RandomGenerator random{};
    State state = State::Start;
    std::optional<int> exitStatus{};  // set when the program has ended
};

// Starts the program and drives its screens until it ends; returns the exit
// status. A SessionOver from the platform leaves it where it stood.
int runProgram(Program& program);

// Clears the screen, returns to the text screen and ends with status 0.
State EndProgram(Program& program);

}  // namespace morvik
