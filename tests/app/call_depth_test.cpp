// Trips between the board and the diagram must not nest calls or pile up memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/program_loop.h"
#include "support/test_system.h"

namespace morvik {
namespace {

// Types p, then a thousand trips to the diagram and back, one key per poll,
// and notes how deep the stack is at each poll.
class TripPlatform : public Platform {
public:
    TripPlatform() {
        keys_ = {"5", "0", "\r"};
        for (int trip = 0; trip < trips; ++trip) {
            keys_.push_back("d");
            keys_.push_back("p");
        }
        keys_.push_back("\x1b");
        // Room for every note up front, so that the notes do not count as growth.
        stackAddresses.reserve(4 * keys_.size());
        heapBytesInUse.reserve(4 * keys_.size());
    }
    void present(const Screen&, const ChangedAreas&) override {}
    void collectKeys(KeyQueue& keys, bool) override {
        int marker = 0;
        stackAddresses.push_back(reinterpret_cast<std::uintptr_t>(&marker));
        heapBytesInUse.push_back(testing::heapBytesInUse());
        if (keys.empty() && next_ < keys_.size()) keys.push_back(keys_[next_++]);
    }
    void waitFrame(double, KeyQueue&) override {}
    void beep() override {}
    float timeOfDay() override { return 0; }

    static constexpr int trips = 1000;
    std::vector<std::uintptr_t> stackAddresses;
    std::vector<std::size_t> heapBytesInUse;

private:
    std::vector<std::string> keys_;
    std::size_t next_ = 0;
};

TEST(Trips, StayFlatInCallDepthAndMemoryOverAThousandTripsToTheDiagram) {
    TripPlatform platform;
    Console console(platform);
    Program program{console, languageTable(Language::English)};
    EXPECT_EQ(runProgram(program), 0);
    EXPECT_EQ(program.state, State::Ended);
    EXPECT_EQ(program.sim.ballsDropped, 0);  // a key was always waiting

    const auto& addresses = platform.stackAddresses;
    ASSERT_GT(addresses.size(), 2u * TripPlatform::trips);
    const std::size_t tenth = addresses.size() / 10;
    const auto deepestEarly = *std::min_element(addresses.begin() + tenth, addresses.begin() + 2 * tenth);
    const auto deepestLate = *std::min_element(addresses.end() - tenth, addresses.end());
    EXPECT_EQ(deepestLate, deepestEarly);

    const auto& heap = platform.heapBytesInUse;
    const auto mostEarly = *std::max_element(heap.begin() + tenth, heap.begin() + 2 * tenth);
    const auto mostLate = *std::max_element(heap.end() - tenth, heap.end());
    EXPECT_LE(mostLate, mostEarly + 1024) << "heap grew from " << mostEarly << " to " << mostLate << " bytes";
}

}  // namespace
}  // namespace morvik
