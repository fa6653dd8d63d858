// bare-balls: the counting of balls with nothing drawn and none of the
// program's code: the 24-bit generator written out here, seeded from a time
// of day as the program seeds it, ten draws and one bin count a ball at a p
// of 0.5. Prints balls a second and the bin counts (by right passes), which
// tools/measure/floor.sh compares with the runner's for the same seed, so
// that both loops are known to do the same work.
// Usage: bare-balls BALLS [TIME_OF_DAY]

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const long balls = argc > 1 ? std::atol(argv[1]) : 100000000;
    const double timeOfDay = argc > 2 ? static_cast<double>(std::strtof(argv[2], nullptr)) : 43200.0;
    // The upper two 16-bit words of the double, exclusive-ored, above the start state's low byte.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &timeOfDay, sizeof bits);
    std::uint32_t state = 327680 % 256 + 256 * ((std::uint32_t(bits >> 48) ^ std::uint32_t(bits >> 32)) & 0xFFFF);
    std::array<long, 11> bins{};
    const auto started = std::chrono::steady_clock::now();
    for (long ball = 0; ball < balls; ++ball) {
        int rightFalls = 0;
        for (int row = 0; row < 10; ++row) {
            state = static_cast<std::uint32_t>((std::uint64_t{state} * 16598013u + 12820163u) & 0xFFFFFF);
            if (static_cast<float>(state) / 16777216.0f > 0.5f) ++rightFalls;
        }
        ++bins[rightFalls];
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%.0f balls/s (%ld balls) counts", balls / seconds, balls);
    for (long count : bins) std::printf(" %ld", count);
    std::printf("\n");
    return 0;
}
