#pragma once
// The JSON report of a headless run: one object, keys in a fixed order.
//
// Numbers print as the shortest plain decimal text that reads back as the
// same value (pc/shortest_text.h); values JSON cannot hold print as the
// strings "NaN", "Infinity" and "-Infinity". keyText is a string of its key codes: control codes as \u
// escapes of the code itself, codes from 128 as their code page 437
// characters. text holds 25 rows of 80 characters in UTF-8, as the screen
// shows them, with a blank for a cell never printed.

#include <string>
#include <string_view>
#include <vector>

#include "frontends/runner/headless_run.h"

namespace morvik {

std::string resultJson(const HeadlessResult& result);

// A JSON string literal of UTF-8 text.
std::string jsonString(std::string_view utf8);

// A JSON array of such string literals, on one line.
std::string jsonStrings(const std::vector<std::string>& utf8Texts);

}  // namespace morvik
