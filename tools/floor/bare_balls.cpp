// bare-balls: the program's counting of balls with nothing drawn: the same
// generator, ten draws and one bin count a ball, as a run of `50` rows of
// ten gives. Prints balls a second; tools/floor/measure.sh sets it beside the
// runner's.
// Usage: bare-balls BALLS

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "state/random_generator.h"

int main(int argc, char** argv) {
    const long balls = argc > 1 ? std::atol(argv[1]) : 100000000;
    morvik::RandomGenerator random;
    random.seedRandom(43200.0);
    std::array<float, 11> bins{};
    const auto started = std::chrono::steady_clock::now();
    for (long ball = 0; ball < balls; ++ball) {
        int rightFalls = 0;
        for (int row = 0; row < 10; ++row)
            if (random.nextRandom() > 0.5f) ++rightFalls;
        bins[rightFalls] = bins[rightFalls] + 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    float total = 0;
    for (float count : bins) total += count;  // the counts are used, so the loop stays
    std::printf("%.0f balls/s (%ld balls, %.0f counted)\n", balls / seconds, balls, total);
    return 0;
}
