#pragma once
// Checks of the in-memory screen that name the first pixel that is wrong.

#include <gtest/gtest.h>

#include <string>

#include "pc/screen.h"
#include "console/console.h"

namespace morvik::testing {

// Every pixel of the rectangle (corners included) has `colour`.
inline ::testing::AssertionResult rectIs(const Screen& screen, int x0, int y0, int x1, int y1,
                                         int colour) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (screen.at(x, y) != colour)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(screen.at(x, y))
                       << ", expected " << colour;
    return ::testing::AssertionSuccess();
}

// At least one pixel of the rectangle has `colour`.
inline ::testing::AssertionResult rectHas(const Screen& screen, int x0, int y0, int x1, int y1,
                                          int colour) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (screen.at(x, y) == colour) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no pixel of colour " << colour << " in (" << x0
                                         << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
}

// The smallest rectangle holding every pixel of `colour` inside the search area.
struct Extent {
    int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
    bool operator==(const Extent&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Extent& e) {
    return out << "(" << e.x0 << ", " << e.y0 << ")-(" << e.x1 << ", " << e.y1 << ")";
}
inline Extent extentOf(const Screen& screen, int colour, int x0 = 0, int y0 = 0,
                       int x1 = screenWidthPx - 1, int y1 = screenHeightPx - 1) {
    Extent e;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (screen.at(x, y) == colour) {
                e.x0 = std::min(e.x0, x);
                e.y0 = std::min(e.y0, y);
                e.x1 = std::max(e.x1, x);
                e.y1 = std::max(e.y1, y);
            }
    return e;
}

// The characters of one text row, columns `from` to `to` (1-based), code page 437,
// with never-printed cells as blanks.
inline std::string textAt(const TextGrid& text, int row, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c) {
        auto code = text[row - 1][c - 1];
        out += code == 0 ? ' ' : char(code);
    }
    return out;
}

}  // namespace morvik::testing
