#include "console/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <string>

namespace morvik {

namespace {

using Decimal = ExactDecimal;

void dropTrailingZeros(Decimal& decimal) {
    const auto last = decimal.digits.find_last_not_of('0');
    decimal.digits.erase(last == std::string::npos ? 0 : last + 1);
}

Decimal exactDecimal(float x) {
    if (auto decimal = exactDecimalByIntegers(x)) return *std::move(decimal);
    return exactDecimalByPrinting(x);
}

// Keeps the digits down to the place 10^lowestPlace; a first dropped digit of
// 5 or more adds one unit to the last kept place.
Decimal roundToPlace(Decimal decimal, int lowestPlace) {
    if (decimal.isZero()) return decimal;
    const long keptCount = static_cast<long>(decimal.leadExponent) - lowestPlace + 1;
    if (keptCount >= static_cast<long>(decimal.digits.size())) return decimal;
    if (keptCount < 0) return Decimal{};
    const bool roundUp = decimal.digits[static_cast<std::size_t>(keptCount)] >= '5';
    decimal.digits.erase(static_cast<std::size_t>(keptCount));
    if (roundUp) {
        auto position = decimal.digits.size();
        while (position > 0 && decimal.digits[position - 1] == '9') {
            decimal.digits[--position] = '0';
        }
        if (position == 0) {
            // All nines (or nothing kept): the carry opens a new leading place.
            decimal.digits.insert(decimal.digits.begin(), '1');
            decimal.leadExponent = keptCount == 0 ? lowestPlace : decimal.leadExponent + 1;
        } else {
            ++decimal.digits[position - 1];
        }
    }
    dropTrailingZeros(decimal);
    if (decimal.isZero()) decimal.leadExponent = 0;
    return decimal;
}

Decimal roundToSignificant(const Decimal& decimal, int significantDigits) {
    return roundToPlace(decimal, decimal.leadExponent - significantDigits + 1);
}

// The digit of a place, 0 where the expansion has none.
char digitAt(const Decimal& decimal, int place) {
    const long index = static_cast<long>(decimal.leadExponent) - place;
    if (decimal.isZero() || index < 0 || index >= static_cast<long>(decimal.digits.size())) {
        return '0';
    }
    return decimal.digits[static_cast<std::size_t>(index)];
}

// "E", the exponent's sign and at least two exponent digits.
std::string exponentText(int exponent) {
    std::string text = exponent < 0 ? "E-" : "E+";
    const std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) text += '0';
    return text + digits;
}

std::string nonFiniteText(float x) {
    if (std::isnan(x)) return "NAN";
    return x < 0 ? "-INF" : "INF";
}

std::string freeExponentForm(const Decimal& decimal) {
    std::string text(1, decimal.digits[0]);
    if (decimal.digits.size() > 1) text += '.' + decimal.digits.substr(1);
    return text + exponentText(decimal.leadExponent);
}

// digits.size() = n, the last digit standing for 10^lastPlace, e + n <= 7.
std::string freeFixedForm(const Decimal& decimal, int lastPlace) {
    const int count = static_cast<int>(decimal.digits.size());
    const int integerCount = lastPlace + count;
    if (integerCount <= 0) {
        return "." + std::string(static_cast<std::size_t>(-integerCount), '0') + decimal.digits;
    }
    if (lastPlace > 0) return decimal.digits + std::string(static_cast<std::size_t>(lastPlace), '0');
    std::string text = decimal.digits.substr(0, static_cast<std::size_t>(integerCount));
    if (integerCount < count) text += '.' + decimal.digits.substr(static_cast<std::size_t>(integerCount));
    return text;
}

struct FieldPattern {
    int integerPositions = 0;
    int decimals = 0;
    bool hasPoint = false;
};

FieldPattern parsePattern(std::string_view pattern) {
    FieldPattern field;
    for (const char character : pattern) {
        if (character == '.' && !field.hasPoint) {
            field.hasPoint = true;
        } else if (character == '#') {
            ++(field.hasPoint ? field.decimals : field.integerPositions);
        }
    }
    return field;
}

std::string integerDigits(const Decimal& decimal) {
    std::string digits;
    for (int place = decimal.leadExponent; place >= 0; --place) digits += digitAt(decimal, place);
    return digits;
}

std::string pointAndDecimals(const Decimal& decimal, const FieldPattern& field) {
    if (!field.hasPoint) return "";
    std::string text = ".";
    for (int place = -1; place >= -field.decimals; --place) text += digitAt(decimal, place);
    return text;
}

// The "%" form for 5 or more missing positions: the field's layout with its
// first integer position kept for the sign, "0" for a positive number when no
// other integer position is left, and the exponent behind.
std::string fieldExponentForm(const Decimal& magnitude, bool negative, const FieldPattern& field) {
    int integerCount = field.integerPositions - 1;
    if (integerCount == 0 && field.decimals == 0) integerCount = 1;
    const Decimal rounded = roundToSignificant(magnitude, integerCount + field.decimals);
    Decimal mantissa = rounded;
    mantissa.leadExponent = integerCount - 1;
    std::string text = "%";
    if (negative) {
        text += '-';
    } else if (integerCount == 0) {
        text += '0';
    }
    if (integerCount > 0) text += integerDigits(mantissa);
    text += pointAndDecimals(mantissa, field);
    return text + exponentText(rounded.leadExponent - (integerCount - 1));
}

// A whole number below 2^24, as every count is, stands in a float exactly:
// its digits are those of the integer, and no rounding can change them.
bool isSmallWhole(float x) { return std::fabs(x) < 16777216.0f && x == std::trunc(x); }

// The digits of a small whole number's magnitude, written into `text`; none
// for zero.
std::string_view wholeDigits(float x, std::array<char, 12>& text) {
    if (x == 0) return {};
    const auto end = std::to_chars(text.data(), text.data() + text.size(),
                                   static_cast<std::uint32_t>(std::fabs(x))).ptr;
    return {text.data(), static_cast<std::size_t>(end - text.data())};
}

// Eight digits of a whole number kept to seven, in exponent form.
std::string wholeExponentForm(const std::string& digits) {
    const Decimal whole{.digits = digits, .leadExponent = static_cast<int>(digits.size()) - 1};
    return freeExponentForm(roundToSignificant(whole, 7));
}

// The positions a number's integer digits and sign need beyond the field's.
int missingPositions(const FieldPattern& field, bool negative, std::string_view digits) {
    return static_cast<int>(digits.size()) + (negative ? 1 : 0) - field.integerPositions;
}

// A number that fits its field, or misses 1 to 4 positions: the integer
// digits, right-aligned with the sign before them, then the decimals.
std::string fieldText(const FieldPattern& field, bool negative, std::string_view digits,
                      std::string_view decimals) {
    const int missing = missingPositions(field, negative, digits);
    const bool leadingZero = missing < 0 && digits.empty();
    std::string text;
    if (missing > 0)
        text = "%";
    else
        text.assign(static_cast<std::size_t>(-missing - (leadingZero ? 1 : 0)), ' ');
    if (negative) text += '-';
    text += digits;
    if (leadingZero) text += '0';
    return text += decimals;
}

}  // namespace

