#include "diagram/diagram_screen.h"

#include <algorithm>

namespace morvik {

State DiagramScreen(Program& program) {
    ScreenService& screen = program.screen;
    screen.clearScreen();
    const auto& backKeys = program.language.backKeys;
    for (;;) {
        const std::string keyText = screen.pollKey();
        if (keyText == "\x1b") return EndProgram(program);
        if (std::ranges::find(backKeys, keyText) != backKeys.end()) return State::Board;
    }
}

}  // namespace morvik
