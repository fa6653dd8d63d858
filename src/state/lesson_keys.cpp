/*
 * Turns lesson keys into changes of the pace and of the drop target in Program, and tells the
 * console about each change. A target set by a drop key stays until dropTargetReached finds that
 * the count has come up to it, clears it and announces the stop; its true result is the caller's
 * signal to pause.
 */
#include "state/lesson_keys.h"

#include <algorithm>

#include "state/spoken_texts.h"

namespace morvik {

std::optional<float> ballsToDrop(std::string_view key) {
    if (key == "1") return 10.0f;
    if (key == "2") return 100.0f;
    if (key == "3") return 1000.0f;
    return std::nullopt;
}

bool isPaceKey(std::string_view key) { return key == fasterKey || key == slowerKey; }

void stepPaceIfAsked(Program& program, std::string_view key) {
    const int pace = key == fasterKey   ? fasterPace(program.pace)
                     : key == slowerKey ? slowerPace(program.pace)
                                        : program.pace;
    // At either end of the pace order the step returns the same factor, so nothing is announced.
    if (pace == program.pace) return;
    program.pace = pace;
    program.console.paceChanged(pace);
    program.console.say(spokenPace(pace, program.language));
}

bool setDropTargetIfAsked(Program& program, std::string_view key) {
    const auto more = ballsToDrop(key);
    if (!more) return false;
    // The count stops growing at 2^24, so a target beyond it could never be reached.
    constexpr float lastCount = 16777216.0f;
    // Presses add up: at 37 balls, "2" sets the target to 137, and "1" pressed before it is
    // reached moves it to 147.
    const float from = program.dropTarget.value_or(program.sim.ballsDropped);
    program.dropTarget = std::min(from + *more, lastCount);
    // Once the count stands at the cap, the capped target is no longer ahead, so it is dropped
    // instead of being reached at once.
    if (*program.dropTarget <= program.sim.ballsDropped) program.dropTarget = std::nullopt;
    program.console.dropTargetChanged(program.dropTarget);
    return true;
}

bool dropTargetReached(Program& program) {
    if (!program.dropTarget || program.sim.ballsDropped < *program.dropTarget) return false;
    // Clearing the target first makes the next call return false, so the stop is announced once.
    program.dropTarget = std::nullopt;
    program.console.dropTargetChanged(std::nullopt);
    program.console.say(fillIn(program.language.lesson.sayStopped,
                              {{"balls", spokenNumber(program.sim.ballsDropped, program.language)}}));
    return true;
}

}  // namespace morvik
