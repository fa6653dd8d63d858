/*
 * Keeps a picture of coloured pixels in memory, draws text, shapes and blocks into it, and hands
 * it to the platform when it is to be shown. Drawing goes from world or pixel coordinates through
 * toPixel to whole pixels, is clipped and is recorded as changed areas, which presentIfChanged
 * passes on and then clears. That happens just before a wait, in pollKey or waitFrame, so drawing
 * alone shows nothing. pollKey decides whether to block by a flag that the drawing calls set
 * through markDrawn. Keys wait in one queue, taken from the front.
 */
#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "console/font.h"

namespace morvik {

namespace {

constexpr int lastScrollRow = 24;
constexpr double twoPi = 2 * std::numbers::pi;

// Rounds to the nearest whole number, ties to even, held to 16 bits. Adding
// and taking away 1.5 * 2^52 leaves no fraction to a number this small and
// rounds as the floating-point unit does, without a call of the C library.
int roundedCoordinate(double value) {
    constexpr double dropFraction = 6755399441055744.0;
    // Clamping first keeps the sum exact enough and the cast in range, infinities included. A NaN
    // would pass through the clamp, so callers must rule it out. Ties go to even: 2.5 gives 2 and
    // 3.5 gives 4.
    const double clamped = std::clamp(value, -32768.0, 32767.0);
    return static_cast<int>((clamped + dropFraction) - dropFraction);
}

std::optional<int> toCoordinate(double value) {
    if (std::isnan(value)) return std::nullopt;
    return roundedCoordinate(value);
}

// The vertical offset that matches a horizontal one: the screen's pixels are
// taller than wide, 187/256 of a pixel column per pixel row, halves rounded up.
int verticalOffset(int horizontalOffset) {
    // Works on the magnitude so that offsets above and below the centre mirror each other. An
    // offset of 50 gives (9350 + 128) / 256 = 37.
    const int magnitude = (std::abs(horizontalOffset) * 187 + 128) / 256;
    return horizontalOffset < 0 ? -magnitude : magnitude;
}

// The offsets of a closed, 8-connected circle outline of the given radius.
std::vector<std::pair<int, int>> circleOffsets(int radiusPx) {
    // A set, because the mirroring below yields some points twice, such as those on the axes and
    // diagonals. Radius 0 leaves the single point (0, 0).
    std::set<std::pair<int, int>> offsets;
    int x = radiusPx;
    int y = 0;
    int error = 1 - radiusPx;
    while (x >= y) {
        // The loop walks one eighth of the circle, from (radius, 0) to the diagonal; swapping the
        // coordinates and flipping the signs gives the other seven. Radius 3 visits (3, 0), (3, 1)
        // and (2, 2).
        for (auto [dx, dy] : {std::pair{x, y}, std::pair{y, x}})
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) offsets.insert({sx * dx, sy * dy});
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
    return {offsets.begin(), offsets.end()};
}

// A glyph row of eight bits as eight bytes of 0 or 1, the top bit first.
constexpr auto spreadGlyphRows = [] {
    // Built at compile time, one entry for each value of a glyph byte: 0x81 becomes 1, 0, 0, 0, 0,
    // 0, 0, 1.
    std::array<std::array<std::uint8_t, cellWidthPx>, 256> rows{};
    for (unsigned bits = 0; bits < rows.size(); ++bits)
        for (int column = 0; column < cellWidthPx; ++column) rows[bits][column] = (bits >> (7 - column)) & 1;
    return rows;
}();

double normalisedAngle(double radians) {
    // fmod keeps the sign of its argument, so a negative angle needs one more turn: -pi/2 becomes
    // 3*pi/2.
    double angle = std::fmod(radians, twoPi);
    if (angle < 0) angle += twoPi;
    return angle;
}

// Whether an angle lies on the arc that runs counterclockwise from start to end.
bool onArc(double angle, double start, double end) {
    // With start beyond end the arc passes through 0. From 3*pi/2 to pi/2 it holds 7*pi/4 by the
    // first test of the second line and pi/4 by the other.
    if (start <= end) return angle >= start && angle <= end;
    return angle >= start || angle <= end;
}

}  // namespace

Console::Console(Platform& platform, ProgramEvents& events)
    : platform_(platform), events_(events), tracksChanges_(platform.showsScreen()) {}

// ---- Modes ----------------------------------------------------------------

void Console::clearAll() {
    // Pixels, text grid and cursor go back to their start together, so that text_ keeps matching
    // the picture. Colour and world window are left to the callers.
    screen_.fill(0);
    text_ = {};
    cursorRow_ = 1;
    cursorColumn_ = 1;
    changed_.addWholeScreen();
    markDrawn();
}

void Console::setGraphicsMode() {
    // A repeated call must not wipe the picture; setTextMode has no such test and clears each
    // time.
    if (graphicsMode_) return;
    graphicsMode_ = true;
    world_.reset();
    colour_ = 15;
    clearAll();
}

void Console::setTextMode() {
    graphicsMode_ = false;
    world_.reset();
    colour_ = 15;
    clearAll();
}

void Console::clearScreen() { clearAll(); }

// ---- Text -----------------------------------------------------------------

void Console::locate(int row, int column) {
    cursorRow_ = std::clamp(row, 1, textRows);
    cursorColumn_ = std::clamp(column, 1, textColumns);
}

void Console::setColour(int colour) { colour_ = colour & 0x0F; }

void Console::printText(std::string_view text, bool lineEnd) {
    print(text, lineEnd, true);
}

void Console::printFormatted(std::string_view text, bool lineEnd) {
    print(text, lineEnd, false);
}

void Console::print(std::string_view text, bool endLine, bool moveWhenTooLong) {
    // The cursor column runs from 1 to 81, so the room is never negative: 29 at column 52, and 0
    // at column 81, where a text that is not empty moves to the next row.
    const auto roomLeft = static_cast<std::size_t>(textColumns + 1 - cursorColumn_);
    if (moveWhenTooLong && cursorColumn_ != 1 && text.size() > roomLeft) lineEnd();
    for (char character : text) putCharacter(static_cast<std::uint8_t>(character));
    // The printed cells as one area; any that a scroll has moved since lie
    // in the scroll's own area.
    noteTouched();
    if (endLine) lineEnd();
    markDrawn();
}

void Console::putCharacter(std::uint8_t code) {
    // The wrap is put off until another character comes. Filling column 80 thus leaves the cursor
    // at 81, and a text that ends there does not scroll the screen by itself.
    if (cursorColumn_ > textColumns) lineEnd();
    const Glyph& glyph = glyphOf(code);
    const int left = cellWidthPx * (cursorColumn_ - 1);
    const int top = cellHeightPx * (cursorRow_ - 1);
    const auto ink = static_cast<std::uint64_t>(colour_);
    // Stepping by the screen width from row to row relies on the pixel rows lying one directly
    // after the other.
    std::uint8_t* to = screen_.row(top) + left;
#pragma GCC unroll 14
    for (int row = 0; row < cellHeightPx; ++row, to += screenWidthPx) {
        // Each byte of the spread row is 0 or 1, so one product inks the eight pixels.
        std::uint64_t pixels = 0;
        static_assert(sizeof pixels == cellWidthPx);
        std::memcpy(&pixels, spreadGlyphRows[glyph[row]].data(), cellWidthPx);
        // The colour is at most 15 and each byte at most 1, so no product carries into the
        // neighbouring byte.
        pixels *= ink;
        std::memcpy(to, &pixels, cellWidthPx);
    }
    // Two opposite corners are enough to stretch the touched bounds over the whole cell.
    if (tracksChanges_) {
        touch(left, top);
        touch(left + cellWidthPx - 1, top + cellHeightPx - 1);
    }
    text_[cursorRow_ - 1][cursorColumn_ - 1] = code;
    ++cursorColumn_;
}

void Console::lineEnd() {
    if (cursorRow_ >= lastScrollRow) {
        scrollUp();
        cursorRow_ = lastScrollRow;
    } else {
        ++cursorRow_;
    }
    cursorColumn_ = 1;
    markDrawn();
}

// Rows 1-24 move up one text row; row 24 turns black, row 25 stays.
void Console::scrollUp() {
    ++scrolls_;
    // Text row 24 ends at pixel row 24 * 14 - 1 = 335. Rows 14-335 are copied to 0-321 and rows
    // 322-335 are blanked. The copy must run from the top down, so that each row is read before it
    // is overwritten.
    const int lastYPx = lastScrollRow * cellHeightPx - 1;
    for (int y = 0; y + cellHeightPx <= lastYPx; ++y)
        std::copy_n(screen_.row(y + cellHeightPx), screenWidthPx, screen_.row(y));
    for (int y = lastYPx + 1 - cellHeightPx; y <= lastYPx; ++y)
        std::fill_n(screen_.row(y), screenWidthPx, std::uint8_t{0});
    noteChanged({0, 0, screenWidthPx, lastYPx + 1});
    for (int row = 0; row + 1 < lastScrollRow; ++row) text_[row] = text_[row + 1];
    text_[lastScrollRow - 1] = {};
}

// ---- Coordinates ------------------------------------------------------------

bool Console::toPixel(const Point& point, PixelPoint& pixel) const {
    double x = point.x;
    double y = point.y;
    if (world_) {
        // The window's edges fall on the outermost pixels, hence 639 and 349 as spans. With x from
        // 0 to 10, x = 10 gives column 639. World y grows upwards, so yMax lands on row 0.
        const double xFactor = (screenWidthPx - 1) / (world_->xMax - world_->xMin);
        const double yFactor = (screenHeightPx - 1) / (world_->yMax - world_->yMin);
        x = (x - world_->xMin) * xFactor;
        y = (world_->yMax - y) * yFactor;
    }
    // Tested after the mapping, so that a NaN which arises in the mapping itself is caught too.
    // The caller's pixel is then left untouched.
    if (std::isnan(x) || std::isnan(y)) return false;
    pixel = {roundedCoordinate(x), roundedCoordinate(y)};
    return true;
}

void Console::setWorldWindow(float x1, float y1, float x2, float y2) {
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    // toPixel divides by both extents, so neither may be zero. The corners may come in any order,
    // as the bounds are sorted below.
    if (x1 == x2 || y1 == y2) return;
    world_ = WorldWindow{std::min<double>(x1, x2), std::max<double>(x1, x2),
                         std::min<double>(y1, y2), std::max<double>(y1, y2)};
}

void Console::resetWorldWindow() { world_.reset(); }

// ---- Drawing ----------------------------------------------------------------

std::uint8_t Console::colourOrCurrent(std::optional<int> colour) const {
    return static_cast<std::uint8_t>(colour.value_or(colour_) & 0x0F);
}

// Clips pixel by pixel, so circles and lines may run off the screen. A caller has to finish with
// noteTouched, or the pixels set here stay out of the changed areas.
void Console::plot(int xPx, int yPx, std::uint8_t colour) {
    if (!Screen::contains(xPx, yPx)) return;
    screen_.set(xPx, yPx, colour);
    touch(xPx, yPx);
}

void Console::touch(int xPx, int yPx) {
    if (!tracksChanges_) return;
    touched_.x0 = std::min(touched_.x0, xPx);
    touched_.y0 = std::min(touched_.y0, yPx);
    touched_.x1 = std::max(touched_.x1, xPx);
    touched_.y1 = std::max(touched_.y1, yPx);
}

void Console::noteTouched() {
    // Untouched bounds have x0 above x1 and add nothing. The bounds include both ends, whereas an
    // area has a size: columns 8 to 15 are 8 wide.
    if (touched_.x0 <= touched_.x1) {
        noteChanged({touched_.x0, touched_.y0, touched_.x1 - touched_.x0 + 1,
                     touched_.y1 - touched_.y0 + 1});
    }
    touched_ = {};
}

void Console::drawCircle(Point centre, float radius, std::optional<int> colour,
                               std::optional<float> startAngle, std::optional<float> endAngle) {
    // Set before the point is tested, so even a call that draws nothing counts as drawing for the
    // next pollKey.
    markDrawn();
    const auto centrePx = toPixel(centre);
    double radiusPx = radius;
    if (world_) radiusPx *= (screenWidthPx - 1) / (world_->xMax - world_->xMin);
    const auto radiusWhole = toCoordinate(std::abs(radiusPx));
    if (!centrePx || !radiusWhole) return;

    const bool arc = startAngle.has_value() || endAngle.has_value();
    const double start = normalisedAngle(startAngle.value_or(0.0f));
    // A missing end stays a full turn; normalising it would turn it into 0 and shrink the arc to
    // its start.
    const double end = endAngle ? normalisedAngle(*endAngle) : twoPi;
    const std::uint8_t ink = colourOrCurrent(colour);
    for (auto [dx, dy] : circleOffsets(*radiusWhole)) {
        // dy counts downwards on the screen; angles count upwards.
        if (arc && !onArc(normalisedAngle(std::atan2(double(-dy), double(dx))), start, end))
            continue;
        plot(centrePx->x + dx, centrePx->y + verticalOffset(dy), ink);
    }
    noteTouched();
}

void Console::paint(Point seed, int fillColour, int borderColour) {
    markDrawn();
    const auto seedPx = toPixel(seed);
    if (!seedPx || !Screen::contains(seedPx->x, seedPx->y)) return;
    const auto fill = static_cast<std::uint8_t>(fillColour & 0x0F);
    const auto border = static_cast<std::uint8_t>(borderColour & 0x0F);

    // Remembers pixels by place instead of by colour. The fill therefore ends, and passes through
    // pixels that have the fill colour already.
    std::vector<bool> visited(screenWidthPx * screenHeightPx, false);
    std::deque<PixelPoint> pending{*seedPx};
    visited[seedPx->y * screenWidthPx + seedPx->x] = true;
    while (!pending.empty()) {
        const PixelPoint here = pending.front();
        pending.pop_front();
        // A border pixel keeps its colour and is not spread from; a seed on the border paints
        // nothing.
        if (screen_.at(here.x, here.y) == border) continue;
        plot(here.x, here.y, fill);
        // Spreading only sideways, up and down lets an outline hold the fill even where its pixels
        // touch just at their corners, as circleOffsets makes them.
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const PixelPoint next{here.x + dx, here.y + dy};
            if (!Screen::contains(next.x, next.y)) continue;
            const int index = next.y * screenWidthPx + next.x;
            if (visited[index]) continue;
            // Marked when queued, not when taken out, so that no pixel enters the queue twice.
            visited[index] = true;
            pending.push_back(next);
        }
    }
    noteTouched();
}

