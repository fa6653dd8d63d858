#pragma once
// An earlier run to show the statistics beside: a counts file that F12 or
// the page saved, in any language's format.

#include <string>

#include "keep/run_statistics.h"

namespace morvik {

// The statistics of the run in the counts file at `path`. Throws
// UnreadableKeyFile (lesson/recorded_run.h), in one line, when the file
// cannot be read or is no counts file.
RunStatistics comparedRun(const std::string& path);

}  // namespace morvik
