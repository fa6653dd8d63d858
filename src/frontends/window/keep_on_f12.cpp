#include "frontends/window/keep_on_f12.h"

#include <cstdlib>
#include <ctime>

#include "app/record_counts.h"
#include "keep/snapshot.h"
#include "keep/snapshot_folder.h"

namespace morvik {

void KeepOnF12::collectKeys(KeyQueue& keys, bool wait) {
    inner_.collectKeys(keys, wait);
    keepIfAsked();
}

void KeepOnF12::waitFrame(double periodMs, KeyQueue& keys) {
    inner_.waitFrame(periodMs, keys);
    keepIfAsked();
}

void KeepOnF12::keepIfAsked() {
    const auto shown = window_.takeKeepRequest();
    if (!shown || sim_ == nullptr) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const KeptFiles files = keptFiles(*shown, countsOfRecord(*sim_), local);
    const SavedSnapshot saved = saveSnapshotFiles(picturesFolder([](const char* name) { return std::getenv(name); }),
                                                  files.baseName, files.png, files.csv);
    window_.showMessage(saved.message);
}

}  // namespace morvik
