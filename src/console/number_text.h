#pragma once
// The two texts a number is printed as. Both round half away from zero on the
// exact decimal value of the stored single-precision number.

#include <optional>
#include <string>
#include <string_view>

namespace morvik {

// A number printed on its own: a sign position (blank or "-"), up to 7
// significant digits in fixed or exponent form, then one blank.
// " 123 ", " .5 ", "-.5 ", " 1E+07 ", " 1.677722E+07 ".
// Infinities and NaN, which the program never prints, give " INF ", "-INF "
// and " NAN ".
std::string formatFree(float x);

// A number in a field described by a pattern of "#" with at most one ".":
// "#.##" gives "0.13" for 0.125, "######" gives "     3" for 2.5. A number
// too wide for the field is printed whole behind a "%" ("%10.00"), or in
// exponent form behind a "%" when 5 or more positions are missing
// ("%0.10E+06"). Characters other than "#" and the first "." are ignored.
// Infinities and NaN give "%INF", "%-INF" and "%NAN".
std::string formatUsing(std::string_view pattern, float x);

// The exact decimal value of a float's magnitude as significant digits, with
// no leading or trailing zeros, the first standing for 10^leadExponent. Zero
// has no digits. Both texts above start from it.
struct ExactDecimal {
    std::string digits;
    int leadExponent = 0;

    bool isZero() const { return digits.empty(); }
    bool operator==(const ExactDecimal&) const = default;
};

// Any finite float, through 150-digit printing.
ExactDecimal exactDecimalByPrinting(float x);
// Whole numbers below 2^64 and fractions of up to 16 binary places, in
// integers alone; none for any other number.
std::optional<ExactDecimal> exactDecimalByIntegers(float x);

}  // namespace morvik
