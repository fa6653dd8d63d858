/*
 * Checks how scanNumber turns a typed entry into an outcome and a single-precision value. Fixed
 * tables pin down the accepted forms, the rejected ones and the limits of the range, all through
 * one helper that compares values exactly. The random tests then build valid numbers together with
 * a plain spelling for strtod, spoil or respace them, and finally feed in arbitrary bytes. One
 * rule runs through all of this: an outcome other than Number comes with the value 0.
 */
#include "board/number_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace morvik {
namespace {

struct ScanCase {
    std::string entry;
    ScanOutcome outcome;
    float value;
};

// Uses EXPECT rather than ASSERT, so one wrong entry does not hide the ones after it in the table.
void expectScans(const std::vector<ScanCase>& cases) {
    for (const auto& [entry, outcome, value] : cases) {
        const ScanResult result = scanNumber(entry);
        EXPECT_EQ(result.outcome, outcome) << "entry \"" << entry << "\"";
        // The comparison has no tolerance, because the exact single is what counts. It cannot tell
        // -0 from 0, as the two compare equal.
        EXPECT_EQ(result.value, value) << "entry \"" << entry << "\"";
    }
}

constexpr auto number = ScanOutcome::Number;
constexpr auto redo = ScanOutcome::RedoFromStart;
constexpr auto overflow = ScanOutcome::Overflow;

// Blanks and tabs are skipped even inside a number: "- 5 . 5" is -5.5 and "5 d + 1" is 5 * 10 =
// 50. E and D, in either case, both start an exponent, and one "!" or "#" may close the number.
TEST(ScanNumber, PercentagesAUserTypes) {
    expectScans({
        {"50", number, 50.0f},
        {"12.5", number, 12.5f},
        {"33.3", number, 33.3f},
        {"5 0", number, 50.0f},
        {"5e1", number, 50.0f},
        {"5D1", number, 50.0f},
        {"", number, 0.0f},
        {"0", number, 0.0f},
        {"-20", number, -20.0f},
        {"150", number, 150.0f},
        {" \t 50 \t ", number, 50.0f},
        {"- 5 . 5", number, -5.5f},
        {"+.5", number, 0.5f},
        {"5.", number, 5.0f},
        {"5E-1", number, 0.5f},
        {"5 d + 1", number, 50.0f},
        {"50!", number, 50.0f},
        {"50 #", number, 50.0f},
        {"2.5e", number, 2.5f},  // an exponent letter without digits adds nothing
        {"5e+", number, 5.0f},
    });
}

// A lone sign or point passes as zero, but an exponent letter or a type mark needs a digit before
// it: "-" is accepted and "-e" is not.
TEST(ScanNumber, EntriesWithoutDigitsAreZero) {
    expectScans({
        {"   ", number, 0.0f},
        {"-", number, 0.0f},
        {".", number, 0.0f},
        {"-.", number, 0.0f},
        {"e5", redo, 0.0f},
        {"!", redo, 0.0f},
        {"-e", redo, 0.0f},
    });
    // Needs signbit, since the table comparison would accept a negative zero.
    EXPECT_FALSE(std::signbit(scanNumber("-0").value));
}

// The comma is neither a decimal point nor a separator here, and nothing but blanks may follow a
// type mark, so "50!5" fails just as "50!!" does. The entry with a zero byte needs its length
// spelled out, or it would be plain "5".
TEST(ScanNumber, AnythingElseIsRejected) {
    expectScans({
        {"abc", redo, 0.0f},
        {"50x", redo, 0.0f},
        {"50,60", redo, 0.0f},
        {"12,5", redo, 0.0f},
        {"1.2.3", redo, 0.0f},
        {"5e1e1", redo, 0.0f},
        {"--5", redo, 0.0f},
        {"5-", redo, 0.0f},
        {"50!!", redo, 0.0f},
        {"50!5", redo, 0.0f},
        {"50%", redo, 0.0f},
        {"&H10", redo, 0.0f},
        {"5\xff", redo, 0.0f},  // code 255 looks blank but is not a blank
        {std::string("5\0", 2), redo, 0.0f},
        {"5\r", redo, 0.0f},
    });
}

// Too large is an error, but too small is an ordinary 0. Exponents far beyond 64 bits must still
// land on the right side instead of wrapping round, and a zero before the exponent stays zero
// however large it is.
TEST(ScanNumber, SingleRangeLimits) {
    expectScans({
        {"1e39", overflow, 0.0f},
        {"-1e39", overflow, 0.0f},
        {"1e99999", overflow, 0.0f},
        {"1e99999999999999999999999999", overflow, 0.0f},
        {"1e-99999", number, 0.0f},
        {"-1e-99999999999999999999999999", number, 0.0f},
        {"0e99999", number, 0.0f},
        // The largest single and the first decimal past half a unit above it.
        {"3.4028235e38", number, FLT_MAX},
        {"3.40282357e38", overflow, 0.0f},
        {"1.4e-45", number, std::nextafter(0.0f, 1.0f)},
        {"1e-46", number, 0.0f},
    });
}

// Digits must count for their place however many zeros surround them. In the first entry the 1
// stands at the 200th decimal, and e200 brings it back to exactly 1.
TEST(ScanNumber, LongDigitStringsKeepTheirPlace) {
    expectScans({
        {"0." + std::string(199, '0') + "1e200", number, 1.0f},
        {"1" + std::string(250, '0') + "e-250", number, 1.0f},
        {std::string(255, '9'), overflow, 0.0f},
        {"." + std::string(254, '0'), number, 0.0f},
    });
}

TEST(ScanNumber, ValueIsRoundedToDoubleBeforeSingle) {
    // 1 + 2^-24 lies halfway between two singles. A hair above it, rounded
    // straight to single, gives 1 + 2^-23; through double the hair is lost and
    // the tie goes to the even single, 1.
    EXPECT_EQ(scanNumber("1.0000000596046447753906250000000001").value, 1.0f);
    // This lies about 4e-10 above the tie, which a double can still hold, so it rounds up. The
    // excess in the entry before is 1e-34, far below the spacing of doubles near 1.
    EXPECT_EQ(scanNumber("1.00000006").value, 1.0f + 0x1p-23f);
}

// Bytes that have no place anywhere in a number.
bool isForeign(unsigned char byte) {
    // The view ends before the literal's terminating zero, so a zero byte counts as foreign. A
    // byte that is not foreign may still stand in the wrong place, as in "--5".
    return std::string_view("0123456789+-.eEdD!# \t").find(static_cast<char>(byte)) ==
           std::string_view::npos;
}

// The same number spelled twice: as a user might type it, and in a form strtod reads to the end.
struct GeneratedNumber {
    std::string entry;      // with blanks and a type mark
    std::string canonical;  // for strtod
};

GeneratedNumber randomValidNumber(std::mt19937& random) {
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto digits = [&](int maxCount) {
        std::string text;
        // The count runs from 0 to maxCount inclusive, so either part of the number may come out
        // empty.
        const int count = static_cast<int>(random() % static_cast<unsigned>(maxCount + 1));
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
        return text;
    };
    std::string sign = chance(30) ? "-" : (chance(20) ? "+" : "");
    std::string integerPart = digits(25);
    std::string fraction = chance(50) ? digits(25) : "";
    // Without this, both parts could be empty and the entry would have no digits, a case with
    // rules of its own.
    if (integerPart.empty() && fraction.empty()) integerPart = "7";
    // A fraction forces the point. Otherwise one number in five gets a point with nothing behind
    // it, like "5.".
    const bool point = !fraction.empty() || chance(20);
    std::string exponentSign = chance(40) ? "-" : (chance(20) ? "+" : "");
    // Exponents reach 79 either way. With up to 25 digits that goes past both ends of the single
    // range but stays well inside that of double, so the reference itself is finite.
    std::string exponentDigits = chance(50) ? std::to_string(random() % 80) : "";

    GeneratedNumber number;
    number.canonical = sign + integerPart + (point ? "." : "") + fraction;
    // Always a small e, since strtod does not take D as an exponent letter.
    if (!exponentDigits.empty()) number.canonical += "e" + exponentSign + exponentDigits;
    std::string plain = sign + integerPart + (point ? "." : "") + fraction;
    if (!exponentDigits.empty()) {
        plain += std::string(1, "EeDd"[random() % 4]) + exponentSign + exponentDigits;
    }
    if (chance(20)) plain += chance(50) ? "!" : "#";
    for (const char character : plain) {
        while (chance(10)) number.entry += chance(50) ? ' ' : '\t';
        number.entry += character;
    }
    return number;
}

TEST(ScanNumberFuzz, WellFormedNumbersMatchStrtodRoundedToSingle) {
    std::mt19937 random(4711);
    for (int round = 0; round < 100000; ++round) {
        const GeneratedNumber generated = randomValidNumber(random);
        const double reference = std::strtod(generated.canonical.c_str(), nullptr);
        // The cast is the second rounding, after strtod's to double, and so follows the same two
        // steps the scanner has to take. Values too large for a single become infinite here.
        const auto single = static_cast<float>(reference);
        const ScanResult result = scanNumber(generated.entry);
        if (std::isinf(single)) {
            EXPECT_EQ(result.outcome, ScanOutcome::Overflow) << generated.entry;
        } else {
            ASSERT_EQ(result.outcome, ScanOutcome::Number) << generated.entry;
            EXPECT_EQ(result.value, single) << generated.entry;
        }
    }
}

TEST(ScanNumberFuzz, ForeignByteAnywhereRejectsAndBlanksChangeNothing) {
    std::mt19937 random(1234);
    for (int round = 0; round < 50000; ++round) {
        const std::string entry = randomValidNumber(random).entry;
        const ScanResult original = scanNumber(entry);
        // The extra 1 lets the position fall behind the last character as well as before the
        // first.
        const auto position = random() % (entry.size() + 1);

        unsigned char foreign = 0;
        // Draws again until the byte is foreign. Just 21 of the 256 values are not, so this rarely
        // takes more than one round.
        do {
            foreign = static_cast<unsigned char>(random() % 256);
        } while (!isForeign(foreign));
        std::string spoiled = entry;
        spoiled.insert(position, 1, static_cast<char>(foreign));
        // Holds for entries that overflow too: a foreign byte outweighs the size of the number.
        EXPECT_EQ(scanNumber(spoiled).outcome, ScanOutcome::RedoFromStart) << spoiled;

        std::string spaced = entry;
        spaced.insert(position, random() % 2 ? " " : "\t");
        const ScanResult respaced = scanNumber(spaced);
        EXPECT_EQ(respaced.outcome, original.outcome) << spaced;
        EXPECT_EQ(respaced.value, original.value) << spaced;
    }
}

TEST(ScanNumberFuzz, RandomBytesGiveConsistentResults) {
    std::mt19937 random(2024);
    // The comma and the x are foreign, mixed in so that this half also meets near misses.
    const std::string numberAlphabet = "0123456789+-.eEdD!# \t,x";
    for (int round = 0; round < 200000; ++round) {
        // Half the entries from any byte, half from the bytes numbers are made of.
        const bool anyByte = round % 2 == 0;
        std::string entry(random() % 256, '\0');
        for (char& character : entry) {
            character = anyByte ? static_cast<char>(random() % 256)
                                : numberAlphabet[random() % numberAlphabet.size()];
        }
        const ScanResult result = scanNumber(entry);
        if (result.outcome == ScanOutcome::Number) {
            EXPECT_TRUE(std::isfinite(result.value)) << entry;
        } else {
            EXPECT_EQ(result.value, 0.0f) << entry;
        }
        const bool hasForeign =
            std::any_of(entry.begin(), entry.end(),
                        [](char c) { return isForeign(static_cast<unsigned char>(c)); });
        // Checked in one direction only, since an entry made of number bytes alone can be rejected
        // as well.
        if (hasForeign) {
            EXPECT_EQ(result.outcome, ScanOutcome::RedoFromStart) << entry;
        }
    }
}

}  // namespace
}  // namespace morvik
