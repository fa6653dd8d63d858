#include "board/number_scanner.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace morvik {

namespace {

// The entry without its blanks and tabs, read from the front.
class EntryReader {
public:
    explicit EntryReader(std::string_view entry) {
        text_.reserve(entry.size());
        for (const char character : entry) {
            if (character != ' ' && character != '\t') text_ += character;
        }
    }

    bool atEnd() const { return position_ == text_.size(); }

    bool take(std::string_view choices) {
        if (atEnd() || choices.find(text_[position_]) == std::string_view::npos) return false;
        ++position_;
        return true;
    }

    std::string takeDigits() {
        std::string digits;
        while (!atEnd() && isDigit(text_[position_])) digits += text_[position_++];
        return digits;
    }

private:
    static bool isDigit(char character) { return character >= '0' && character <= '9'; }

    std::string text_;
    std::size_t position_ = 0;
};

// The parts of a well-formed number: value = digits * 10^(exponent - fractionCount).
struct NumberParts {
    bool negative = false;
    std::string digits;
    std::int64_t fractionCount = 0;
    std::int64_t exponent = 0;
};

// Beyond any exponent an entry can balance with its digits; keeps the sum
// below from overflowing.
constexpr std::int64_t exponentLimit = 1'000'000'000;

std::int64_t exponentOf(const std::string& digits) {
    std::int64_t value = 0;
    for (const char digit : digits) {
        value = std::min(value * 10 + (digit - '0'), exponentLimit);
    }
    return value;
}

// Takes an optional sign; true for "-".
bool takeNegativeSign(EntryReader& reader) {
    if (reader.take("-")) return true;
    reader.take("+");
    return false;
}

// Reads sign, mantissa, exponent and type mark; false if anything else is
// left or the syntax is broken.
bool readParts(EntryReader& reader, NumberParts& parts) {
    parts.negative = takeNegativeSign(reader);
    parts.digits = reader.takeDigits();
    if (reader.take(".")) {
        const std::string fraction = reader.takeDigits();
        parts.fractionCount = static_cast<std::int64_t>(fraction.size());
        parts.digits += fraction;
    }
    // A lone sign or point is an empty number, as blanks alone are.
    if (parts.digits.empty()) return reader.atEnd();
    if (reader.take("EeDd")) {
        const bool negativeExponent = takeNegativeSign(reader);
        const std::int64_t exponent = exponentOf(reader.takeDigits());
        parts.exponent = negativeExponent ? -exponent : exponent;
    }
    reader.take("!#");
    return reader.atEnd();
}

// A double at or beyond this rounds to infinity in single precision: it is
// half a unit of the last place above the largest single.
constexpr double singleOverflowThreshold = static_cast<double>(FLT_MAX) + 0x1p103;

ScanResult valueOf(const NumberParts& parts) {
    const auto first = parts.digits.find_first_not_of('0');
    if (first == std::string::npos) return {ScanOutcome::Number, 0.0f};
    const std::string significant = parts.digits.substr(first);
    const std::int64_t leadExponent =
        static_cast<std::int64_t>(significant.size()) - 1 - parts.fractionCount + parts.exponent;
    // 10^39 is past the single range, 10^-60 far below its smallest number.
    if (leadExponent > 39) return {ScanOutcome::Overflow, 0.0f};
    if (leadExponent < -60) return {ScanOutcome::Number, 0.0f};

    const std::string normalised = significant.substr(0, 1) + "." + significant.substr(1) + "e" +
                             std::to_string(leadExponent);
    // strtod rounds correctly; the program keeps the C locale, whose point is ".".
    // Within the exponents above the double neither overflows nor underflows.
    const double magnitude = std::strtod(normalised.c_str(), nullptr);
    if (magnitude >= singleOverflowThreshold) {
        return {ScanOutcome::Overflow, 0.0f};
    }
    const auto single = static_cast<float>(magnitude);
    if (single == 0.0f) return {ScanOutcome::Number, 0.0f};
    return {ScanOutcome::Number, parts.negative ? -single : single};
}

}  // namespace

ScanResult scanNumber(std::string_view entry) {
    EntryReader reader(entry);
    NumberParts parts;
    if (!readParts(reader, parts)) return {ScanOutcome::RedoFromStart, 0.0f};
    return valueOf(parts);
}

}  // namespace morvik
