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
    ScreenService& screen = program.screen;
    screen.setColour(promptColour);
    for (int row = promptFirstRow; row <= promptLastRow; ++row) {
        screen.locate(row, promptColumn);
        // The last line stays open: the entry follows on it.
        screen.printText(program.language.promptLines[row - promptFirstRow], row != promptLastRow);
    }
    screen.say(program.language.sayQuestion);
}

void clearPromptArea(ScreenService& screen) {
    screen.setColour(normalColour);
    const std::string blanks(promptWidth, ' ');
    for (int row = promptFirstRow; row <= promptLastRow; ++row) {
        screen.locate(row, promptColumn);
        screen.printText(blanks, true);
    }
}

void rejectEntry(Program& program, ScanOutcome outcome) {
    ScreenService& screen = program.screen;
    screen.lineEnd();
    if (outcome == ScanOutcome::Overflow) screen.printText("Overflow", true);
    screen.printText("Redo from start", true);
    screen.say(outcome == ScanOutcome::Overflow ? program.language.sayOverflow : program.language.sayRejected);
}

// Ctrl+C or Ctrl+Break: the text cursor stands behind the entry.
void breakOff(Program& program) {
    ScreenService& screen = program.screen;
    screen.flushKeys();
    screen.printText("*Break*", true);
    screen.printText("Hit any key to return to system", false);
    screen.waitForKey();
}

}  // namespace

bool ProbabilityPrompt(Program& program) {
    showQuestion(program);
    const std::optional<float> x = readNumber(program);
    if (!x) return false;
    program.sim.pLeft = *x / 100.0f;
    clearPromptArea(program.screen);
    return true;
}

std::optional<float> readNumber(Program& program) {
    ScreenService& screen = program.screen;
    for (;;) {
        screen.printText("? ", false);
        const std::optional<std::string> entry = readLine(screen);
        if (!entry) {
            breakOff(program);
            return std::nullopt;
        }
        screen.say(spokenEntry(*entry, program.language));
        const ScanResult scanned = scanNumber(*entry);
        if (scanned.outcome == ScanOutcome::Number) return scanned.value;
        rejectEntry(program, scanned.outcome);
    }
}

}  // namespace morvik
