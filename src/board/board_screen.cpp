#include "board/board_screen.h"

#include "board/board_figures.h"
#include "board/probability_prompt.h"
#include "screen/number_text.h"
#include "state/spoken_texts.h"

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
        program.screen.locate(binCountRow, binCountColumn(k));
        program.screen.printFormatted(formatUsing("######", program.sim.binCounts[k]), true);
        xPx += 56;
    }
}

void drawBallAndCaptureBlocks(Program& program) {
    ScreenService& screen = program.screen;
    screen.drawCircle({320, 35}, 10, std::nullopt);
    screen.paint({320, 35}, ballFillColour, ballRimColour);
    screen.getBlock(ballBlockCorner, ballBlockOpposite, program.sim.ballImage);
    screen.getBlock(backgroundBlockCorner, backgroundBlockOpposite, program.sim.backgroundImage);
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
    screen.locate(ballsTotalRow, ballsLabelColumn);
    screen.printText(language.ballsLabel, false);
    screen.printText(formatFree(program.sim.ballsDropped), false);
}

// The board is complete once p is known: the labels, the legend and the total,
// and then the balls fall.
State completeOrAsk(Program& program) {
    if (program.sim.pLeft == 0) return State::Prompt;
    drawLabelsAndLegend(program);
    program.screen.say(spokenRunning(program.sim, program.language));
    return State::Running;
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
    return completeOrAsk(program);
}

State BoardPrompt(Program& program) {
    const long scrollsBefore = program.screen.scrolls();
    if (!ProbabilityPrompt(program)) return State::Ended;
    // Rejected entries may have scrolled the board away; drawing over what is
    // left would double the nails and capture scraps as the ball's background.
    if (program.screen.scrolls() != scrollsBefore) return State::Board;
    drawFromProbabilityLine(program);
    return completeOrAsk(program);
}

}  // namespace morvik
