#include "board/probability_prompt.h"

#include <string>

namespace morvik {

namespace {

std::string waitForKey(ScreenService& screen) {
    std::string key;
    while (key.empty()) key = screen.pollKey();
    return key;
}

}  // namespace

bool ProbabilityPrompt(Program& program) {
    ScreenService& screen = program.screen;
    program.state = State::Prompt;
    screen.setColour(5);
    for (int row = 4; row <= 6; ++row) {
        screen.locate(row, 52);
        screen.printText(program.language.promptLines[row - 4], true);
    }
    screen.locate(7, 52);
    screen.printText(program.language.promptLines[3], false);
    const std::optional<float> x = readNumber(program);
    if (!x) return false;
    program.sim.pLeft = *x / 100.0f;
    screen.setColour(15);
    for (int row = 4; row <= 7; ++row) {
        screen.locate(row, 52);
        screen.printText(std::string(28, ' '), true);
    }
    return true;
}

std::optional<float> readNumber(Program& program) {
    ScreenService& screen = program.screen;
    screen.printText("? ", false);
    std::string entry;
    for (;;) {
        const std::string key = waitForKey(screen);
        if (key == "\r") break;
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            entry += key;
            screen.printText(key, false);
        }
    }
    screen.lineEnd();
    return entry.empty() ? 0.0f : std::stof(entry);
}

}  // namespace morvik
