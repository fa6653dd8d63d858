#pragma once
// The line entry of the probability prompt: an editor of the entered line that
// knows nothing of the screen, and its echo on the text screen.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace morvik {

inline constexpr std::size_t maxEntryLength = 255;

// What a key means for the entry as a whole, beyond the edit it made.
enum class KeyOutcome { Editing, Beep, Accepted, BrokenOff };

// The entry buffer with its cursor and insert flag. Takes key texts as pollKey
// delivers them: one character, or code 0 followed by a scan code.
class LineEditor {
public:
    KeyOutcome press(std::string_view key);

    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }
    bool insertMode() const { return insertMode_; }

private:
    KeyOutcome pressCharacter(unsigned char code);
    KeyOutcome pressControl(unsigned char code);
    KeyOutcome pressExtended(unsigned char scanCode);
    KeyOutcome enter(char character);
    KeyOutcome moveRightOrAppend();
    KeyOutcome insertTab();
    void backspace();
    void deleteUnderCursor();
    void eraseAll();
    void eraseToEnd();
    void moveToPreviousWord();
    void moveToNextWord();
    KeyOutcome moveCursor(std::size_t position);

    std::string text_;
    std::size_t cursor_ = 0;
    bool insertMode_ = false;
};

// Shows an entry from the cell where the text cursor stood when the echo was
// made, running on at column 1 of the next row past column 80. Only the cells
// that changed are printed, in the current colour; the screen scrolls when the
// entry or its cursor would go below the text window.
class EntryEcho {
public:
    explicit EntryEcho(Console& console);

    // Brings the screen in line with the editor and shows the entry cursor.
    void show(const LineEditor& editor);
    // Hides the cursor and leaves the text cursor at column 1 of the row after
    // the entry's last cell.
    void finishLine();
    // Hides the cursor and puts the text cursor in the cell behind the entry.
    void locateBehindEntry();

private:
    struct Cell {
        int row;
        int column;
    };
    Cell cellOf(std::size_t index) const;
    void keepInWindow(std::size_t index);
    void printAt(std::size_t index, char character);

    Console& console_;
    int startRow_;
    int startColumn_;  // may be 81 when the prompt ended at column 80
    std::string shown_;
};

// Reads one entry with echo from the text cursor on. Returns the accepted text,
// with the text cursor at column 1 of the row after it; nullopt when the user
// broke off with Ctrl+C or Ctrl+Break, with the text cursor behind the entry.
std::optional<std::string> readLine(Console& console);

}  // namespace morvik
