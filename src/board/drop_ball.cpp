#include "board/drop_ball.h"

#include <string>

#include "board/board_figures.h"
#include "console/number_text.h"
#include "state/lesson_keys.h"

namespace morvik {

namespace {

constexpr int stepXPx = 28;
constexpr int stepYPx = 20;
constexpr int binDropPx = 25;

}  // namespace

// A pace key that comes while the ball is on its way is taken at once, so
// that the following frames have the new length; any other key waits until
// the ball has landed.
void DelayStep(Program& program) {
    program.console.waitFrame(pacedFrameMs(frameMs(program.language), program.pace));
    if (!program.console.keyWaiting()) return;
    for (std::string key; !(key = program.console.takeKeyIf(isPaceKey)).empty();) stepPaceIfAsked(program, key);
}

void DropBall(Program& program) {
    SimulationState& sim = program.sim;
    Console& console = program.console;

    const std::size_t oldTotalLength = formatFree(sim.ballsDropped).size();
    program.ballsLanded = sim.ballsDropped;
    program.ballFalling = true;
    sim.ballsDropped = sim.ballsDropped + 1;
    console.reportBallsDropped(sim.ballsDropped);
    // The board is drawn in pixels, and the ball's corner stands on whole ones.
    const auto ball = console.readyBlock(sim.ballImage);
    const auto background = console.readyBlock(sim.backgroundImage);
    Console::PixelPoint at{int(ballBlockCorner.x), int(ballBlockCorner.y)};
    float rightFalls = 0;
    console.putBlock(at, ball);
    DelayStep(program);

    const int rows = int(sim.rows);
    for (int row = 0; row < rows; ++row) {
        const float r = program.random.nextRandom();
        int direction = -1;
        if (r > sim.pLeft) {
            direction = +1;
            rightFalls = rightFalls + 1;
        }
        console.putBlock(at, background);
        at = {at.x + stepXPx * direction, at.y + stepYPx};
        console.putBlock(at, ball);
        DelayStep(program);
    }

    console.putBlock(at, background);
    const Console::PixelPoint inBin{at.x, at.y + binDropPx};
    console.putBlock(inBin, ball);
    DelayStep(program);
    console.putBlock(inBin, background);

    const int bin = int(rightFalls);
    sim.binCounts[bin] = sim.binCounts[bin] + 1;
    console.locate(binCountRow, binCountColumn(bin));
    console.printFormatted(formatUsing("######", sim.binCounts[bin]), true);
    console.locate(ballsTotalRow, ballsTotalColumn);
    std::string total = formatFree(sim.ballsDropped);
    // The exponent form is shorter than the seven digits before it.
    if (total.size() < oldTotalLength) total.resize(oldTotalLength, ' ');
    console.printText(total, false);
    program.ballsLanded = sim.ballsDropped;
    program.ballFalling = false;
}

}  // namespace morvik
