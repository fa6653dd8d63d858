#include "diagram/diagram_screen.h"

#include <string>

#include "diagram/shares.h"
#include "state/lesson_keys.h"
#include "screen/number_text.h"
#include "state/spoken_texts.h"

namespace morvik {

namespace {

constexpr int white = 15;
constexpr int simulatedColour = 9;
constexpr char fullBlock = static_cast<char>(219);

void drawAxes(ScreenService& screen) {
    screen.drawLine({0, 0}, {10, 0}, std::nullopt, LineKind::Line);
    screen.drawLine({0, 0}, {0, 100}, std::nullopt, LineKind::Line);
    for (float y = 10; y <= 100; y += 10)
        screen.drawLine({-0.1f, y}, {0.1f, y}, std::nullopt, LineKind::Line);
}

void writeLine(ScreenService& screen, int row, int column, const std::string& text) {
    screen.locate(row, column);
    screen.printText(text, true);
}

// One item after the other, so that an item that does not fit the rest of
// row 2 goes on in row 3.
void writeHeader(Program& program) {
    ScreenService& screen = program.screen;
    const LanguageTable& language = program.language;
    screen.locate(2, 20);
    screen.printText(language.diagramHeading, false);
    screen.printText(formatFree(program.sim.ballsDropped), false);
    screen.printText(language.experiments, false);
    screen.printText("(p =", false);
    screen.printText(formatFree(program.sim.pLeft), false);
    screen.printText(")", true);
}

void writeScale(ScreenService& screen, float rows) {
    writeLine(screen, 4, 2, "100%");
    writeLine(screen, 12, 3, "50%");
    writeLine(screen, 19, 3, "10%");
    writeLine(screen, 22, 4, "a =");
    for (float a = 0; a <= rows; ++a)
        writeLine(screen, 22, static_cast<int>(6 * a + 8), formatFree(a));
}

void writeLegend(Program& program) {
    ScreenService& screen = program.screen;
    const std::string blocks(2, fullBlock);
    screen.locate(23, 4);
    screen.printText(blocks, false);
    screen.printText(program.language.theoreticalLegend, true);
    screen.locate(23, 40);
    screen.setColour(simulatedColour);
    screen.printText(blocks, false);
    screen.printText(program.language.simulatedLegend, true);
    screen.setColour(white);
}

void drawBar(ScreenService& screen, float left, float right, float share,
             std::optional<int> colour) {
    const auto height = barHeight(share);
    if (height) screen.drawLine({left, 0}, {right, *height}, colour, LineKind::FilledBox);
}

void drawBars(Program& program) {
    const SimulationState& sim = program.sim;
    for (float a = 0; a <= 10; ++a) {
        const auto i = static_cast<std::size_t>(a);
        drawBar(program.screen, a, a + 0.48f, sim.theoreticalShare[i], std::nullopt);
        drawBar(program.screen, a + 0.5f, a + 0.98f, sim.simulatedShare[i], simulatedColour);
    }
}

void writeKeyLine(Program& program) {
    ScreenService& screen = program.screen;
    screen.locate(24, 5);
    screen.printText(program.language.diagramCancel, false);
    screen.locate(24, 60);
    screen.printText(program.language.diagramProceed, false);
}

}  // namespace

State DiagramScreen(Program& program) {
    ScreenService& screen = program.screen;
    SimulationState& sim = program.sim;
    screen.clearScreen();
    screen.setWorldWindow(-0.95f, 120, 12.5f, -30);
    drawAxes(screen);
    writeHeader(program);
    writeScale(screen, sim.rows);
    writeLegend(program);
    sim.theoreticalShare = theoreticalShares(sim.rows, sim.pLeft);
    sim.simulatedShare = simulatedShares(sim.rows, sim.binCounts, sim.ballsDropped);
    drawBars(program);
    writeKeyLine(program);
    screen.say(spokenDiagram(sim, program.language));
    for (;;) {
        sim.keyText = screen.pollKey();
        if (sim.keyText == escapeKey) return State::Ended;
        // A drop key goes back to the board as the back key does, and lets the balls fall.
        if (isOneOf(sim.keyText, program.language.backKeys) || setDropTargetIfAsked(program, sim.keyText)) {
            screen.resetWorldWindow();
            return State::Board;
        }
    }
}

}  // namespace morvik
