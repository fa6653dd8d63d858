/*
 * Gives each program state a fixed printable name; the strings are literals, so callers may keep
 * the pointer.
 */
#include "state/program_record.h"

namespace morvik {

const char* stateName(State state) {
    switch (state) {
        case State::Start: return "Start";
        case State::Board: return "Board";
        case State::Prompt: return "Prompt";
        case State::Running: return "Running";
        case State::Paused: return "Paused";
        case State::Diagram: return "Diagram";
        case State::Ended: return "Ended";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

}  // namespace morvik
