/*
 * Draws the diagram that sets the theoretical shares beside the simulated ones, then polls the
 * keyboard until a key leaves the screen. DiagramScreen sets the world window before anything is
 * drawn in world coordinates; the texts are placed by row and column instead. Both share tables
 * are stored in program.sim, where drawBars picks them up, so they must be filled before it runs.
 */
#include "diagram/diagram_screen.h"

#include <string>

#include "diagram/shares.h"
#include "state/lesson_keys.h"
#include "console/number_text.h"
#include "state/spoken_texts.h"

namespace morvik {

namespace {

constexpr int white = 15;
constexpr int simulatedColour = 9;
constexpr char fullBlock = static_cast<char>(219);

void drawAxes(Console& console) {
    console.drawLine({0, 0}, {10, 0}, std::nullopt, LineKind::Line);
    console.drawLine({0, 0}, {0, 100}, std::nullopt, LineKind::Line);
    for (float y = 10; y <= 100; y += 10)
        console.drawLine({-0.1f, y}, {0.1f, y}, std::nullopt, LineKind::Line);
}

void writeLine(Console& console, int row, int column, const std::string& text) {
    console.locate(row, column);
    console.printText(text, true);
}

// One item after the other, so that an item that does not fit the rest of
// row 2 goes on in row 3.
void writeHeader(Program& program) {
    Console& console = program.console;
    const LanguageTable& language = program.language;
    console.locate(2, 20);
    console.printText(language.diagramHeading, false);
    console.printText(formatFree(program.sim.ballsDropped), false);
    console.printText(language.experiments, false);
    console.printText("(p =", false);
    // formatFree brings its own blanks, so 0.5 is shown as "(p = .5 )".
    console.printText(formatFree(program.sim.pLeft), false);
    console.printText(")", true);
}

// The rows are fixed numbers that match the tick marks only for the world window DiagramScreen
// sets, so change both together.
void writeScale(Console& console, float rows) {
    writeLine(console, 4, 2, "100%");
    writeLine(console, 12, 3, "50%");
    writeLine(console, 19, 3, "10%");
    writeLine(console, 22, 4, "a =");
    // Six columns for each a: the text for 0 starts at column 8 and for 10 at column 68, and its
    // leading blank puts the first digit one column further right.
    for (float a = 0; a <= rows; ++a)
        writeLine(console, 22, static_cast<int>(6 * a + 8), formatFree(a));
}

void writeLegend(Program& program) {
    Console& console = program.console;
    const std::string blocks(2, fullBlock);
    console.locate(23, 4);
    console.printText(blocks, false);
    console.printText(program.language.theoreticalLegend, true);
    console.locate(23, 40);
    console.setColour(simulatedColour);
    console.printText(blocks, false);
    console.printText(program.language.simulatedLegend, true);
    // Without this the key line, printed later, would still take the simulated colour.
    console.setColour(white);
}

void drawBar(Console& console, float left, float right, float share,
             std::optional<int> colour) {
    // No height means the share is not a number, and no bar is drawn; a share of 0 still gives a
    // box of height 0.
    const auto height = barHeight(share);
    if (height) console.drawLine({left, 0}, {right, *height}, colour, LineKind::FilledBox);
}

// Each a has one unit of width for its pair: for a = 3 the theoretical bar runs from 3 to 3.48 and
// the simulated one from 3.5 to 3.98.
void drawBars(Program& program) {
    const SimulationState& sim = program.sim;
    for (float a = 0; a <= 10; ++a) {
        const auto i = static_cast<std::size_t>(a);
        drawBar(program.console, a, a + 0.48f, sim.theoreticalShare[i], std::nullopt);
        drawBar(program.console, a + 0.5f, a + 0.98f, sim.simulatedShare[i], simulatedColour);
    }
}

void writeKeyLine(Program& program) {
    Console& console = program.console;
    console.locate(24, 5);
    console.printText(program.language.diagramCancel, false);
    console.locate(24, 60);
    console.printText(program.language.diagramProceed, false);
}

}  // namespace

State DiagramScreen(Program& program) {
    Console& console = program.console;
    SimulationState& sim = program.sim;
    console.clearScreen();
    // x runs from -0.95 to 12.5 and y from 120 at the top to -30, which leaves room below the
    // axis.
    console.setWorldWindow(-0.95f, 120, 12.5f, -30);
    drawAxes(console);
    writeHeader(program);
    writeScale(console, sim.rows);
    writeLegend(program);
    sim.theoreticalShare = theoreticalShares(sim.rows, sim.pLeft);
    sim.simulatedShare = simulatedShares(sim.rows, sim.binCounts, sim.ballsDropped);
    drawBars(program);
    writeKeyLine(program);
    console.say(spokenDiagram(sim, program.language));
    for (;;) {
        sim.keyText = console.pollKey();
        // Esc is tested first, and setDropTargetIfAsked runs only for a key that is not a back
        // key.
        if (sim.keyText == escapeKey) return State::Ended;
        // A drop key goes back to the board as the back key does, and lets the balls fall.
        if (isOneOf(sim.keyText, program.language.backKeys) || setDropTargetIfAsked(program, sim.keyText)) {
            console.resetWorldWindow();
            return State::Board;
        }
    }
}

}  // namespace morvik
