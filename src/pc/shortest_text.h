#pragma once
// The one writer of numbers as text for people and for other programs: the
// recordings, the title's and the page's seed, the counts file and the
// runner's JSON all write their numbers with it, so that each reads back as
// the number it was.

#include <string>

namespace morvik {

// The shortest decimal text that reads back as `value`, in plain digits with
// a decimal point where one is needed and never an exponent (0.00001, 500,
// 86399.99), so that every reader of numbers, --time-of-day among them, reads
// it. Empty when `value` is not finite.
std::string shortestText(float value);
std::string shortestText(double value);

// A number's text with `mark` for its decimal point, as a language writes it
// (the decimal comma of German, French and Spanish).
std::string withDecimalMark(std::string text, char mark);

}  // namespace morvik
