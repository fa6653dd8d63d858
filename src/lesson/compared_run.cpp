#include "lesson/compared_run.h"

#include "lesson/recorded_run.h"

namespace morvik {

RunStatistics comparedRun(const std::string& path) {
    // Read as a key script file is: bounded, and never from a device.
    const KeptRunOrError saved = readKeptRun(readKeyScriptFile(path));
    if (!saved.run) throw UnreadableKeyFile(path + ": " + saved.error);
    return statisticsOf(saved.run->pLeft, saved.run->binCounts);
}

}  // namespace morvik
