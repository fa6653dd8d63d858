#include "app/program.h"

#include "board/board_screen.h"
#include "board/drop_ball.h"
#include "diagram/diagram_screen.h"

namespace morvik {

namespace {

void StartUp(Program& program) {
    program.random.seedRandom(double(program.screen.timeOfDay()));
    program.sim.rows = 10;
}

void PauseUntilKey(Program& program) {
    program.state = State::Paused;
    do {
        program.sim.keyText = program.screen.pollKey();
    } while (program.sim.keyText.empty());
    program.state = State::Running;
}

State DispatchKey(Program& program) {
    SimulationState& sim = program.sim;
    if (isOneOf(sim.keyText, program.language.pauseKeys)) PauseUntilKey(program);
    if (isOneOf(sim.keyText, program.language.diagramKeys)) return State::Diagram;
    if (sim.keyText == escapeKey) return EndProgram(program);
    return State::Running;
}

// One pass of the simulation loop: a ball when no key is waiting, else the key.
State SimulationLoop(Program& program) {
    program.sim.keyText = program.screen.pollKey();
    if (!program.sim.keyText.empty()) return DispatchKey(program);
    DropBall(program);
    return State::Running;
}

State enter(Program& program, State next) {
    program.state = next;
    switch (next) {
        case State::Board: return BoardScreen(program);
        case State::Running: return SimulationLoop(program);
        case State::Diagram: return DiagramScreen(program);
        default: return State::Ended;
    }
}

}  // namespace

State EndProgram(Program& program) {
    program.screen.clearScreen();
    program.screen.setTextMode();
    program.exitStatus = 0;
    program.state = State::Ended;
    return State::Ended;
}

// Screens hand over to each other through this one loop, so any number of
// trips between them leaves the call depth where it was.
int runProgram(Program& program) {
    program.state = State::Start;
    StartUp(program);
    State next = State::Board;
    while (next != State::Ended) next = enter(program, next);
    program.state = State::Ended;
    return program.exitStatus.value_or(0);
}

}  // namespace morvik
