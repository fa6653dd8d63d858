#pragma once
// What a screen reader hears at the moments a sighted user sees the screens
// change: the language's wording with the values filled in, in UTF-8.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/language_table.h"
#include "state/program_record.h"

namespace morvik {

// The wording with each {name} replaced by its value; a name without a value
// stays as it is.
std::string fillIn(std::string_view wording,
                   const std::vector<std::pair<std::string_view, std::string>>& values);

// The shortest text of the value, with the language's decimal mark.
std::string spokenNumber(float value, const LanguageTable& language);

std::string spokenEntry(const std::string& entryCp437, const LanguageTable& language);
std::string spokenRunning(const SimulationState& sim, const LanguageTable& language);
std::string spokenPause(const SimulationState& sim, const LanguageTable& language);
// A pause has ended and the balls fall again.
std::string spokenGoingOn(const SimulationState& sim, const LanguageTable& language);
// A new pace: a factor, or fastestPace.
std::string spokenPace(int factor, const LanguageTable& language);
// The counts on request, while the balls run.
std::string spokenCounts(const SimulationState& sim, const LanguageTable& language);
// The diagram's heading and both shares of each a, from the shares it shows.
std::string spokenDiagram(const SimulationState& sim, const LanguageTable& language);

}  // namespace morvik
