#include "board/board_screen.h"

#include "board/probability_prompt.h"
#include "screen/number_text.h"

namespace morvik {

namespace {

constexpr int nailColour = 14;
constexpr int ballFillColour = 12;
constexpr int ballRimColour = 15;

void drawProbabilityLine(Program& program) {
    ScreenService& screen = program.screen;
    screen.locate(4, 5);
    screen.printText(program.language.probabilityLabel, false);
    if (program.sim.pLeft > 0)
        screen.printFormatted(formatUsing("#.##", program.sim.pLeft), true);
    else
        screen.printText("?", true);
}

void drawRowsLine(Program& program) {
    program.screen.locate(6, 5);
    program.screen.printText(program.language.rowsLabel, false);
    program.screen.printText(formatFree(program.sim.rows), true);
}

// Returns the y of the last nail row, from which the bins hang.
int drawNails(Program& program) {
    const int rows = int(program.sim.rows);
    int yPx = 0;
    for (int i = 1; i <= rows; ++i) {
        int xPx = 348 - 28 * i;
        yPx = 20 * i + 30;
        for (int j = 1; j <= i; ++j) {
            const Point nail{float(xPx), float(yPx)};
            program.screen.drawCircle(nail, 3, nailColour);
            program.screen.paint(nail, nailColour, nailColour);
            xPx += 56;
        }
    }
    return yPx;
}

void drawBins(Program& program, int lastNailYPx) {
    const int rows = int(program.sim.rows);
    const int yPx = lastNailYPx + 28;
    int xPx = 320 - 28 * rows;
    for (int k = 0; k <= rows; ++k) {
        program.screen.drawCircle({float(xPx), float(yPx)}, 28, nailColour, 3.14f, 0.0f);
        program.screen.locate(19, 7 * k + 3);
        program.screen.printFormatted(formatUsing("######", program.sim.binCounts[k]), true);
        xPx += 56;
    }
}

void drawBallAndCaptureBlocks(Program& program) {
    ScreenService& screen = program.screen;
    screen.drawCircle({320, 35}, 10, std::nullopt);
    screen.paint({320, 35}, ballFillColour, ballRimColour);
    screen.getBlock({310, 28}, {330, 42}, program.sim.ballImage);
    screen.getBlock({340, 28}, {360, 42}, program.sim.backgroundImage);
}

// Everything from the probability line down to the captured ball.
void drawFromProbabilityLine(Program& program) {
    drawProbabilityLine(program);
    drawRowsLine(program);
    drawBins(program, drawNails(program));
    drawBallAndCaptureBlocks(program);
}

void drawLabelsAndLegend(Program& program) {
    ScreenService& screen = program.screen;
    const LanguageTable& language = program.language;
    screen.locate(21, 3);
    screen.printText("a = 10", true);
    screen.locate(21, 74);
    screen.printText("a = 0", true);
    screen.locate(23, 5);
    screen.printText(language.cancelLegend, true);
    screen.locate(23, 32);
    screen.printText(language.pauseLegend, true);
    screen.locate(23, 60);
    screen.printText(language.diagramLegend, true);
    screen.locate(24, 5);
    screen.printText(language.ballsLabel, false);
    screen.printText(formatFree(program.sim.ballsDropped), false);
}

}  // namespace

State BoardScreen(Program& program) {
    ScreenService& screen = program.screen;
    screen.clearScreen();
    screen.setGraphicsMode();
    screen.hideKeyLine();
    screen.locate(2, 15);
    screen.printText(program.language.title, true);
    drawFromProbabilityLine(program);
    while (program.sim.pLeft == 0) {
        if (!ProbabilityPrompt(program)) return State::Ended;
        program.state = State::Board;
        drawFromProbabilityLine(program);
    }
    drawLabelsAndLegend(program);
    return State::Running;
}

}  // namespace morvik
