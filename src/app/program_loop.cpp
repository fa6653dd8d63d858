#include "app/program_loop.h"

#include "board/board_screen.h"
#include "board/drop_ball.h"
#include "diagram/diagram_screen.h"
#include "state/lesson_keys.h"
#include "state/spoken_texts.h"
#include "state/statistics_text.h"

namespace morvik {

namespace {

State StartUp(Program& program) {
    program.random.seedRandom(double(program.console.timeOfDay()));
    program.sim.rows = 10;
    program.console.paceChanged(program.pace);
    return State::Board;
}

// The key that ends the pause is dispatched as well, as far as it leads
// elsewhere: to the diagram or to the end, to another pace or to a target. The record's
// key text follows every poll, empty ones too, so this loop is not the
// screen's waitForKey.
State PauseUntilKey(Program& program) {
    do {
        program.sim.keyText = program.console.pollKey();
    } while (program.sim.keyText.empty());
    stepPaceIfAsked(program, program.sim.keyText);
    setDropTargetIfAsked(program, program.sim.keyText);
    if (isOneOf(program.sim.keyText, program.language.diagramKeys)) return State::Diagram;
    if (program.sim.keyText == escapeKey) return State::Ended;
    program.console.say(spokenGoingOn(program.sim, program.language));
    return State::Running;
}

State DispatchKey(Program& program) {
    const SimulationState& sim = program.sim;
    if (isOneOf(sim.keyText, program.language.pauseKeys)) {
        program.console.say(spokenPause(sim, program.language));
        return State::Paused;
    }
    if (sim.keyText == readCountsKey)
        program.console.say(spokenCounts(sim, program.language) + " " +
                           spokenStatistics(statisticsOf(sim.pLeft, sim.binCounts), program.language));
    if (isOneOf(sim.keyText, program.language.diagramKeys)) return State::Diagram;
    if (sim.keyText == escapeKey) return State::Ended;
    stepPaceIfAsked(program, sim.keyText);
    setDropTargetIfAsked(program, sim.keyText);
    return State::Running;
}

// One pass of the simulation loop: a ball when no key is waiting, else the
// key; at a drop target the balls stand paused, exactly there.
State SimulationLoop(Program& program) {
    program.sim.keyText = program.console.pollKey();
    if (!program.sim.keyText.empty()) return DispatchKey(program);
    if (dropTargetReached(program)) return State::Paused;
    DropBall(program);
    return State::Running;
}

// Every state but the end has its routine; the build refuses a switch that
// leaves one out.
State enter(Program& program, State state) {
    switch (state) {
        case State::Start: return StartUp(program);
        case State::Board: return BoardScreen(program);
        case State::Prompt: return BoardPrompt(program);
        case State::Running: return SimulationLoop(program);
        case State::Paused: return PauseUntilKey(program);
        case State::Diagram: return DiagramScreen(program);
        case State::Ended: break;
    }
    return State::Ended;
}

}  // namespace

void EndProgram(Program& program) {
    program.console.clearScreen();
    program.console.setTextMode();
    program.console.say(program.language.sayEnded);
    program.exitStatus = 0;
}

// Screens hand over to each other through this one loop, so any number of
// trips between them leaves the call depth where it was.
int runProgram(Program& program) {
    State next = State::Start;
    for (;;) {
        if ((next == State::Prompt) != (program.state == State::Prompt))
            program.console.entryOpen(next == State::Prompt);
        program.state = next;
        if (next == State::Ended) break;
        next = enter(program, next);
        if (next == State::Ended) EndProgram(program);
    }
    return *program.exitStatus;
}

}  // namespace morvik
