#pragma once
// The program's console (screen, keyboard and bell): a 640 x 350 graphics screen with an
// 80 x 25 grid of 8 x 14 text cells on top, drawing in pixel or world
// coordinates, a keyboard queue that is polled, and a tone.

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/program_events.h"
#include "pc/screen.h"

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
    static constexpr int headerWords = 2;
    static constexpr int pixelsPerWord = 4;
    std::array<std::uint16_t, 95> words{};
    static constexpr int pixelCapacity =
        (static_cast<int>(std::tuple_size_v<decltype(words)>) - headerWords) * pixelsPerWord;
    bool operator==(const BlockBuffer&) const = default;
};

// The code page 437 character last printed in each cell; 0 where none was
// printed or the cell was cleared.
using TextGrid = std::array<std::array<std::uint8_t, textColumns>, textRows>;

class Console {
public:
    // What the program does besides drawing goes to `events`.
    explicit Console(Platform& platform, ProgramEvents& events = noObservers());

    // Modes and clearing.
    void setGraphicsMode();
    void setTextMode();
    void clearScreen();
    // The program never shows a function-key line, so there is nothing to hide.
    void hideKeyLine() {}
    bool graphicsMode() const { return graphicsMode_; }

    // Text. Rows 1-25, columns 1-80; texts are code page 437 bytes. A row or
    // column out of range is clamped into it.
    void locate(int row, int column);
    // Colours are taken modulo 16, as the display adapter does.
    void setColour(int colour);
    int colour() const { return colour_; }
    // Each character paints its whole cell: glyph in the current colour, the
    // rest black. A text that does not fit the rest of its row starts on the
    // next row, unless it starts at column 1.
    void printText(std::string_view text, bool lineEnd);
    // A text from formatUsing: printed without first moving a text that does
    // not fit the rest of the row to the next row.
    void printFormatted(std::string_view text, bool lineEnd);
    // How often the text rows have scrolled since the service was made.
    long scrolls() const { return scrolls_; }
    // Column 1 of the next row; from row 24 or 25, rows 1-24 scroll up one row
    // and the cursor stands at row 24. Row 25 never moves.
    void lineEnd();
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }  // 81 after printing column 80

    // Drawing. A colour of nullopt is the current colour. Points are rounded to
    // whole pixels (ties to even) and saturate at -32768 and 32767; a point with a
    // NaN coordinate makes the call draw nothing. Everything is clipped to the
    // screen.
    //
    // Angles are radians, counterclockwise as seen on the screen; an arc runs
    // from start to end and may wrap through 0. In world coordinates the radius
    // is measured along x.
    void drawCircle(Point centre, float radius, std::optional<int> colour,
                    std::optional<float> startAngle = std::nullopt,
                    std::optional<float> endAngle = std::nullopt);
    void paint(Point seed, int fillColour, int borderColour);
    void drawLine(Point from, Point to, std::optional<int> colour, LineKind kind);
    // The rectangle is clipped to the screen; when nothing is left of it, or it
    // holds more pixels than the buffer, the buffer is left as it was.
    void getBlock(Point corner, Point oppositeCorner, BlockBuffer& buffer);
    void putBlock(const Point& topLeft, const BlockBuffer& buffer);

    // A ball falls by putting the same two blocks 24 times: each is looked up
    // once as a ready block, one byte a pixel, and put at whole pixels. A ready
    // block stays good while only blocks among the last four looked up are put.
    struct PixelPoint {
        int x;
        int y;
    };
    struct ReadyBlock {
        const std::uint8_t* pixels = nullptr;  // none for a block larger than a buffer holds
        int width = 0;
        int height = 0;
    };
    ReadyBlock readyBlock(const BlockBuffer& buffer);
    void putBlock(PixelPoint topLeft, const ReadyBlock& block) {
        markDrawn();
        // The part of the block on the screen, row by row.
        const int firstColumn = std::max(0, -topLeft.x);
        const int endColumn = std::min(block.width, screenWidthPx - topLeft.x);
        const int firstRow = std::max(0, -topLeft.y);
        const int endRow = std::min(block.height, screenHeightPx - topLeft.y);
        if (firstColumn >= endColumn || firstRow >= endRow) return;
        copyRows(block.pixels + firstRow * block.width + firstColumn, block.width,
                 screen_.row(topLeft.y + firstRow) + topLeft.x + firstColumn, endColumn - firstColumn,
                 endRow - firstRow);
        noteChanged({topLeft.x + firstColumn, topLeft.y + firstRow, endColumn - firstColumn,
                     endRow - firstRow});
    }

    // A window with no width or no height, or with a NaN bound, is ignored.
    void setWorldWindow(float x1, float y1, float x2, float y2);
    void resetWorldWindow();

    // Keyboard, bell, clock.
    // "" when no key is waiting; never waits for one. A poll that follows a
    // poll with nothing drawn in between shows the screen and lets the
    // platform block until something happens, so an idle poll loop is calm.
    std::string pollKey();
    // The next key, however long it takes; the platform blocks meanwhile.
    std::string waitForKey();
    // The oldest waiting key when `wanted` holds for it, taken as pollKey
    // takes it; "" otherwise, and then nothing is taken.
    std::string takeKeyIf(bool (*wanted)(std::string_view key));
    bool keyWaiting() const { return !keys_.empty(); }
    void flushKeys();
    void beep();
    // A sentence for a screen reader, UTF-8; the screen is not changed.
    void say(const std::string& text);
    void waitFrame(double periodMs);  // shows the screen and holds it for one frame
    void paceChanged(int factor) { events_.paceChanged(factor); }
    void dropTargetChanged(std::optional<float> ballTotal) { events_.dropTargetChanged(ballTotal); }
    void entryOpen(bool open) { events_.entryOpen(open); }
    float timeOfDay();
    void reportBallsDropped(float count);

    // The entry cursor at a text cell, or none: laid over the picture that the
    // platform shows, never drawn into the screen itself.
    struct EntryCursor {
        int row;
        int column;
        bool insertMode;
        bool operator==(const EntryCursor&) const = default;
    };
    void showEntryCursor(std::optional<EntryCursor> cursor);

    const Screen& screen() const { return screen_; }
    const TextGrid& text() const { return text_; }

