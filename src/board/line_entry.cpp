/*
 * Reads one line from the keyboard, with editing and echo. The editor turns each key into a change
 * of its text, cursor or insert flag and reports what the key means for the whole entry; the echo
 * then compares the text with what it last printed and updates the cells that differ. The reading
 * loop joins the two until the entry is accepted or broken off. Throughout, the cursor lies
 * between 0 and the text's length, and the text never exceeds maxEntryLength; several edits rely
 * on this without checking it.
 */
#include "board/line_entry.h"

#include <algorithm>

#include "pc/pc_keys.h"

namespace morvik {

namespace {

constexpr int textWindowRows = 24;  // rows that scroll; row 25 is the key line
constexpr std::size_t tabWidth = 8;

// Only ASCII letters and digits count; a point or an accented letter separates words, so "0.25" is
// two words.
bool isWordCharacter(char character) {
    const auto code = static_cast<unsigned char>(character);
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z');
}

}  // namespace

// ---- LineEditor ---------------------------------------------------------------

KeyOutcome LineEditor::press(std::string_view key) {
    if (key.empty()) return KeyOutcome::Editing;
    const auto first = static_cast<unsigned char>(key[0]);
    if (key.size() == 1) {
        return first < control::firstPrintable ? pressControl(first) : pressCharacter(first);
    }
    if (key.size() == 2 && first == 0) return pressExtended(static_cast<unsigned char>(key[1]));
    return KeyOutcome::Beep;  // no key delivers such a text
}

KeyOutcome LineEditor::pressCharacter(unsigned char code) { return enter(static_cast<char>(code)); }

// Ctrl+T would switch a function-key line that this program keeps hidden, so it
// is not supported and does nothing. Codes 28-31 and a lone code 0 have no
// editing function here and are answered with the bell.
KeyOutcome LineEditor::pressControl(unsigned char code) {
    switch (code) {
        case control::ctrlC: return KeyOutcome::BrokenOff;
        // The whole text is accepted wherever the cursor stands; nothing behind it is cut off.
        case control::enter: insertMode_ = false; return KeyOutcome::Accepted;
        case control::escape:
        case control::ctrlU: eraseAll(); return KeyOutcome::Editing;
        case control::ctrlE: eraseToEnd(); return KeyOutcome::Editing;
        case control::backspace: backspace(); return KeyOutcome::Editing;
        case control::tab: return insertTab();
        case control::ctrlK: return moveCursor(0);
        case control::ctrlN: return moveCursor(text_.size());
        case control::ctrlB: moveToPreviousWord(); return KeyOutcome::Editing;
        case control::ctrlF: moveToNextWord(); return KeyOutcome::Editing;
        case control::ctrlR: insertMode_ = !insertMode_; return KeyOutcome::Editing;
        case control::ctrlJ: insertMode_ = false; return KeyOutcome::Editing;
        case control::ctrlT: return KeyOutcome::Editing;
        case control::ctrlG:
        case control::ctrlL: return KeyOutcome::Beep;
        // These codes go into the text like typed characters, so an accepted entry may contain
        // control codes.
        case 1: case 4: case 15: case 16: case 17: case 19:
        case 22: case 23: case 24: case 25: case 26:
            return enter(static_cast<char>(code));  // shown as their glyphs
        default: return KeyOutcome::Beep;
    }
}

KeyOutcome LineEditor::pressExtended(unsigned char scanCode) {
    switch (scanCode) {
        case scan::ctrlBreak: return KeyOutcome::BrokenOff;
        case scan::home: return moveCursor(0);
        case scan::end: return moveCursor(text_.size());
        case scan::left: return moveCursor(cursor_ == 0 ? 0 : cursor_ - 1);
        case scan::right: return moveRightOrAppend();
        case scan::ctrlLeft: moveToPreviousWord(); return KeyOutcome::Editing;
        case scan::ctrlRight: moveToNextWord(); return KeyOutcome::Editing;
        case scan::ctrlEnd: eraseToEnd(); return KeyOutcome::Editing;
        case scan::insert: insertMode_ = !insertMode_; return KeyOutcome::Editing;
        case scan::del: deleteUnderCursor(); return KeyOutcome::Editing;
        case scan::f11:
        case scan::f12: return KeyOutcome::Editing;
        default:
            // The range test relies on F1 to F10 having consecutive scan codes.
            if (scanCode >= scan::f1 && scanCode <= scan::f10) return KeyOutcome::Editing;
            return KeyOutcome::Beep;
    }
}

// Inserts or appends while there is room, otherwise overwrites: with "0.5" and the cursor at 0,
// typing 1 gives "1.5". Overwriting adds no length, so it still works in a full entry.
KeyOutcome LineEditor::enter(char character) {
    if (insertMode_ || cursor_ == text_.size()) {
        if (text_.size() >= maxEntryLength) return KeyOutcome::Beep;
        text_.insert(cursor_, 1, character);
    } else {
        text_[cursor_] = character;
    }
    ++cursor_;
    return KeyOutcome::Editing;
}

// At the end of the text the key adds a blank, so the accepted text can end in blanks; in a full
// entry it beeps instead.
KeyOutcome LineEditor::moveRightOrAppend() {
    insertMode_ = false;
    if (cursor_ < text_.size()) {
        ++cursor_;
        return KeyOutcome::Editing;
    }
    return enter(' ');
}

// Blanks are counted from the entry's first character; as many as fit go in.
KeyOutcome LineEditor::insertTab() {
    // From cursor 3 this is 5 blanks, from cursor 8 a full 8. With 250 characters and the cursor
    // at their end, 6 are wanted but 5 fit: they go in and the bell sounds. Blanks are inserted
    // even when insert mode is off.
    const std::size_t wanted = tabWidth - cursor_ % tabWidth;
    const std::size_t fitting = std::min(wanted, maxEntryLength - text_.size());
    text_.insert(cursor_, fitting, ' ');
    cursor_ += fitting;
    return fitting < wanted ? KeyOutcome::Beep : KeyOutcome::Editing;
}

// At the start of the entry there is nothing to the left, so the first character itself is
// removed.
void LineEditor::backspace() {
    if (cursor_ > 0) {
        --cursor_;
        text_.erase(cursor_, 1);
    } else if (!text_.empty()) {
        text_.erase(0, 1);
    }
}

void LineEditor::deleteUnderCursor() {
    if (cursor_ < text_.size()) text_.erase(cursor_, 1);
}

void LineEditor::eraseAll() {
    text_.clear();
    cursor_ = 0;
    insertMode_ = false;
}

void LineEditor::eraseToEnd() {
    // With the cursor at the end this erases nothing; a cursor beyond the end would make erase
    // throw.
    text_.erase(cursor_);
    insertMode_ = false;
}

// Words are runs of letters and digits.
void LineEditor::moveToPreviousWord() {
    // Separators are skipped first, then the word: in "12 ab" the cursor goes from 5 to 3, and
    // from 3 to 0.
    std::size_t position = cursor_;
    while (position > 0 && !isWordCharacter(text_[position - 1])) --position;
    while (position > 0 && isWordCharacter(text_[position - 1])) --position;
    moveCursor(position);
}

void LineEditor::moveToNextWord() {
    // The reverse order stops at the start of the next word: in "12 ab" from 0 to 3, then to 5,
    // the end of the text.
    std::size_t position = cursor_;
    while (position < text_.size() && isWordCharacter(text_[position])) ++position;
    while (position < text_.size() && !isWordCharacter(text_[position])) ++position;
    moveCursor(position);
}

// Ends insert mode even when the cursor stays where it was. The caller must pass a position no
// greater than the text's length.
KeyOutcome LineEditor::moveCursor(std::size_t position) {
    cursor_ = position;
    insertMode_ = false;
    return KeyOutcome::Editing;
}

// ---- EntryEcho ------------------------------------------------------------------

EntryEcho::EntryEcho(Console& console)
    : console_(console), startRow_(console.cursorRow()), startColumn_(console.cursorColumn()) {}

EntryEcho::Cell EntryEcho::cellOf(std::size_t index) const {
    // Starting at column 75, index 5 falls on column 80 and index 6 on column 1 of the next row. A
    // start column of 81 puts index 0 there at once.
    const auto offset = static_cast<int>(index) + startColumn_ - 1;
    return {startRow_ + offset / textColumns, offset % textColumns + 1};
}

void EntryEcho::keepInWindow(std::size_t index) {
    while (cellOf(index).row > textWindowRows) {
        console_.locate(textWindowRows, 1);
        console_.lineEnd();  // scrolls the text window up one row
        // The start row moves up with the picture, so cells already printed keep matching their
        // indexes.
        --startRow_;
    }
}

void EntryEcho::printAt(std::size_t index, char character) {
    const Cell cell = cellOf(index);
    if (cell.row < 1) return;  // scrolled off the top
    console_.locate(cell.row, cell.column);
    console_.printText(std::string_view(&character, 1), false);
}

void EntryEcho::show(const LineEditor& editor) {
    const std::string& text = editor.text();
    // Room is made before printing, since scrolling changes the rows cellOf gives. The empty case
    // is separate because size() - 1 would wrap around to a huge index.
    keepInWindow(std::max(editor.cursor(), text.empty() ? 0 : text.size() - 1));
    // Running to the longer of the two lengths blanks what a deletion leaves behind: from "123" to
    // "12", index 2 is printed as a blank.
    for (std::size_t i = 0; i < std::max(text.size(), shown_.size()); ++i) {
        const char wanted = i < text.size() ? text[i] : ' ';
        if (i >= shown_.size() || shown_[i] != wanted) printAt(i, wanted);
    }
    shown_ = text;
    const Cell cursor = cellOf(editor.cursor());
    console_.showEntryCursor(Console::EntryCursor{cursor.row, cursor.column, editor.insertMode()});
}

void EntryEcho::finishLine() {
    console_.showEntryCursor(std::nullopt);
    // Taken from the last character, not the cursor, so that Enter pressed in mid-entry does not
    // leave the next output on top of the rest.
    const int lastRow = shown_.empty() ? startRow_ : cellOf(shown_.size() - 1).row;
    console_.locate(std::max(lastRow, 1), 1);
    console_.lineEnd();
}

void EntryEcho::locateBehindEntry() {
    console_.showEntryCursor(std::nullopt);
    // show only makes room for the last character and the cursor. If the entry ends at column 80
    // of the last row with the cursor further left, the cell behind it still needs a scroll.
    keepInWindow(shown_.size());
    const Cell behind = cellOf(shown_.size());
    console_.locate(std::max(behind.row, 1), behind.column);
}

// ---- Reading a line ---------------------------------------------------------------

std::optional<std::string> readLine(Console& console) {
    LineEditor editor;
    EntryEcho echo(console);
    echo.show(editor);
    for (;;) {
        const KeyOutcome outcome = editor.press(console.waitForKey());
        if (outcome == KeyOutcome::BrokenOff) {
            echo.locateBehindEntry();
            return std::nullopt;
        }
        if (outcome == KeyOutcome::Beep) console.beep();
        // The echo follows a beep too, because a tab that only partly fits both beeps and changes
        // the text.
        echo.show(editor);
        if (outcome == KeyOutcome::Accepted) {
            echo.finishLine();
            return editor.text();
        }
    }
}

}  // namespace morvik
