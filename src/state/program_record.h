#pragma once
// The one program-wide record that the screens work on.

#include <array>
#include <optional>
#include <string>

#include "console/console.h"
#include "state/bins.h"
#include "state/language_table.h"
#include "state/pace.h"
#include "state/random_generator.h"

namespace morvik {

enum class State { Start, Board, Prompt, Running, Paused, Diagram, Ended };
const char* stateName(State state);

struct SimulationState {
    float rows = 0;
    float pLeft = 0;
    BinTable binCounts{};
    float ballsDropped = 0;
    std::string keyText;
    BinTable theoreticalShare{};
    BinTable simulatedShare{};
    BlockBuffer ballImage;
    BlockBuffer backgroundImage;
};

// Everything the routines read and write. A test makes a fresh one.
struct Program {
    Console& console;
    const LanguageTable& language;
    SimulationState sim{};
    RandomGenerator random{};
    State state = State::Start;
    // A ball is on its way: counted in ballsDropped when its drop starts, in
    // its bin and on the screen only once it lands. ballsLanded is the total
    // the board shows.
    bool ballFalling = false;
    float ballsLanded = 0;
    int pace = 1;  // a factor of paceFactors; kept apart from the simulation, as it changes only time
    // The ball total at which the balls stop and stand paused, while one is set
    // (the drop keys); like the pace, kept apart from the simulation.
    std::optional<float> dropTarget{};
    std::optional<int> exitStatus{};  // set when the program has ended
};

}  // namespace morvik
