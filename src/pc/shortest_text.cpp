#include "pc/shortest_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace morvik {
namespace {

float readBack(const char* text, float) { return std::strtof(text, nullptr); }
double readBack(const char* text, double) { return std::strtod(text, nullptr); }

// "d.ddde+X" as plain digits: the point moved by the exponent, zeros added
// before or after the digits as far as it moves past them.
std::string plainDigits(std::string_view scientific) {
    std::string out;
    if (scientific.front() == '-') {
        out = "-";
        scientific.remove_prefix(1);
    }
    const std::size_t exponentAt = scientific.find('e');
    const int exponent = std::atoi(std::string(scientific.substr(exponentAt + 1)).c_str());
    std::string digits;
    for (const char c : scientific.substr(0, exponentAt))
        if (c != '.') digits += c;
    const int pointAfter = exponent + 1;  // digits before the point
    if (pointAfter <= 0) return out + "0." + std::string(std::size_t(-pointAfter), '0') + digits;
    if (std::size_t(pointAfter) >= digits.size())
        return out + digits + std::string(std::size_t(pointAfter) - digits.size(), '0');
    return out + digits.substr(0, std::size_t(pointAfter)) + "." + digits.substr(std::size_t(pointAfter));
}

// With p significant digits the correctly rounded text is the nearest of
// them all, so the first p at which it reads back is the shortest.
template <typename Number>
std::string shortest(Number value, int mostDigits) {
    if (!std::isfinite(value)) return "";
    char text[64];
    for (int digits = 1; digits <= mostDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, double(value));
        if (readBack(text, value) == value) break;
    }
    return plainDigits(text);
}

}  // namespace

std::string shortestText(float value) { return shortest(value, 9); }
std::string shortestText(double value) { return shortest(value, 17); }

std::string withDecimalMark(std::string text, char mark) {
    for (char& c : text)
        if (c == '.') c = mark;
    return text;
}

}  // namespace morvik
