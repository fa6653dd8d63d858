/*
 * Checks that shortestText writes numbers in plain digits, as short as possible, and that they
 * read back unchanged. A table fixes known texts, random bit patterns go through
 * expectShortestPlainRoundTrip, and times of day go through parseTimeOfDay. Shortness is judged
 * against std::to_chars by comparing significant digits, since the two notations differ.
 */
#include "pc/shortest_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/time_of_day.h"

namespace morvik {
namespace {

// The significant digits of a number's text, without sign, point or the
// zeros that only place the point.
std::string significantDigits(std::string text) {
    // The exponent goes first, or its digits would be counted: "1.5e-07" must give "15", just as
    // "0.00000015" does.
    if (const auto e = text.find_first_of("eE"); e != std::string::npos) text.resize(e);
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    // Zero has no significant digit to find, so "0" and "0e+00" both become "0" here. Past this
    // line a nonzero digit exists, which the two erase calls rely on.
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// The standard library's own shortest form, written by another algorithm.
template <typename Number>
std::string libraryShortest(Number value) {
    // Room enough: the longest double, such as -1.7976931348623157e+308, takes 24 characters.
    // to_chars writes no closing zero, so the string is built up to the returned end.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    return std::string(text, end);
}

// The unnamed second argument only picks the overload. A float must be read by strtof, as reading
// a double and narrowing it could round twice.
float readBack(const std::string& text, float) { return std::strtof(text.c_str(), nullptr); }
double readBack(const std::string& text, double) { return std::strtod(text.c_str(), nullptr); }

template <typename Number>
void expectShortestPlainRoundTrip(Number value) {
    const std::string text = shortestText(value);
    ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    using Bits = std::conditional_t<sizeof(Number) == 4, std::uint32_t, std::uint64_t>;
    // Bits are compared because -0 equals 0 as a number, and a lost sign would go unseen.
    ASSERT_EQ(std::bit_cast<Bits>(readBack(text, value)), std::bit_cast<Bits>(value))
        << text;
    ASSERT_EQ(significantDigits(text), significantDigits(libraryShortest(value))) << text;
}

TEST(ShortestText, PlainDigitsForSmallAndLargeNumbers) {
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"},           {0.1f, "0.1"},       {0.0009765625f, "0.0009765625"},
        {16777216.0f, "16777216"}, {500.0f, "500"},   {0.0f, "0"},     {-0.25f, "-0.25"},
        {1e-5f, "0.00001"},      {1e-10f, "0.0000000001"}, {36125.5f, "36125.5"},
        {86399.99f, "86399.99"}, {3e10f, "30000000000"},   {1.5e-7f, "0.00000015"},
        {std::numeric_limits<float>::quiet_NaN(), ""},
        {std::numeric_limits<float>::infinity(), ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(shortestText(value), text) << value;
    // As a double 0.1 is another number than 0.1f, yet each has "0.1" as its shortest text. 1e20
    // is beyond any 64-bit integer.
    EXPECT_EQ(shortestText(0.1), "0.1");
    EXPECT_EQ(shortestText(100.25), "100.25");
    EXPECT_EQ(shortestText(1e20), "100000000000000000000");
}

// Floats and doubles of every size, denormal ones too, from their bits.
TEST(ShortestText, EveryNumberReadsBackAsItselfInItsShortestForm) {
    std::mt19937_64 random(17);
    for (int i = 0; i < 40000; ++i) {
        // Random bits reach every exponent evenly, where evenly spread values would nearly all be
        // large. Infinities and NaNs turn up as well and are skipped, having no digits to read
        // back.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) expectShortestPlainRoundTrip(value);
    }
    for (int i = 0; i < 10000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) expectShortestPlainRoundTrip(value);
    }
    for (const float value : {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max()})
        expectShortestPlainRoundTrip(value);
    for (const double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()})
        expectShortestPlainRoundTrip(value);
}

// What the title, the page and a recording write of a time of day, the
// command line and the runner read back as that time of day.
TEST(ShortestText, EveryTimeOfDayReadsBackThroughTheTimeOfDayReader) {
    std::mt19937 random(5);
    std::vector<float> times = {0.0f, 1e-5f, std::numeric_limits<float>::denorm_min(), 0.01f, 43200.0f,
                                std::nextafter(secondsPerDay, 0.0f)};
    for (int i = 0; i < 30000; ++i) times.push_back(std::uniform_real_distribution<float>(0, secondsPerDay)(random));
    // Halves the number step by step down to 2^-139, well below 2^-126 where denormal floats
    // begin.
    for (int i = 0; i < 1000; ++i) times.push_back(std::ldexp(1.0f + float(i) / 1000, -(i % 140)));
    for (const float seconds : times) {
        // Rounding can make the float distribution return its upper bound, which is no time of
        // day.
        if (!(seconds < secondsPerDay)) continue;
        const std::string text = shortestText(seconds);
        EXPECT_EQ(parseTimeOfDay(text), seconds) << text;
    }
}

}  // namespace
}  // namespace morvik
