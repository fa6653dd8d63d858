/*
 * Plays a key script through the whole program on a platform with a virtual clock and copies the
 * end state into one plain value. The platform serves the console, and the console serves the
 * program, so they are built in that order. A run that ends by itself and one cut off by
 * SessionOver both go on to the same copying.
 */
#include "frontends/runner/headless_run.h"

#include "state/language_table.h"
#include "platform/headless/headless_platform.h"
#include "lesson/key_script.h"
#include "lesson/key_script_player.h"

namespace morvik {

HeadlessResult runHeadless(const HeadlessOptions& options) {
    HeadlessPlatform platform({.script = playKeyScript(options.keys),
                               .runMs = options.runMs,
                               .timeOfDay = options.timeOfDay,
                               .realtime = options.realtime});
    Console console(platform, platform);
    Program program{.console = console, .language = languageTable(options.language), .pace = options.pace};
    try {
        runProgram(program);
    } catch (const SessionOver&) {
        // The script has run out: the program stays where it stood.
    }

    HeadlessResult result;
    // The program and the console stand outside the try block, so both can still be read after
    // SessionOver.
    result.state = program.state;
    result.exitStatus = program.exitStatus;
    result.sim = program.sim;
    result.screen = console.screen();
    result.text = console.text();
    result.frames = platform.frames();
    result.beeps = platform.beeps();
    result.said = platform.said();
    result.virtualMs = platform.virtualMs();
    result.pace = program.pace;
    result.realtime = options.realtime;
    result.frameLengthsMs = platform.frameLengthsMs();
    result.dropTarget = program.dropTarget;
    result.statistics = statisticsOf(program.sim.pLeft, program.sim.binCounts);
    result.compared = options.compared;
    return result;
}

}  // namespace morvik