void Console::plotLine(PixelPoint from, PixelPoint to, std::uint8_t colour) {
    // Bresenham over at most 65536 steps; points off the screen are skipped.
    const int dx = std::abs(to.x - from.x);
    // dy is kept negative, so one error term serves both directions. From (0, 0) to (3, 1) the
    // error starts at 3 - 1 = 2, and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    PixelPoint at = from;
    while (true) {
        plot(at.x, at.y, colour);
        if (at.x == to.x && at.y == to.y) break;
        // Fixed before the two tests, because the first one changes error and the second must
        // still judge by the old value.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
}

Console::CornerRect Console::clippedRect(PixelPoint corner, PixelPoint opposite) {
    // Only the near side is held to 0 and only the far side to the last pixel. A rectangle wholly
    // outside thus comes out inverted, such as columns 700-720 as 700 to 639, which callers test
    // for.
    return {std::max(std::min(corner.x, opposite.x), 0), std::max(std::min(corner.y, opposite.y), 0),
            std::min(std::max(corner.x, opposite.x), screenWidthPx - 1),
            std::min(std::max(corner.y, opposite.y), screenHeightPx - 1)};
}

void Console::fillRect(PixelPoint corner, PixelPoint opposite, std::uint8_t colour) {
    const auto [x0, y0, x1, y1] = clippedRect(corner, opposite);
    if (x0 > x1 || y0 > y1) return;
    for (int y = y0; y <= y1; ++y) std::fill_n(screen_.row(y) + x0, x1 - x0 + 1, colour);
    noteChanged({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
}

void Console::drawLine(Point from, Point to, std::optional<int> colour, LineKind kind) {
    markDrawn();
    const auto a = toPixel(from);
    const auto b = toPixel(to);
    if (!a || !b) return;
    const std::uint8_t ink = colourOrCurrent(colour);
    switch (kind) {
        case LineKind::Line:
            plotLine(*a, *b, ink);
            noteTouched();
            break;
        case LineKind::Box:
            // Each edge is a rectangle one pixel thick and is clipped by itself, so an edge beyond
            // the screen vanishes instead of showing up at the rim.
            fillRect(*a, {b->x, a->y}, ink);
            fillRect({a->x, b->y}, *b, ink);
            fillRect(*a, {a->x, b->y}, ink);
            fillRect({b->x, a->y}, *b, ink);
            break;
        case LineKind::FilledBox:
            fillRect(*a, *b, ink);
            break;
    }
}

// ---- Blocks -------------------------------------------------------------------
// Word 0 is the width, word 1 the height, then the pixels row by row, four to a
// word, the first in the top four bits.

namespace {
constexpr int blockHeaderWords = BlockBuffer::headerWords;
constexpr int pixelsPerWord = BlockBuffer::pixelsPerWord;
constexpr int blockPixelCapacity = BlockBuffer::pixelCapacity;

// Pixel 0 is shifted by 12, pixel 1 by 8, pixel 2 by 4, pixel 3 by 0, and pixel 4 starts the next
// word with 12.
int shiftOf(int pixelIndex) { return 4 * (pixelsPerWord - 1 - pixelIndex % pixelsPerWord); }

}  // namespace

void Console::getBlock(Point corner, Point oppositeCorner, BlockBuffer& buffer) {
    const auto a = toPixel(corner);
    const auto b = toPixel(oppositeCorner);
    if (!a || !b) return;
    const auto [x0, y0, x1, y1] = clippedRect(*a, *b);
    const int width = x1 - x0 + 1;
    const int height = y1 - y0 + 1;
    // The buffer holds (95 - 2) * 4 = 372 pixels. The test stands before the first write, so a
    // refused block leaves the old one whole.
    if (width <= 0 || height <= 0 || width * height > blockPixelCapacity) return;

    // The pixels are merged in with |=, so the words must start at zero.
    buffer.words.fill(0);
    buffer.words[0] = static_cast<std::uint16_t>(width);
    buffer.words[1] = static_cast<std::uint16_t>(height);
    // Counts on across row ends, so rows are not aligned to words. In a block 21 wide the second
    // row starts at pixel 21, in word 2 + 5 = 7 with a shift of 8.
    int index = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++index)
            buffer.words[blockHeaderWords + index / pixelsPerWord] |=
                static_cast<std::uint16_t>(screen_.at(x, y) << shiftOf(index));
}

void Console::putBlock(const Point& topLeft, const BlockBuffer& buffer) {
    markDrawn();
    PixelPoint origin{};
    if (toPixel(topLeft, origin)) putBlock(origin, readyBlock(buffer));
}

Console::ReadyBlock Console::readyBlock(const BlockBuffer& buffer) {
    const int width = buffer.words[0];
    const int height = buffer.words[1];
    // The empty result has width 0, at which putBlock returns before it uses the null pointer.
    if (width * height > blockPixelCapacity) return {};
    return {unpacked(buffer), width, height};
}

const std::uint8_t* Console::unpacked(const BlockBuffer& buffer) {
    // The contents are compared even when the address matches, since getBlock may have refilled
    // the buffer. The address only picks the likeliest entry first and is never followed.
    for (const UnpackedBlock& block : unpackedBlocks_)
        if (block.lastUsedFor == &buffer && block.packed == buffer) return block.pixels.data();
    // Another buffer with the same contents can share the unpacked pixels; the entry then
    // remembers the newer address.
    for (UnpackedBlock& block : unpackedBlocks_) {
        if (block.packed == buffer) {
            block.lastUsedFor = &buffer;
            return block.pixels.data();
        }
    }
    // Entries are overwritten in turn, so a pointer handed out earlier for this entry shows the
    // new block from now on.
    UnpackedBlock& block = unpackedBlocks_[nextUnpacked_];
    nextUnpacked_ = (nextUnpacked_ + 1) % unpackedBlocks_.size();
    block.lastUsedFor = &buffer;
    block.packed = buffer;
    for (int index = 0; index < blockPixelCapacity; ++index) {
        const auto word = buffer.words[blockHeaderWords + index / pixelsPerWord];
        block.pixels[index] = static_cast<std::uint8_t>((word >> shiftOf(index)) & 0x0F);
    }
    return block.pixels.data();
}

// ---- Keyboard, bell, clock ------------------------------------------------------

namespace {

// Text cells count from 1 and pixels from 0: row 1, column 1 is the area at (0, 0).
PixelRect cellArea(const Console::EntryCursor& cursor) {
    return {cellWidthPx * (cursor.column - 1), cellHeightPx * (cursor.row - 1), cellWidthPx,
            cellHeightPx};
}

}  // namespace

void Console::presentIfChanged() {
    if (changed_.empty()) return;
    if (!entryCursor_) {
        platform_.present(screen_, changed_);
        changed_.clear();
        events_.screenPresented();
        return;
    }
    // The cursor's picture follows the screen in the changed areas, which
    // hold the cursor's old and new cells too.
    if (cursorPictureStale_) {
        // The picture was not kept up while no cursor was shown, so the changed areas alone would
        // not bring it up to date.
        cursorPicture_ = screen_;
        cursorPictureStale_ = false;
    } else {
        for (const PixelRect& area : changed_.areas()) copyArea(screen_, cursorPicture_, area);
    }
    const auto [row, column, insertMode] = *entryCursor_;
    // The cursor may stand outside the grid, for instance at column 81 behind a full row; it is
    // then not drawn.
    if (row >= 1 && row <= textRows && column >= 1 && column <= textColumns) {
        // Insert mode fills the lower half of the cell, 7 pixel rows, otherwise the lowest 2. For
        // row 1 these are pixel rows 7-13 or 12-13.
        const int heightPx = insertMode ? cellHeightPx / 2 : 2;
        const int bottom = cellHeightPx * row - 1;
        for (int y = bottom - heightPx + 1; y <= bottom; ++y)
            for (int x = cellWidthPx * (column - 1); x < cellWidthPx * column; ++x)
                cursorPicture_.set(x, y, static_cast<std::uint8_t>(colour_));
    }
    platform_.present(cursorPicture_, changed_);
    changed_.clear();
    events_.screenPresented();
}

std::string Console::pollKey() {
    platform_.collectKeys(keys_, false);
    events_.keysCollected();
    // The first empty poll after drawing returns at once and clears the flag; the next one comes
    // here. The picture is shown before the blocking call, or the user would face an outdated one
    // during the wait.
    if (keys_.empty() && !drawnSincePoll_) {
        presentIfChanged();
        events_.keyWaitBegins();
        platform_.collectKeys(keys_, true);
        events_.keysCollected();
    }
    // Only an empty poll starts a wait: whatever the caller does with a key,
    // its next poll must return at once.
    drawnSincePoll_ = !keys_.empty();
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    events_.keyTaken(key);
    return key;
}

std::string Console::takeKeyIf(bool (*wanted)(std::string_view key)) {
    // Looks only at keys already in the queue: the platform is not asked, and the flag that lets
    // pollKey block stays as it is.
    if (keys_.empty() || !wanted(keys_.front())) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    events_.keyTaken(key);
    return key;
}

void Console::flushKeys() {
    keys_.clear();
    events_.keysDiscarded();
}

void Console::beep() { platform_.beep(); }

void Console::say(const std::string& text) {
    events_.sentenceComing(text);
    platform_.say(text);
}

void Console::waitFrame(double periodMs) {
    presentIfChanged();
    platform_.waitFrame(periodMs, keys_);
    events_.frameEnded();
}

std::string Console::waitForKey() {
    std::string key;
    while (key.empty()) key = pollKey();
    return key;
}

float Console::timeOfDay() {
    const float seconds = platform_.timeOfDay();
    // The observers learn the very value that the caller gets.
    events_.seeded(seconds);
    return seconds;
}

void Console::reportBallsDropped(float count) { events_.ballsDropped(count); }

void Console::showEntryCursor(std::optional<EntryCursor> cursor) {
    if (cursor == entryCursor_) return;
    // The old cell has to be restored and the new one drawn, so both count as changed. markDrawn
    // is not called, so moving the cursor does not keep pollKey from waiting.
    for (const auto& shownCursor : {entryCursor_, cursor})
        if (shownCursor) noteChanged(cellArea(*shownCursor));
    // Must come before the assignment below, as it asks whether a cursor was shown until now.
    if (!entryCursor_) cursorPictureStale_ = true;
    entryCursor_ = cursor;
}

}  // namespace morvik
