// Every call of the device reaches the device through a wrapper (the
// replay), and every event of the program reaches every observer that the
// front end wires, from the console through the observer list.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/program_loop.h"
#include "lesson/key_script.h"
#include "lesson/key_script_player.h"
#include "lesson/replay_platform.h"
#include "platform/forwarding_platform.h"
#include "platform/headless/headless_platform.h"
#include "platform/program_events.h"
#include "console/console.h"
#include "state/language_table.h"

namespace morvik {
namespace {

using Calls = std::map<std::string, int>;

// Counts every call of the device that reaches it.
class CountingPlatform final : public Platform {
public:
    Calls calls;

    void present(const Screen&, const ChangedAreas&) override { ++calls["present"]; }
    bool showsScreen() const override { return ++const_cast<Calls&>(calls)["showsScreen"], true; }
    void collectKeys(KeyQueue&, bool) override { ++calls["collectKeys"]; }
    void waitFrame(double, KeyQueue&) override { ++calls["waitFrame"]; }
    void beep() override { ++calls["beep"]; }
    float timeOfDay() override { return ++calls["timeOfDay"], 1.0f; }
    void say(const std::string&) override { ++calls["say"]; }
};

const char* const everyDeviceCall[] = {"present", "showsScreen", "collectKeys", "waitFrame",
                                       "beep",    "timeOfDay",   "say"};

void callEveryDeviceCall(Platform& wrapper) {
    KeyQueue keys;
    wrapper.present(Screen{}, ChangedAreas{});
    (void)wrapper.showsScreen();
    wrapper.collectKeys(keys, false);
    wrapper.waitFrame(1, keys);
    wrapper.beep();
    (void)wrapper.timeOfDay();
    wrapper.say("a sentence");
}

void expectEachCalled(const Calls& calls, std::span<const char* const> names, const std::string& where) {
    for (const char* name : names) {
        const auto found = calls.find(name);
        EXPECT_TRUE(found != calls.end() && found->second >= 1) << name << " did not reach " << where;
    }
}

TEST(Wrappers, PassOnEveryCallOfTheDevice) {
    {
        CountingPlatform inner;
        ForwardingPlatform wrapper(inner);
        callEveryDeviceCall(wrapper);
        expectEachCalled(inner.calls, everyDeviceCall, "the device");
    }
    {
        CountingPlatform inner;
        // A replay whose script is over hands every key and call through.
        ReplayPlatform replay(inner, parseKeyScript(""), [](ReplayEnd) {});
        callEveryDeviceCall(replay);
        expectEachCalled(inner.calls, everyDeviceCall, "the device");
    }
}

// Counts every event that reaches it; ends a run that goes on too long, as
// one does whose script waits for balls that are never reported.
class CountingObserver final : public ProgramEvents {
public:
    Calls events;
    int framesLeft = 100'000;

    void seeded(float) override { ++events["seeded"]; }
    void screenPresented() override { ++events["screenPresented"]; }
    void keyWaitBegins() override { ++events["keyWaitBegins"]; }
    void keysCollected() override { ++events["keysCollected"]; }
    void frameEnded() override {
        ++events["frameEnded"];
        if (--framesLeft == 0) throw SessionOver{};
    }
    void keyTaken(const std::string&) override { ++events["keyTaken"]; }
    void keysDiscarded() override { ++events["keysDiscarded"]; }
    void ballsDropped(float) override { ++events["ballsDropped"]; }
    void paceChanged(int) override { ++events["paceChanged"]; }
    void dropTargetChanged(std::optional<float>) override { ++events["dropTargetChanged"]; }
    void entryOpen(bool) override { ++events["entryOpen"]; }
    void sentenceComing(const std::string&) override { ++events["sentenceComing"]; }
};

const char* const everyEvent[] = {"seeded",        "screenPresented", "keyWaitBegins",     "keysCollected",
                                  "frameEnded",    "keyTaken",        "keysDiscarded",     "ballsDropped",
                                  "paceChanged",   "dropTargetChanged", "entryOpen",       "sentenceComing"};

TEST(Observers, TheListHandsEveryEventToEachObserver) {
    CountingObserver first;
    CountingObserver second;
    ObserverList observers{&first, &second};
    observers.seeded(1);
    observers.screenPresented();
    observers.keyWaitBegins();
    observers.keysCollected();
    observers.frameEnded();
    observers.keyTaken("x");
    observers.keysDiscarded();
    observers.ballsDropped(1);
    observers.paceChanged(2);
    observers.dropTargetChanged(100.0f);
    observers.entryOpen(true);
    observers.sentenceComing("a sentence");
    expectEachCalled(first.events, everyEvent, "the first observer");
    expectEachCalled(second.events, everyEvent, "the second observer");
}

// Whole runs report every kind of event: the entry at the prompt, keys typed
// ahead and thrown away by the break, balls, a pace step, a target.
TEST(Observers, RunsReportEveryEvent) {
    CountingObserver watcher;
    for (const char* keys : {"12{Ctrl+C}y", "x{Enter}{wait 100}50{Enter}{balls 3}+2{balls 5}s"}) {
        HeadlessPlatform platform({.script = playKeyScript(keys), .timeOfDay = 100.0f});
        ObserverList observers{&platform, &watcher};
        Console console(platform, observers);
        Program program{.console = console, .language = languageTable(Language::English)};
        try {
            runProgram(program);
        } catch (const SessionOver&) {
        }
    }
    expectEachCalled(watcher.events, everyEvent, "an observer of the runs");
}

}  // namespace
}  // namespace morvik