private:
    // A rectangle, corners included, cut to the screen; empty when x0 > x1 or y0 > y1.
    struct CornerRect {
        int x0, y0, x1, y1;
    };
    static CornerRect clippedRect(PixelPoint corner, PixelPoint opposite);
    std::optional<PixelPoint> toPixel(Point point) const {
        PixelPoint pixel{};
        if (!toPixel(point, pixel)) return std::nullopt;
        return pixel;
    }
    // The same without an optional, which the compiler keeps in memory: false
    // for a NaN coordinate.
    bool toPixel(const Point& point, PixelPoint& pixel) const;
    std::uint8_t colourOrCurrent(std::optional<int> colour) const;
    void plot(int xPx, int yPx, std::uint8_t colour);
    // Adds what plot has touched since the last call to the changed areas.
    void noteTouched();
    void touch(int xPx, int yPx);
    void noteChanged(const PixelRect& area) {
        if (tracksChanges_) changed_.add(area);
    }
    // The rows of a block, each `count` pixels; a ball's rows of 21 as a known
    // width, which the compiler makes a few moves.
    static void copyRows(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int count, int rows) {
        constexpr int ballWidthPx = 21;
        if (count == ballWidthPx) {
            for (; rows > 0; --rows, from += fromPitch, to += screenWidthPx) std::memcpy(to, from, ballWidthPx);
        } else {
            for (; rows > 0; --rows, from += fromPitch, to += screenWidthPx)
                std::memcpy(to, from, static_cast<std::size_t>(count));
        }
    }
    void plotLine(PixelPoint from, PixelPoint to, std::uint8_t colour);
    void fillRect(PixelPoint corner, PixelPoint opposite, std::uint8_t colour);
    void print(std::string_view text, bool lineEnd, bool moveWhenTooLong);
    void clearAll();
    void presentIfChanged();
    void markDrawn() { drawnSincePoll_ = true; }
    void putCharacter(std::uint8_t code);
    void scrollUp();
    const std::uint8_t* unpacked(const BlockBuffer& buffer);

    Platform& platform_;
    ProgramEvents& events_;
    Screen screen_;
    TextGrid text_{};
    KeyQueue keys_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int colour_ = 15;
    bool graphicsMode_ = false;
    long scrolls_ = 0;
    bool drawnSincePoll_ = true;
    const bool tracksChanges_;
    // Since the screen was last shown; the whole of it before the first time.
    ChangedAreas changed_ = ChangedAreas::wholeScreen();
    // The bounds of what plot set since noteTouched; none while x0 > x1.
    struct TouchedBounds {
        int x0 = screenWidthPx;
        int y0 = screenHeightPx;
        int x1 = -1;
        int y1 = -1;
    };
    TouchedBounds touched_;
    // The screen with the entry cursor laid over it, while one is shown.
    Screen cursorPicture_;
    bool cursorPictureStale_ = true;

    struct WorldWindow {
        double xMin, xMax, yMin, yMax;
    };
    std::optional<WorldWindow> world_;
    std::optional<EntryCursor> entryCursor_;

    // The blocks last looked up, one byte a pixel, each then copied row by row.
    struct UnpackedBlock {
        const BlockBuffer* lastUsedFor = nullptr;  // compared first when that buffer is put again
        BlockBuffer packed;
        std::array<std::uint8_t, BlockBuffer::pixelCapacity> pixels{};
    };
    // Empty entries hold the all-zero block, unpacked: zeros.
    std::array<UnpackedBlock, 4> unpackedBlocks_{};
    std::size_t nextUnpacked_ = 0;
};

}  // namespace morvik
