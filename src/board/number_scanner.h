#pragma once
// Reads the number of an accepted line entry.

#include <string_view>

namespace morvik {

enum class ScanOutcome { Number, RedoFromStart, Overflow };

struct ScanResult {
    ScanOutcome outcome;
    float value;  // 0 unless outcome is Number
};

// The entry holds code page 437 bytes of any value. Blanks and tabs are
// skipped everywhere, so "5 0" is 50. The number is an optional sign, digits
// with at most one ".", an optional exponent (E, e, D or d, an optional sign
// and digits; no digits means 0) and an optional type mark "!" or "#". It is
// formed in double precision and rounded to single precision; beyond the
// single range it gives Overflow. An entry without digits gives 0, provided
// it holds at most a sign and a point (so "", "-" and "." are 0, while "e5"
// and "!" are not numbers). Integer forms with "&H" or "&O" and the marks "%"
// and "&" are not supported and give RedoFromStart, as does every other byte.
ScanResult scanNumber(std::string_view entry);

}  // namespace morvik