// Every float is a double and a double printed with this many digits is
// exact: a float has at most 112 significant decimal digits.
ExactDecimal exactDecimalByPrinting(float x) {
    constexpr int digitsAfterPoint = 150;
    std::array<char, digitsAfterPoint + 16> text{};
    // Layout "d.ddd...e+XX", exact in the C library's printf; the program
    // keeps the C locale, whose point is ".".
    const int length = std::snprintf(text.data(), text.size(), "%.*e", digitsAfterPoint,
                                     static_cast<double>(std::fabs(x)));
    const std::string_view printed(text.data(), static_cast<std::size_t>(length));
    const auto exponentAt = printed.find('e');
    Decimal decimal;
    decimal.digits = std::string(1, printed[0]);
    decimal.digits.append(printed.substr(2, exponentAt - 2));
    decimal.leadExponent = std::atoi(std::string(printed.substr(exponentAt + 1)).c_str());
    dropTrailingZeros(decimal);
    if (decimal.isZero()) decimal.leadExponent = 0;
    return decimal;
}

// |x| = m * 2^e with m odd. A whole number below 2^64 has its digits in one
// 64-bit integer; a fraction m / 2^k is m * 5^k / 10^k, and m * 5^k fits in
// 64 bits while k <= 16 (m < 2^24, 5^16 < 2^38).
std::optional<ExactDecimal> exactDecimalByIntegers(float x) {
    constexpr int mostBinaryPlaces = 16;
    const float magnitude = std::fabs(x);
    if (!std::isfinite(magnitude)) return std::nullopt;
    if (magnitude == 0) return ExactDecimal{};
    int exponent = 0;
    const float fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    exponent -= 24;
    const int trailingZeros = std::countr_zero(mantissa);
    mantissa >>= trailingZeros;
    exponent += trailingZeros;
    int binaryPlaces = 0;
    std::uint64_t value = mantissa;
    if (exponent >= 0) {
        if (exponent > std::countl_zero(mantissa)) return std::nullopt;
        value = mantissa << exponent;
    } else {
        binaryPlaces = -exponent;
        if (binaryPlaces > mostBinaryPlaces) return std::nullopt;
        for (int place = 0; place < binaryPlaces; ++place) value *= 5;
    }
    std::array<char, 24> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    ExactDecimal decimal;
    decimal.digits.assign(text.data(), end);
    decimal.leadExponent = static_cast<int>(decimal.digits.size()) - 1 - binaryPlaces;
    dropTrailingZeros(decimal);
    return decimal;
}

