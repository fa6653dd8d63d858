/*
 * Builds the JSON text of a headless run by plain string joining. The helpers return finished JSON
 * values, with numbers going through jsonNumber and text through jsonString, and resultJson
 * strings them together under their names. Screen and key text is turned from code page 437 into
 * UTF-8 before it is escaped, since jsonString expects UTF-8. The functions share no state, and
 * the order of the calls in resultJson is the order of the keys.
 */
#include "frontends/runner/result_json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "pc/cp437.h"
#include "pc/shortest_text.h"

namespace morvik {
namespace {

// A template so that a value keeps its own precision: 0.1 as a float reads back from "0.1", but
// widened to double it would need "0.10000000149011612".
template <typename Number>
std::string jsonNumber(Number value) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return shortestText(value);
}

std::string jsonArray(const BinTable& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + jsonNumber(values[i]);
    return out + "]";
}

// Key codes below 128 stay codes, so that control keys show as escapes.
std::string keyTextUtf8(std::string_view keyText) {
    std::string out;
    // char may be signed: without the cast, code 130 would be -126 and pass as a code below 128.
    for (const char code : keyText)
        out += static_cast<unsigned char>(code) < 0x80 ? std::string(1, code)
                                                       : cp437ToUtf8(std::string_view(&code, 1));
    return out;
}

std::string textRowUtf8(const std::array<std::uint8_t, textColumns>& row) {
    std::string cp437;
    // Code 0 becomes a blank, so the row keeps its full width. Unlike in keyTextUtf8, codes below
    // 128 go through the code page too.
    for (const std::uint8_t code : row) cp437 += code == 0 ? ' ' : static_cast<char>(code);
    return cp437ToUtf8(cp437);
}

// Sorts its own copy, so the caller's frames keep their order. 10, 20, 30, 40 gives middle 2 and
// (20 + 30) / 2 = 25; an odd count takes the middle value itself. `values` must not be empty, or
// middle - 1 would wrap around.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string frameTimes(const std::vector<double>& lengthsMs) {
    // Needed before the lines below: with no frames there is no shortest or longest to
    // dereference, and no median.
    if (lengthsMs.empty()) return "null";
    const auto [shortest, longest] = std::minmax_element(lengthsMs.begin(), lengthsMs.end());
    return "{\"min\": " + jsonNumber(*shortest) + ", \"median\": " + jsonNumber(median(lengthsMs)) +
           ", \"max\": " + jsonNumber(*longest) + "}";
}

std::string optionalNumber(const std::optional<double>& value) {
    return value ? jsonNumber(float(*value)) : "null";  // single precision, as the counts file has them
}

// The statistics of a run as the counts file holds them; null for a
// figure that cannot be worked out.
std::string statisticsJson(const RunStatistics& run) {
    return "{\"pLeft\": " + jsonNumber(run.pLeft) + ", \"balls\": " + jsonNumber(run.balls) +
           ", \"mean\": " + optionalNumber(run.mean) + ", \"deviation\": " + optionalNumber(run.deviation) +
           ", \"lawMean\": " + optionalNumber(run.lawMean) +
           ", \"lawDeviation\": " + optionalNumber(run.lawDeviation) + ", \"withinShare\": [" +
           optionalNumber(run.withinShare[0]) + ", " + optionalNumber(run.withinShare[1]) +
           "], \"lawWithinShare\": [" + optionalNumber(run.lawWithinShare[0]) + ", " +
           optionalNumber(run.lawWithinShare[1]) + "]}";
}

}  // namespace

std::string jsonStrings(const std::vector<std::string>& utf8Texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < utf8Texts.size(); ++i) out += (i ? ", " : "") + jsonString(utf8Texts[i]);
    return out + "]";
}

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Unsigned, so that the bytes of a UTF-8 sequence, from 0x80 up, do not turn negative and
        // pass for control codes. They are copied as they are.
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20 || code == 0x7F) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", code);
            out += escape.data();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string resultJson(const HeadlessResult& result) {
    const SimulationState& sim = result.sim;
    std::string out = "{\n";
    // `value` must already be JSON, quotes included. Each field ends in a comma, so something must
    // follow the last one; the text rows do.
    const auto field = [&out](const char* name, const std::string& value) {
        out += std::string("  \"") + name + "\": " + value + ",\n";
    };
    field("state", jsonString(stateName(result.state)));
    field("ended", result.exitStatus ? "true" : "false");
    field("exitStatus", result.exitStatus ? std::to_string(*result.exitStatus) : "null");
    field("rows", jsonNumber(sim.rows));
    field("pLeft", jsonNumber(sim.pLeft));
    field("binCounts", jsonArray(sim.binCounts));
    field("ballsDropped", jsonNumber(sim.ballsDropped));
    field("keyText", jsonString(keyTextUtf8(sim.keyText)));
    field("theoreticalShare", jsonArray(sim.theoreticalShare));
    field("simulatedShare", jsonArray(sim.simulatedShare));
    field("frames", std::to_string(result.frames));
    field("beeps", std::to_string(result.beeps));
    field("said", jsonStrings(result.said));
    field("virtualMs", jsonNumber(result.virtualMs));
    field("pace", result.pace == fastestPace ? jsonString("fastest") : std::to_string(result.pace));
    // Without realtime the key is left out altogether, not set to null.
    if (result.realtime) field("frameMs", frameTimes(result.frameLengthsMs));
    field("dropTarget", result.dropTarget ? jsonNumber(*result.dropTarget) : "null");
    field("statistics", statisticsJson(result.statistics));
    field("compared", result.compared ? statisticsJson(*result.compared) : "null");
    // Written by hand because it comes last: `field` would leave a comma before the closing brace,
    // which JSON does not allow. For the same reason the last row goes without one.
    out += "  \"text\": [\n";
    for (int row = 0; row < textRows; ++row)
        out += "    " + jsonString(textRowUtf8(result.text[row])) + (row + 1 < textRows ? ",\n" : "\n");
    return out + "  ]\n}\n";
}

}  // namespace morvik
