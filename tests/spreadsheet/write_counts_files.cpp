// Writes the counts file of each language for one lesson (p = 30 %, 200
// balls, then the diagram), as F12 and the page's button write it, so that
// real spreadsheets can be tried on them.
// Usage: counts-files FOLDER; writes english.csv, german.csv, ...

#include <cstdio>
#include <fstream>
#include <string>

#include "frontends/runner/headless_run.h"
#include "keep/kept_files.h"
#include "state/language_table.h"

namespace {

using namespace morvik;

std::string fileName(Language language) {
    return std::string(languageList[static_cast<std::size_t>(language)].name) + ".csv";
}

KeptCounts countsOfLesson(Language language) {
    const HeadlessResult run = runHeadless(
        {.language = language, .timeOfDay = 36000.0f, .keys = "30{Enter}{balls 200}" +
                                                             languageTable(language).diagramKeys[0]});
    return {.pLeft = run.sim.pLeft,
            .ballsLanded = run.sim.ballsDropped,
            .ballFalling = false,
            .binCounts = run.sim.binCounts,
            .simulatedShare = run.sim.simulatedShare,
            .theoreticalShare = run.sim.theoreticalShare};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: counts-files FOLDER\n");
        return 2;
    }
    for (const Language language : allLanguages) {
        const std::string path = std::string(argv[1]) + "/" + fileName(language);
        std::ofstream file(path, std::ios::binary);
        file << countsCsv(countsOfLesson(language), languageTable(language).countsFile);
        if (!file) {
            std::fprintf(stderr, "counts-files: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
