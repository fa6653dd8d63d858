#pragma once
// Runs the whole program with a virtual clock and a scripted keyboard, as fast
// as it computes, and hands back how it stood at the end.

#include <optional>
#include <string>
#include <vector>

#include "app/program_loop.h"
#include "keep/run_statistics.h"
#include "state/language_table.h"
#include "pc/screen.h"
#include "console/console.h"

namespace morvik {

struct HeadlessOptions {
    Language language = Language::English;
    std::optional<float> timeOfDay{};  // the real time of day when none is given
    std::string keys;                // the key script
    double runMs = 0;                // virtual time to go on after the script is taken
    bool realtime = false;           // pace frames by the real clock
    int pace = 1;                    // the pace of the balls at the start
    std::optional<RunStatistics> compared{};  // an earlier run, for the statistics beside
};

struct HeadlessResult {
    State state = State::Start;
    std::optional<int> exitStatus;  // set once the program has ended
    SimulationState sim;
    Screen screen;
    TextGrid text{};
    long frames = 0;
    long beeps = 0;
    std::vector<std::string> said;  // for a screen reader, in turn
    double virtualMs = 0;
    int pace = 1;  // at the end: a factor, 0 for the fastest
    bool realtime = false;
    std::vector<double> frameLengthsMs;  // with realtime only
    std::optional<float> dropTarget;     // where the balls will stop, if anywhere
    RunStatistics statistics;            // of the balls landed
    std::optional<RunStatistics> compared;
};

// Throws std::invalid_argument when the key script cannot be read.
HeadlessResult runHeadless(const HeadlessOptions& options);

}  // namespace morvik
