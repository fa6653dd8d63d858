// Every wrapper of a platform (the recording, the replay, keeping a moment)
// hands each call it does not own on to the platform inside it, so that a
// call reaches the window or the page whatever wraps it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/keep_on_request.h"
#include "lesson/key_script.h"
#include "lesson/recording_platform.h"
#include "lesson/replay_platform.h"
#include "platform/forwarding_platform.h"

namespace morvik {
namespace {

// Counts every call that reaches it.
class CountingPlatform final : public Platform {
public:
    std::map<std::string, int> calls;

    void present(const Screen&, const ChangedAreas&) override { ++calls["present"]; }
    bool showsScreen() const override { return note("showsScreen"), true; }
    void collectKeys(KeyQueue&, bool) override { ++calls["collectKeys"]; }
    void waitFrame(double, KeyQueue&) override { ++calls["waitFrame"]; }
    void beep() override { ++calls["beep"]; }
    float timeOfDay() override { return ++calls["timeOfDay"], 1.0f; }
    void paceChanged(int) override { ++calls["paceChanged"]; }
    void dropTargetChanged(std::optional<float>) override { ++calls["dropTargetChanged"]; }
    void keyTaken(const std::string&) override { ++calls["keyTaken"]; }
    void keysDiscarded() override { ++calls["keysDiscarded"]; }
    void ballsDropped(float) override { ++calls["ballsDropped"]; }
    void entryOpen(bool) override { ++calls["entryOpen"]; }
    void say(const std::string&) override { ++calls["say"]; }
    bool keepRequestWaiting() const override { return note("keepRequestWaiting"), false; }
    std::optional<KeepRequest> takeKeepRequest() override { return ++calls["takeKeepRequest"], std::nullopt; }
    void deliverKept(const KeptFiles&, const KeepRequest&) override { ++calls["deliverKept"]; }
    bool countsDue() const override { return note("countsDue"), false; }
    void showCounts(const SnapshotCounts&) override { ++calls["showCounts"]; }
    bool statisticsDue() const override { return note("statisticsDue"), false; }
    void showStatistics(const TextTable&) override { ++calls["showStatistics"]; }

private:
    void note(const char* call) const { ++const_cast<CountingPlatform*>(this)->calls[call]; }
};

// Makes each call of the interface once on `wrapper`.
void callEverything(Platform& wrapper) {
    KeyQueue keys;
    wrapper.present(Screen{}, ChangedAreas{});
    (void)wrapper.showsScreen();
    wrapper.collectKeys(keys, false);
    wrapper.waitFrame(1, keys);
    wrapper.beep();
    (void)wrapper.timeOfDay();
    wrapper.paceChanged(2);
    wrapper.dropTargetChanged(100.0f);
    wrapper.keyTaken("x");
    wrapper.keysDiscarded();
    wrapper.ballsDropped(1);
    wrapper.entryOpen(true);
    wrapper.say("a sentence");
    (void)wrapper.keepRequestWaiting();
    (void)wrapper.takeKeepRequest();
    wrapper.deliverKept(KeptFiles{}, KeepRequest{});
    (void)wrapper.countsDue();
    wrapper.showCounts(SnapshotCounts{});
    (void)wrapper.statisticsDue();
    wrapper.showStatistics(TextTable{});
}

const char* const everyCall[] = {
    "present",   "showsScreen", "collectKeys",   "waitFrame",          "beep",
    "timeOfDay", "paceChanged", "dropTargetChanged", "keyTaken",       "keysDiscarded",
    "ballsDropped", "entryOpen", "say",      "keepRequestWaiting", "takeKeepRequest", "deliverKept",
    "countsDue", "showCounts",  "statisticsDue", "showStatistics",
};

void expectPassedOn(const CountingPlatform& inner, std::initializer_list<std::string> owned) {
    for (const char* call : everyCall) {
        if (std::find(owned.begin(), owned.end(), call) != owned.end()) continue;
        const auto found = inner.calls.find(call);
        EXPECT_TRUE(found != inner.calls.end() && found->second >= 1) << call << " did not reach the platform";
    }
}

TEST(Wrappers, PassOnEveryCallTheyDoNotOwn) {
    {
        CountingPlatform inner;
        ForwardingPlatform wrapper(inner);
        callEverything(wrapper);
        expectPassedOn(inner, {});
    }
    {
        CountingPlatform inner;
        RecordingPlatform recording(inner, [](std::string_view) { return std::string(); }, nullptr);
        callEverything(recording);
        expectPassedOn(inner, {});
    }
    {
        CountingPlatform inner;
        // A replay whose script is over hands every key and call through.
        ReplayPlatform replay(inner, parseKeyScript(""), [](ReplayEnd) {});
        callEverything(replay);
        expectPassedOn(inner, {});
    }
    {
        // Keeping a moment ends the requests and the due figures here: nothing above asks for them.
        CountingPlatform inner;
        KeepOnRequest keeper(inner);
        callEverything(keeper);
        expectPassedOn(inner, {"keepRequestWaiting", "takeKeepRequest", "countsDue", "statisticsDue"});
    }
}

}  // namespace
}  // namespace morvik
