// same-drawing: the drawing a run of falling balls does, with none of the
// program's code: a 640 x 350 byte screen, a 21 x 15 ball and a black block
// put twice a step through 10 rows of nails, into the bin and off again,
// then the bin's count in six places and the ball total written as 8 x 14
// glyphs, each as wide as the program writes it. Its
// own generator decides the steps, so the places differ from the program's,
// not the amount of work. Prints balls a second and a checksum of the screen,
// so that the loop cannot be left out; tools/measure/floor.sh sets it beside
// the runner.
// Usage: same-drawing BALLS

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int widthPx = 640;
constexpr int heightPx = 350;
constexpr int ballWidthPx = 21;
constexpr int ballHeightPx = 15;
constexpr int glyphWidthPx = 8;
constexpr int glyphHeightPx = 14;

using Screen = std::array<std::uint8_t, widthPx * heightPx>;
using Block = std::array<std::uint8_t, ballWidthPx * ballHeightPx>;

void putBlock(Screen& screen, int xPx, int yPx, const Block& block) {
    for (int row = 0; row < ballHeightPx; ++row)
        std::memcpy(&screen[(yPx + row) * widthPx + xPx], &block[row * ballWidthPx], ballWidthPx);
}

// Any 8 x 14 bit patterns will do: the work of a glyph is the same.
std::array<std::array<std::uint8_t, glyphHeightPx>, 256> makeGlyphs() {
    std::array<std::array<std::uint8_t, glyphHeightPx>, 256> glyphs{};
    for (int code = 0; code < 256; ++code)
        for (int row = 0; row < glyphHeightPx; ++row) glyphs[code][row] = static_cast<std::uint8_t>(code * 7 + row * 13);
    return glyphs;
}

// A glyph row's eight bits as eight bytes of 0 or 1, so that one product inks a row.
std::array<std::uint64_t, 256> makeSpreadRows() {
    std::array<std::uint64_t, 256> rows{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        std::uint8_t bytes[8];
        for (int x = 0; x < 8; ++x) bytes[x] = (bits >> (7 - x)) & 1;
        std::memcpy(&rows[bits], bytes, 8);
    }
    return rows;
}

void putText(Screen& screen, int column, int row, const char* text, std::uint8_t colour,
             const std::array<std::array<std::uint8_t, glyphHeightPx>, 256>& glyphs,
             const std::array<std::uint64_t, 256>& spreadRows) {
    for (; *text != '\0'; ++text, ++column) {
        const auto& glyph = glyphs[static_cast<std::uint8_t>(*text)];
        for (int y = 0; y < glyphHeightPx; ++y) {
            const std::uint64_t pixels = spreadRows[glyph[y]] * colour;
            std::memcpy(&screen[(row * glyphHeightPx + y) * widthPx + column * glyphWidthPx], &pixels, 8);
        }
    }
}

// The decimal digits of a positive number at `text`; returns their end.
char* writeDigits(char* text, long value) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) *text++ = reversed[--count];
    return text;
}

// Right-aligned in `width` characters, as a count under its bin is; a count
// too wide for them whole behind a "%".
void writeCount(char* text, long value, int width) {
    char digits[20];
    const int count = static_cast<int>(writeDigits(digits, value) - digits);
    if (count > width) *text++ = '%';
    for (int i = count; i < width; ++i) *text++ = ' ';
    std::memcpy(text, digits, static_cast<std::size_t>(count));
    text[count] = '\0';
}

// The ball total as the board shows it: " 1234567 " up to seven digits, then
// seven significant digits in exponent form, " 1.677722E+07 ", " 1E+07 ".
void writeTotal(char* text, long value) {
    *text++ = ' ';
    if (value < 10000000) {
        text = writeDigits(text, value);
    } else {
        long mantissa = (value + 5) / 10;  // an eight-digit total kept to seven digits
        char exponent = '7';
        if (mantissa >= 10000000) {
            mantissa /= 10;
            exponent = '8';
        }
        while (mantissa % 10 == 0) mantissa /= 10;
        char digits[20];
        const char* const end = writeDigits(digits, mantissa);
        *text++ = digits[0];
        if (end - digits > 1) {
            *text++ = '.';
            for (const char* digit = digits + 1; digit < end; ++digit) *text++ = *digit;
        }
        for (const char character : {'E', '+', '0', exponent}) *text++ = character;
    }
    *text++ = ' ';
    *text = '\0';
}

}  // namespace

int main(int argc, char** argv) {
    const long balls = argc > 1 ? std::atol(argv[1]) : 1000000;
    static Screen screen{};
    Block ball{};
    ball.fill(15);
    const Block black{};
    const auto glyphs = makeGlyphs();
    const auto spreadRows = makeSpreadRows();
    std::array<long, 11> bins{};
    std::uint32_t random = 12345;
    const auto started = std::chrono::steady_clock::now();
    for (long dropped = 1; dropped <= balls; ++dropped) {
        int xPx = 310;
        int yPx = 28;
        int rightFalls = 0;
        putBlock(screen, xPx, yPx, ball);
        for (int row = 0; row < 10; ++row) {
            random = random * 1664525u + 1013904223u;
            const bool right = (random >> 31) != 0;
            rightFalls += right ? 1 : 0;
            putBlock(screen, xPx, yPx, black);
            xPx += right ? 28 : -28;
            yPx += 20;
            putBlock(screen, xPx, yPx, ball);
        }
        putBlock(screen, xPx, yPx, black);
        putBlock(screen, xPx, yPx + 25, ball);
        putBlock(screen, xPx, yPx + 25, black);
        char text[24];
        writeCount(text, ++bins[rightFalls], 6);
        putText(screen, 3 + 7 * rightFalls, 18, text, 15, glyphs, spreadRows);
        writeTotal(text, dropped);
        putText(screen, 20, 23, text, 15, glyphs, spreadRows);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::uint32_t checksum = 0;
    for (std::uint8_t pixel : screen) checksum = checksum * 31 + pixel;
    std::printf("%.0f balls/s (%ld balls, screen checksum %08x)\n", balls / seconds, balls, checksum);
    return 0;
}
