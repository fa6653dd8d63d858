#pragma once
// A platform for tests: keys are fed by the test, and every call is logged so
// that tests can check what the console asked for and in which order.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "pc/screen.h"

namespace morvik::testing {

class FakePlatform : public Platform {
public:
    KeyQueue keysReady;       // handed over by the next collectKeys
    KeyQueue keysAfterWait;   // handed over only by a blocking collectKeys
    KeyQueue keysDuringFrame; // handed over by waitFrame
    std::vector<std::string> calls;  // "present", "collect", "collect-wait", "waitFrame", "beep"
    Screen lastPresented;
    std::vector<double> framePeriodsMs;
    float clockSeconds = 0;

    void present(const Screen& screen, const ChangedAreas&) override {
        calls.push_back("present");
        lastPresented = screen;
    }
    void collectKeys(KeyQueue& keys, bool wait) override {
        calls.push_back(wait ? "collect-wait" : "collect");
        moveAll(keysReady, keys);
        if (wait) moveAll(keysAfterWait, keys);
    }
    void waitFrame(double periodMs, KeyQueue& keys) override {
        calls.push_back("waitFrame");
        framePeriodsMs.push_back(periodMs);
        moveAll(keysDuringFrame, keys);
    }
    void beep() override { calls.push_back("beep"); }
    float timeOfDay() override { return clockSeconds; }

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

private:
    static void moveAll(KeyQueue& from, KeyQueue& to) {
        while (!from.empty()) {
            to.push_back(from.front());
            from.pop_front();
        }
    }
};

}  // namespace morvik::testing
