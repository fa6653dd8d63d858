/*
 * Draws the board in graphics mode and decides whether balls may fall or the probability must be
 * asked first. A pLeft of 0 stands for a probability not yet known, and both entry points end in
 * the same test of it. The drawing also fills the two image blocks in the record that DropBall
 * later moves across the board, so the board has to be drawn before the first ball. After a prompt
 * the lower part is drawn again in place, or the whole board if the screen has scrolled.
 */
#include "board/board_screen.h"

#include "board/board_figures.h"
#include "board/probability_prompt.h"
#include "console/number_text.h"
#include "state/spoken_texts.h"

namespace morvik {

namespace {

constexpr int nailColour = 14;
constexpr int ballFillColour = 12;
constexpr int ballRimColour = 15;

void drawProbabilityLine(Program& program) {
    Console& console = program.console;
    console.locate(4, 5);
    console.printText(program.language.probabilityLabel, false);
    if (program.sim.pLeft > 0)
        console.printFormatted(formatUsing("#.##", program.sim.pLeft), true);
    else
        console.printText("?", true);
}

void drawRowsLine(Program& program) {
    program.console.locate(6, 5);
    program.console.printText(program.language.rowsLabel, false);
    program.console.printText(formatFree(program.sim.rows), true);
}

// Returns the y of the last nail row, from which the bins hang.
int drawNails(Program& program) {
    // Row i holds i nails, 56 pixels apart and centred on x = 320. Row 1 has its nail at (320,
    // 50); row 10 runs from x = 68 to 572 at y = 230. Each row starts 28 pixels further left and
    // 20 lower, the same steps a ball takes in DropBall.
    const int rows = int(program.sim.rows);
    int yPx = 0;
    for (int i = 1; i <= rows; ++i) {
        int xPx = 348 - 28 * i;
        yPx = 20 * i + 30;
        for (int j = 1; j <= i; ++j) {
            const Point nail{float(xPx), float(yPx)};
            program.console.drawCircle(nail, 3, nailColour);
            program.console.paint(nail, nailColour, nailColour);
            xPx += 56;
        }
    }
    return yPx;
}

void drawBins(Program& program, int lastNailYPx) {
    const int rows = int(program.sim.rows);
    // With ten rows the last nails are at y = 230, so the bins are centred on y = 258, from x = 40
    // to 600.
    const int yPx = lastNailYPx + 28;
    int xPx = 320 - 28 * rows;
    // The loop includes k = rows, because a ball can fall to the right anywhere from 0 to rows
    // times: ten rows need eleven bins.
    for (int k = 0; k <= rows; ++k) {
        program.console.drawCircle({float(xPx), float(yPx)}, 28, nailColour, 3.14f, 0.0f);
        program.console.locate(binCountRow, binCountColumn(k));
        program.console.printFormatted(formatUsing("######", program.sim.binCounts[k]), true);
        xPx += 56;
    }
}

void drawBallAndCaptureBlocks(Program& program) {
    Console& console = program.console;
    // The ball must be drawn before its block is captured. Its centre (320, 35) is the middle of
    // that block, and the second block must still be empty when it is taken as background.
    console.drawCircle({320, 35}, 10, std::nullopt);
    console.paint({320, 35}, ballFillColour, ballRimColour);
    console.getBlock(ballBlockCorner, ballBlockOpposite, program.sim.ballImage);
    console.getBlock(backgroundBlockCorner, backgroundBlockOpposite, program.sim.backgroundImage);
}

// Everything from the probability line down to the captured ball.
void drawFromProbabilityLine(Program& program) {
    drawProbabilityLine(program);
    drawRowsLine(program);
    // drawNails runs first, as the argument, since its result places the bins.
    drawBins(program, drawNails(program));
    drawBallAndCaptureBlocks(program);
}

void drawLabelsAndLegend(Program& program) {
    Console& console = program.console;
    const LanguageTable& language = program.language;
    // Bin 0, at the left, takes the balls that fell left at every row, hence 10 on this side and 0
    // on the other. Both texts are fixed and fit a board of ten rows.
    console.locate(21, 3);
    console.printText("a = 10", true);
    console.locate(21, 74);
    console.printText("a = 0", true);
    console.locate(23, 5);
    console.printText(language.cancelLegend, true);
    console.locate(23, 32);
    console.printText(language.pauseLegend, true);
    console.locate(23, 60);
    console.printText(language.diagramLegend, true);
    // DropBall later prints the total at ballsTotalColumn without the label, so the label has to
    // fill columns 5 to 20 for both totals to start in the same place.
    console.locate(ballsTotalRow, ballsLabelColumn);
    console.printText(language.ballsLabel, false);
    console.printText(formatFree(program.sim.ballsDropped), false);
}

// The board is complete once p is known: the labels, the legend and the total,
// and then the balls fall.
State completeOrAsk(Program& program) {
    // This also catches a prompt that left p at 0, which leads straight back to the prompt.
    if (program.sim.pLeft == 0) return State::Prompt;
    drawLabelsAndLegend(program);
    program.console.say(spokenRunning(program.sim, program.language));
    return State::Running;
}

}  // namespace

State BoardScreen(Program& program) {
    Console& console = program.console;
    console.clearScreen();
    console.setGraphicsMode();
    console.hideKeyLine();
    console.locate(2, 15);
    console.printText(program.language.title, true);
    drawFromProbabilityLine(program);
    return completeOrAsk(program);
}

State BoardPrompt(Program& program) {
    // Taken before the prompt, as only the difference tells whether the entry moved the picture.
    const long scrollsBefore = program.console.scrolls();
    if (!ProbabilityPrompt(program)) return State::Ended;
    // Rejected entries may have scrolled the board away; drawing over what is
    // left would double the nails and capture scraps as the ball's background.
    if (program.console.scrolls() != scrollsBefore) return State::Board;
    drawFromProbabilityLine(program);
    return completeOrAsk(program);
}

}  // namespace morvik
