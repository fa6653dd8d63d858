#include "board/drop_ball.h"

#include "screen/number_text.h"

namespace morvik {

namespace {

constexpr float startXPx = 310;
constexpr float startYPx = 28;
constexpr float stepXPx = 28;
constexpr float stepYPx = 20;
constexpr float binDropPx = 25;

}  // namespace

void DelayStep(Program& program) { program.screen.waitFrame(frameMs(program.language)); }

void DropBall(Program& program) {
    SimulationState& sim = program.sim;
    ScreenService& screen = program.screen;

    sim.ballsDropped = sim.ballsDropped + 1;
    float ballX = startXPx;
    float ballY = startYPx;
    float rightFalls = 0;
    screen.putBlock({ballX, ballY}, sim.ballImage);
    DelayStep(program);

    const int rows = int(sim.rows);
    for (int row = 0; row < rows; ++row) {
        const float r = program.random.nextRandom();
        float direction = -1;
        if (r > sim.pLeft) {
            direction = +1;
            rightFalls = rightFalls + 1;
        }
        screen.putBlock({ballX, ballY}, sim.backgroundImage);
        ballX = ballX + stepXPx * direction;
        ballY = ballY + stepYPx;
        screen.putBlock({ballX, ballY}, sim.ballImage);
        DelayStep(program);
    }

    screen.putBlock({ballX, ballY}, sim.backgroundImage);
    screen.putBlock({ballX, ballY + binDropPx}, sim.ballImage);
    DelayStep(program);
    screen.putBlock({ballX, ballY + binDropPx}, sim.backgroundImage);

    const int bin = int(rightFalls);
    sim.binCounts[bin] = sim.binCounts[bin] + 1;
    screen.locate(19, 7 * bin + 3);
    screen.printFormatted(formatUsing("######", sim.binCounts[bin]), true);
    screen.locate(24, 21);
    screen.printText(formatFree(sim.ballsDropped), false);
}

}  // namespace morvik
