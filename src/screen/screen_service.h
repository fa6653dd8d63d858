#pragma once
// The program's screen, keyboard and bell: a 640 x 350 graphics screen with an
// 80 x 25 grid of 8 x 14 text cells on top, drawing in pixel or world
// coordinates, a keyboard queue that is polled, and a tone.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "screen/screen.h"

namespace morvik {

inline constexpr int textRows = 25;
inline constexpr int textColumns = 80;
inline constexpr int cellWidthPx = 8;
inline constexpr int cellHeightPx = 14;

// A point in the coordinates in force: pixels, or world units while a world
// window is set.
struct Point {
    float x;
    float y;
};

enum class LineKind { Line, Box, FilledBox };

// Room for a 21 x 15 block: a width and a height word, then four-bit pixels
// packed four to a word, row by row.
struct BlockBuffer {
    std::array<std::uint16_t, 95> words{};
    bool operator==(const BlockBuffer&) const = default;
};

// The code page 437 character last printed in each cell; 0 where none was
// printed or the cell was cleared.
using TextGrid = std::array<std::array<std::uint8_t, textColumns>, textRows>;

class ScreenService {
public:
    explicit ScreenService(Platform& platform);

    // Modes and clearing.
    void setGraphicsMode();
    void setTextMode();
    void clearScreen();
    void hideKeyLine();

    // Text. Rows 1-25, columns 1-80; texts are code page 437 bytes.
    void locate(int row, int column);
    void setColour(int colour);
    int colour() const { return colour_; }
    void printText(std::string_view text, bool lineEnd);
    // A text from formatUsing: printed without first moving a text that does
    // not fit the rest of the row to the next row.
    void printFormatted(std::string_view text, bool lineEnd);
    void lineEnd();
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }  // 81 after printing column 80

    // Drawing. A colour of nullopt is the current colour.
    void drawCircle(Point centre, float radius, std::optional<int> colour,
                    std::optional<float> startAngle = std::nullopt,
                    std::optional<float> endAngle = std::nullopt);
    void paint(Point seed, int fillColour, int borderColour);
    void drawLine(Point from, Point to, std::optional<int> colour, LineKind kind);
    void getBlock(Point corner, Point oppositeCorner, BlockBuffer& buffer);
    void putBlock(Point topLeft, const BlockBuffer& buffer);

    void setWorldWindow(float x1, float y1, float x2, float y2);
    void resetWorldWindow();

    // Keyboard, bell, clock.
    std::string pollKey();  // "" when no key is waiting; never waits for one
    void flushKeys();
    void beep();
    void waitFrame(double periodMs);  // shows the screen and holds it for one frame
    float timeOfDay();

    // The entry cursor at a text cell, or none: laid over the picture that the
    // platform shows, never drawn into the screen itself.
    struct EntryCursor {
        int row;
        int column;
        bool insertMode;
    };
    void showEntryCursor(std::optional<EntryCursor> cursor);

    const Screen& screen() const { return screen_; }
    const TextGrid& text() const { return text_; }

private:
    void markDrawn();
    void putCharacter(std::uint8_t code);
    void scrollUp();

    Platform& platform_;
    Screen screen_;
    TextGrid text_{};
    KeyQueue keys_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int colour_ = 15;
    bool graphicsMode_ = false;
    bool drawnSincePoll_ = true;
    bool changedSincePresent_ = true;

    struct WorldWindow {
        double xMin, xMax, yMin, yMax;
    };
    std::optional<WorldWindow> world_;
    std::optional<EntryCursor> entryCursor_;
};

}  // namespace morvik
