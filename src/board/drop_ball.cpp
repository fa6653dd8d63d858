#include "board/drop_ball.h"

#include <string>

#include "board/board_figures.h"
#include "screen/number_text.h"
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
    program.screen.waitFrame(pacedFrameMs(frameMs(program.language), program.pace));
    if (!program.screen.keyWaiting()) return;
    for (std::string key; !(key = program.screen.takeKeyIf(isPaceKey)).empty();) stepPaceIfAsked(program, key);
}

void DropBall(Program& program) {
    SimulationState& sim = program.sim;
    ScreenService& screen = program.screen;

    const std::size_t oldTotalLength = formatFree(sim.ballsDropped).size();
    program.ballsLanded = sim.ballsDropped;
    program.ballFalling = true;
    sim.ballsDropped = sim.ballsDropped + 1;
    screen.reportBallsDropped(sim.ballsDropped);
    // The board is drawn in pixels, and the ball's corner stands on whole ones.
    const auto ball = screen.readyBlock(sim.ballImage);
    const auto background = screen.readyBlock(sim.backgroundImage);
    ScreenService::PixelPoint at{int(ballBlockCorner.x), int(ballBlockCorner.y)};
    float rightFalls = 0;
    screen.putBlock(at, ball);
    DelayStep(program);

    const int rows = int(sim.rows);
    for (int row = 0; row < rows; ++row) {
        const float r = program.random.nextRandom();
        int direction = -1;
        if (r > sim.pLeft) {
            direction = +1;
            rightFalls = rightFalls + 1;
        }
        screen.putBlock(at, background);
        at = {at.x + stepXPx * direction, at.y + stepYPx};
        screen.putBlock(at, ball);
        DelayStep(program);
    }

    screen.putBlock(at, background);
    const ScreenService::PixelPoint inBin{at.x, at.y + binDropPx};
    screen.putBlock(inBin, ball);
    DelayStep(program);
    screen.putBlock(inBin, background);

    const int bin = int(rightFalls);
    sim.binCounts[bin] = sim.binCounts[bin] + 1;
    screen.locate(binCountRow, binCountColumn(bin));
    screen.printFormatted(formatUsing("######", sim.binCounts[bin]), true);
    screen.locate(ballsTotalRow, ballsTotalColumn);
    std::string total = formatFree(sim.ballsDropped);
    // The exponent form is shorter than the seven digits before it.
    if (total.size() < oldTotalLength) total.resize(oldTotalLength, ' ');
    screen.printText(total, false);
    program.ballsLanded = sim.ballsDropped;
    program.ballFalling = false;
}

}  // namespace morvik
