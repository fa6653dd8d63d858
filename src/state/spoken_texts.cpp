/*
 * Composes the sentences for a screen reader from the language table's patterns and the current
 * simulation values. Each public function picks a wording, turns its numbers into text with the
 * language's decimal mark and lets fillIn put them in place. The pause and the counts share
 * countsByA for their list of bins, while the diagram builds its own list of shares. Nothing here
 * changes the simulation or speaks; the caller passes the returned text on.
 */
#include "state/spoken_texts.h"

#include <cmath>
#include <algorithm>
#include <array>
#include <cstdio>

#include "pc/cp437.h"
#include "pc/shortest_text.h"
#include "state/pace.h"

namespace morvik {
namespace {

std::string spokenPercent(float share, const LanguageTable& language) {
    if (!std::isfinite(share)) return language.sayNoNumber;
    std::array<char, 32> digits{};
    // One decimal is kept: a share of 0.24609375 becomes "24.6", then "24,6" with a decimal comma.
    std::snprintf(digits.data(), digits.size(), "%.1f", 100.0 * share);
    return withDecimalMark(digits.data(), language.decimalMark);
}

// "a = 0: 3 balls, a = 1: 1 ball, ...", a counted from the left as on the
// board's labels.
std::string countsByA(const SimulationState& sim, const LanguageTable& language) {
    std::string out;
    const int rows = static_cast<int>(sim.rows);
    // The bound is inclusive because n rows of nails lead to n + 1 bins: 10 rows give a = 0 to 10.
    for (int a = 0; a <= rows; ++a) {
        // The bins are stored in the opposite order to a: with 10 rows, a = 0 reads bin 10 and a =
        // 10 reads bin 0.
        const float count = sim.binCounts[static_cast<std::size_t>(rows - a)];
        // The first item starts with a space, as it follows the colon of the sentence before it.
        out += (a ? ", " : " ") + fillIn(count == 1 ? language.sayCountOne : language.sayCount,
                                         {{"a", std::to_string(a)}, {"count", spokenNumber(count, language)}});
    }
    return out + ".";
}

// The wording of many balls, or of one.
const std::string& byBalls(const SimulationState& sim, const std::string& many, const std::string& one) {
    // Zero balls take the wording for many.
    return sim.ballsDropped == 1 ? one : many;
}

// p as the board shows it: "?" until it is a probability above 0.
std::string spokenP(const SimulationState& sim, const LanguageTable& language) {
    // The comparison is also false for NaN, which therefore gives "?" too.
    return sim.pLeft > 0 ? spokenNumber(sim.pLeft, language) : "?";
}

}  // namespace

std::string fillIn(std::string_view wording,
                   const std::vector<std::pair<std::string_view, std::string>>& values) {
    std::string out;
    while (!wording.empty()) {
        const auto open = wording.find('{');
        const auto close = wording.find('}', open);
        // Without a complete pair of braces ahead, the rest of the wording is appended as it
        // stands after the loop.
        if (open == std::string_view::npos || close == std::string_view::npos) break;
        out += wording.substr(0, open);
        const std::string_view name = wording.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [name](const auto& named) { return named.first == name; });
        // An unknown name keeps its braces, so a misspelled placeholder stays noticeable in the
        // text.
        out += value != values.end() ? std::string_view(value->second) : wording.substr(open, close - open + 1);
        // Only the wording is scanned further, never an inserted value: an entry typed as "{p}" is
        // spoken literally.
        wording.remove_prefix(close + 1);
    }
    return out.append(wording);
}

std::string spokenNumber(float value, const LanguageTable& language) {
    return withDecimalMark(shortestText(value), language.decimalMark);
}

std::string spokenEntry(const std::string& entryCp437, const LanguageTable& language) {
    // What was typed is held in the screen's code page and must become UTF-8 before it joins the
    // spoken wording.
    return fillIn(language.sayEntry, {{"entry", cp437ToUtf8(entryCp437)}});
}

std::string spokenRunning(const SimulationState& sim, const LanguageTable& language) {
    return fillIn(language.sayRunning, {{"p", spokenP(sim, language)}});
}

std::string spokenPause(const SimulationState& sim, const LanguageTable& language) {
    return fillIn(byBalls(sim, language.sayPaused, language.sayPausedOneBall),
                  {{"p", spokenP(sim, language)},
                                       {"balls", spokenNumber(sim.ballsDropped, language)}}) +
           countsByA(sim, language);
}

std::string spokenGoingOn(const SimulationState& sim, const LanguageTable& language) {
    return fillIn(language.sayGoingOn, {{"p", spokenP(sim, language)}});
}

std::string spokenPace(int factor, const LanguageTable& language) {
    // The fastest pace has no hold between frames, so a word is spoken in place of its factor.
    const std::string pace = factor == fastestPace ? language.fastestPaceWord : std::to_string(factor);
    return fillIn(language.sayPace, {{"pace", pace}});
}

std::string spokenCounts(const SimulationState& sim, const LanguageTable& language) {
    return fillIn(byBalls(sim, language.sayCounts, language.sayCountsOneBall),
                  {{"balls", spokenNumber(sim.ballsDropped, language)}}) +
           countsByA(sim, language);
}

std::string spokenDiagram(const SimulationState& sim, const LanguageTable& language) {
    std::string out = fillIn(byBalls(sim, language.sayDiagram, language.sayDiagramOneBall),
                             {{"balls", spokenNumber(sim.ballsDropped, language)},
                              {"p", spokenP(sim, language)}});
    const int rows = static_cast<int>(sim.rows);
    for (int a = 0; a <= rows; ++a) {
        // Unlike the bin counts, both share tables are indexed by a directly; reversing the index
        // here would pair each a with the share of its mirror bin.
        const auto i = static_cast<std::size_t>(a);
        out += (a ? ", " : " ") +
               fillIn(language.sayShares, {{"a", std::to_string(a)},
                                           {"theoretical", spokenPercent(sim.theoreticalShare[i], language)},
                                           {"simulated", spokenPercent(sim.simulatedShare[i], language)}});
    }
    return out + ".";
}

}  // namespace morvik
