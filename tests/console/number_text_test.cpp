/*
 * Checks how a float becomes text in two ways and how its exact decimal digits are found.
 * formatFree chooses plain or exponent form by itself, while formatUsing fits the number to a #
 * pattern and puts % in front of what does not fit; tables of values and exact texts hold both.
 * For the digits, exactDecimalByIntegers answers only for numbers within its range, and
 * exactDecimalByPrinting is the reference it is compared with on random values. The tests share no
 * state, so their order does not matter.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <string>
#include <vector>

namespace morvik {
namespace {

struct NumberCase {
    float value;
    std::string expected;
};

// The free form keeps up to seven significant digits, has a blank or minus in front and a blank
// behind, and writes no zero before the point. It stays fixed while seven whole digits or seven
// decimals are enough: .0000001 stays, but 1.5E-07 would need an eighth decimal.
TEST(FormatFree, FixedAndExponentForms) {
    const std::vector<NumberCase> cases = {
        {0.0f, " 0 "},
        {1.0f, " 1 "},
        {10.0f, " 10 "},
        {123.0f, " 123 "},
        {0.5f, " .5 "},
        {0.25f, " .25 "},
        {33.3f / 100, " .333 "},
        {0.125f, " .125 "},
        {9999999.0f, " 9999999 "},
        {10000000.0f, " 1E+07 "},
        {16777217.0f, " 1.677722E+07 "},
        {0.0000001f, " .0000001 "},
        {0.00000001f, " 1E-08 "},
        {-0.5f, "-.5 "},
        // The place of the last kept digit decides the form, not the first.
        {0.00000015f, " 1.5E-07 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {0.1f, " .1 "},  // stored as 0.100000001490116...
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatFree(value), expected) << "value " << value;
    }
}

TEST(FormatFree, NegativeNumbersInExponentForm) {
    EXPECT_EQ(formatFree(-16777216.0f), "-1.677722E+07 ");
    EXPECT_EQ(formatFree(-0.00000001f), "-1E-08 ");
    EXPECT_EQ(formatFree(-1e20f), "-1E+20 ");
}

TEST(FormatFree, RoundingCarriesAndRangeLimits) {
    // 1e11 is stored as 99999997952: the nines round up to a new place.
    EXPECT_EQ(formatFree(1e11f), " 1E+11 ");
    // An exact half at the eighth digit rounds away from zero, not to even.
    EXPECT_EQ(formatFree(1048576.5f), " 1048577 ");
    EXPECT_EQ(formatFree(-1048576.5f), "-1048577 ");
    // 0.99999994039...: the eighth digit is 4, nothing carries.
    EXPECT_EQ(formatFree(std::nextafter(1.0f, 0.0f)), " .9999999 ");
    // The exact value is 3.40282346...E+38, so the digit after the seventh is 4 and is dropped.
    // Rounding the shorter 3.4028235 instead would give 3.402824.
    EXPECT_EQ(formatFree(FLT_MAX), " 3.402823E+38 ");
    EXPECT_EQ(formatFree(std::numeric_limits<float>::denorm_min()), " 1.401298E-45 ");
    EXPECT_EQ(formatFree(-0.0f), " 0 ");
}

TEST(FormatFree, NonFiniteValuesGiveAWord) {
    EXPECT_EQ(formatFree(std::numeric_limits<float>::infinity()), " INF ");
    EXPECT_EQ(formatFree(-std::numeric_limits<float>::infinity()), "-INF ");
    EXPECT_EQ(formatFree(std::numeric_limits<float>::quiet_NaN()), " NAN ");
}

// A number that needs more than one place before the point gets a %. With five or more places
// missing, the exponent form replaces the digits: 12345 lacks four and is written out, 100000
// lacks five. A minus takes the place of the leading zero, as in -.50.
TEST(FormatUsing, TwoDecimalField) {
    const std::vector<NumberCase> cases = {
        {0.0f, "0.00"},
        {0.5f, "0.50"},
        {0.125f, "0.13"},
        {0.255f, "0.25"},  // stored just below 0.255
        {33.3f / 100, "0.33"},
        {1.0f, "1.00"},
        {9.994f, "9.99"},
        {9.995f, "9.99"},  // stored just below
        {9.996f, "%10.00"},
        {15.0f, "%15.00"},
        {-0.5f, "-.50"},
        {-1.0f, "%-1.00"},
        {12345.0f, "%12345.00"},
        {100000.0f, "%0.10E+06"},
        {123456.0f, "%0.12E+06"},
        {-100000.0f, "%-.10E+06"},
        {1e30f, "%0.10E+31"},
        // 999999.875: two significant digits carry into a new place.
        {999999.9f, "%0.10E+07"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatUsing("#.##", value), expected) << "value " << value;
    }
}

// Halves go away from zero, 2.5 to 3, and shorter numbers are filled with blanks on the left.
// 16777216 keeps all eight digits, where the free form would cut to seven.
TEST(FormatUsing, IntegerField) {
    const std::vector<NumberCase> cases = {
        {0.0f, "     0"},
        {7.0f, "     7"},
        {123456.0f, "123456"},
        {1234567.0f, "%1234567"},
        {0.5f, "     1"},
        {2.5f, "     3"},
        {-5.0f, "    -5"},
        {16777216.0f, "%16777216"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatUsing("######", value), expected) << "value " << value;
    }
}

TEST(FormatUsing, TextIsAsLongAsThePatternWhenTheNumberFits) {
    EXPECT_EQ(formatUsing("###.#", 2.25f), "  2.3");
    // With two places before the point the minus takes one and the zero keeps the other, unlike
    // -.50 under #.##.
    EXPECT_EQ(formatUsing("##.##", -0.5f), "-0.50");
    EXPECT_EQ(formatUsing(".##", 0.5f), ".50");
    EXPECT_EQ(formatUsing("#.##", 0.004f), "0.00");
}

// Counts are whole numbers, written without the exact decimal expansion: at
// the edges of that route (seven digits free, 2^24, five missing positions)
// the texts are those of the general rules.
TEST(NumberText, WholeNumbersAtTheEdgesOfTheirShortRoute) {
    struct WholeCase {
        const char* pattern;  // nullptr: formatFree
        float value;
        const char* expected;
    };
    // 1e7f + 5 is exactly 10000005: the eighth digit is a 5 and rounds up to 1.000001, while
    // 12345674 ends in 4 and rounds down. Under ###### the minus takes a place too, so -99999 fits
    // and -999999 does not.
    const std::vector<WholeCase> cases = {
        {nullptr, -1.0f, "-1 "},
        {nullptr, -9999999.0f, "-9999999 "},
        {nullptr, 16777215.0f, " 1.677722E+07 "},
        {nullptr, 1e7f + 5, " 1.000001E+07 "},
        {nullptr, 12345674.0f, " 1.234567E+07 "},
        {nullptr, -12345675.0f, "-1.234568E+07 "},
        {nullptr, 15000000.0f, " 1.5E+07 "},
        {"######", 999999.0f, "999999"},
        {"######", -99999.0f, "-99999"},
        {"######", -999999.0f, "%-999999"},
        {"######", 12345678.0f, "%12345678"},
        {"######", 123456789.0f, "%123456792"},  // stored as 123456792
        {"######", 1234567890.0f, "%1234567936"},  // four missing
        {"#.##", 99999.0f, "%99999.00"},
        {"#.##", -9999.0f, "%-9999.00"},
        {"#.##", -99999.0f, "%-.10E+06"},
        {".##", 0.0f, ".00"},
        {".##", 3.0f, "%3.00"},
        {"##.#", -20.0f, "%-20.0"},
    };
    for (const auto& [pattern, value, expected] : cases) {
        EXPECT_EQ(pattern ? formatUsing(pattern, value) : formatFree(value), expected)
            << (pattern ? pattern : "free") << ", value " << value;
    }
}

TEST(FormatUsing, NonFiniteValuesOverflowTheField) {
    EXPECT_EQ(formatUsing("#.##", std::numeric_limits<float>::infinity()), "%INF");
    EXPECT_EQ(formatUsing("######", -std::numeric_limits<float>::infinity()), "%-INF");
    EXPECT_EQ(formatUsing("#.##", std::numeric_limits<float>::quiet_NaN()), "%NAN");
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// Copying the bytes is the defined way to read a bit pattern as a float; a pointer cast would
// break the aliasing rules.
float floatOfBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The integer path agrees with printing on every number it takes, and takes
// the counts and short fractions that the board prints all the time.
TEST(ExactDecimal, IntegersAgreeWithPrintingOverRandomValues) {
    std::mt19937 random(20261223);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    std::uniform_int_distribution<int> wholeNumber(0, 1 << 24);
    // Scaled by 2^-16 below, these are values from 0 to 16 in steps of 1/65536, held exactly in a
    // float.
    std::uniform_int_distribution<int> sixteenths(0, 1 << 20);
    long taken = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::array<float, 4> values = {
            floatOfBits(anyBits(random)), static_cast<float>(wholeNumber(random)),
            static_cast<float>(-wholeNumber(random)), std::ldexp(float(sixteenths(random)), -16)};
        for (const float value : values) {
            if (!std::isfinite(value)) continue;
            const auto byIntegers = exactDecimalByIntegers(value);
            // An empty result means that the number is outside the integer route, which is no
            // failure here.
            if (!byIntegers) continue;
            ++taken;
            const ExactDecimal byPrinting = exactDecimalByPrinting(value);
            ASSERT_EQ(byIntegers->digits, byPrinting.digits) << "value " << value;
            ASSERT_EQ(byIntegers->leadExponent, byPrinting.leadExponent) << "value " << value;
        }
    }
    // Three kinds in 200000 rounds make 600000, so passing this needs some of the random bit
    // patterns to be taken as well.
    EXPECT_GT(taken, 600000);  // the three drawn kinds of numbers are all taken
}

// The integer route takes numbers below 2^64 with at most 16 binary places after the point. 2^-17
// needs one more, and the stored 0.1 needs 27.
TEST(ExactDecimal, IntegersTakeWholeNumbersAndShortFractionsOnly) {
    const std::vector<std::pair<float, bool>> cases = {
        {0.0f, true},         {1.0f, true},           {16777216.0f, true},
        {0x1p63f, true},      {0x1p64f, false},       {FLT_MAX, false},
        {0.5f, true},         {0x1p-16f, true},       {0x1p-17f, false},
        {0.1f, false},        {-2.75f, true},         {FLT_TRUE_MIN, false},
        {std::numeric_limits<float>::infinity(), false}, {std::nanf(""), false},
    };
    for (const auto& [value, taken] : cases) {
        EXPECT_EQ(exactDecimalByIntegers(value).has_value(), taken) << "value " << value;
    }
    // digits holds neither sign nor trailing zeros, and leadExponent is the power of ten of the
    // first digit: 2^-16 = 0.0000152587890625 starts at 10^-5.
    EXPECT_EQ(exactDecimalByIntegers(-2.75f), (ExactDecimal{"275", 0}));
    EXPECT_EQ(exactDecimalByIntegers(1e10f), (ExactDecimal{"1", 10}));
    EXPECT_EQ(exactDecimalByIntegers(0x1p-16f), (ExactDecimal{"152587890625", -5}));
}

}  // namespace
}  // namespace morvik