std::string formatFree(float x) {
    if (!std::isfinite(x)) return (x < 0 ? "" : " ") + nonFiniteText(x) + " ";
    const std::string sign = x < 0 ? "-" : " ";
    if (isSmallWhole(x)) {
        // The sign, up to seven digits and the blank, written where they stand.
        std::array<char, 16> text{};
        text[0] = sign[0];
        char* const digits = text.data() + 1;
        char* const end = std::to_chars(digits, text.data() + text.size(),
                                        static_cast<std::uint32_t>(std::fabs(x))).ptr;
        if (end - digits > 7) return sign + wholeExponentForm(std::string(digits, end)) + " ";
        *end = ' ';
        return std::string(text.data(), end + 1);
    }
    const Decimal decimal = roundToSignificant(exactDecimal(x), 7);
    if (decimal.isZero()) return " 0 ";
    const int count = static_cast<int>(decimal.digits.size());
    const int lastPlace = decimal.leadExponent - (count - 1);
    const bool exponentForm = std::abs(lastPlace) > 7 || lastPlace + count > 7;
    return sign + (exponentForm ? freeExponentForm(decimal) : freeFixedForm(decimal, lastPlace)) + " ";
}

std::string formatUsing(std::string_view pattern, float x) {
    if (!std::isfinite(x)) return "%" + nonFiniteText(x);
    const FieldPattern field = parsePattern(pattern);
    const bool negative = x < 0;
    if (isSmallWhole(x)) {
        std::array<char, 12> text{};
        const std::string_view digits = wholeDigits(x, text);
        if (missingPositions(field, negative, digits) < 5) {
            const std::string zeros = field.hasPoint ? "." + std::string(static_cast<std::size_t>(field.decimals), '0') : "";
            return fieldText(field, negative, digits, zeros);
        }
    }
    const Decimal magnitude = exactDecimal(x);
    const Decimal rounded = roundToPlace(magnitude, -field.decimals);
    const std::string digits =
        !rounded.isZero() && rounded.leadExponent >= 0 ? integerDigits(rounded) : "";
    if (missingPositions(field, negative, digits) >= 5) return fieldExponentForm(magnitude, negative, field);
    return fieldText(field, negative, digits, pointAndDecimals(rounded, field));
}

}  // namespace morvik
