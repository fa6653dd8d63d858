/*
 * Asks for a percentage at the right of the screen and stores it as a fraction of one. The
 * question is drawn first, then a loop reads, speaks and scans line entries until one is a number
 * or the user breaks off. The text cursor links the first steps: the entry is read where the
 * question's last line ends.
 */
#include "board/probability_prompt.h"

#include <string>

#include "board/line_entry.h"
#include "board/number_scanner.h"
#include "state/spoken_texts.h"

namespace morvik {

namespace {

constexpr int promptFirstRow = 4;
constexpr int promptLastRow = 7;
constexpr int promptColumn = 52;
constexpr int promptWidth = 28;  // columns 52-79
constexpr int promptColour = 5;
constexpr int normalColour = 15;

void showQuestion(Program& program) {
    Console& console = program.console;
    console.setColour(promptColour);
    for (int row = promptFirstRow; row <= promptLastRow; ++row) {
        console.locate(row, promptColumn);
        // The last line stays open: the entry follows on it.
        console.printText(program.language.promptLines[row - promptFirstRow], row != promptLastRow);
    }
    console.say(program.language.sayQuestion);
}

void clearPromptArea(Console& console) {
    console.setColour(normalColour);
    // From column 52 a row has room for 29 characters, so the 28 blanks fit and printText does not
    // move them to the next row.
    const std::string blanks(promptWidth, ' ');
    for (int row = promptFirstRow; row <= promptLastRow; ++row) {
        console.locate(row, promptColumn);
        console.printText(blanks, true);
    }
}

void rejectEntry(Program& program, ScanOutcome outcome) {
    Console& console = program.console;
    console.lineEnd();
    if (outcome == ScanOutcome::Overflow) console.printText("Overflow", true);
    console.printText("Redo from start", true);
    console.say(outcome == ScanOutcome::Overflow ? program.language.sayOverflow : program.language.sayRejected);
}

// Ctrl+C or Ctrl+Break: the text cursor stands behind the entry.
void breakOff(Program& program) {
    Console& console = program.console;
    // Keys already waiting would otherwise end the wait below at once.
    console.flushKeys();
    console.printText("*Break*", true);
    console.printText("Hit any key to return to system", false);
    console.waitForKey();
}

}  // namespace

bool ProbabilityPrompt(Program& program) {
    showQuestion(program);
    const std::optional<float> x = readNumber(program);
    if (!x) return false;
    // Percent becomes a fraction: an entry of 50 is stored as 0.5. After a break pLeft keeps its
    // old value.
    program.sim.pLeft = *x / 100.0f;
    clearPromptArea(program.console);
    return true;
}

std::optional<float> readNumber(Program& program) {
    Console& console = program.console;
    for (;;) {
        console.printText("? ", false);
        const std::optional<std::string> entry = readLine(console);
        if (!entry) {
            breakOff(program);
            return std::nullopt;
        }
        // Spoken before it is scanned, so a rejected entry is heard too, ahead of the reason.
        console.say(spokenEntry(*entry, program.language));
        const ScanResult scanned = scanNumber(*entry);
        if (scanned.outcome == ScanOutcome::Number) return scanned.value;
        rejectEntry(program, scanned.outcome);
    }
}

}  // namespace morvik
