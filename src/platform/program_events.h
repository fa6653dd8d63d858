#pragma once
// What the program does that others beside the screen follow: a recording
// of the run, a replay, the window's title, the page's line under the
// picture, keeping a moment. The console reports each to the
// observers that the front end wires; none of it goes through the device.

#include <optional>
#include <string>
#include <vector>

namespace morvik {

class ProgramEvents {
public:
    virtual ~ProgramEvents() = default;

    // The program seeded its random numbers from this time of day.
    virtual void seeded(float /*timeOfDay*/) {}
    // The screen as it stands was handed to the device.
    virtual void screenPresented() {}
    // The program begins to wait for a key, and none is waiting.
    virtual void keyWaitBegins() {}
    // The device has handed over the keys that arrived, at a key poll or
    // wait, or at the end of a frame: a turn of its events.
    virtual void keysCollected() {}
    virtual void frameEnded() {}

    // The program has taken this key from the queue, or has thrown away the
    // keys waiting there.
    virtual void keyTaken(const std::string& /*keyText*/) {}
    virtual void keysDiscarded() {}
    // The program has counted another ball.
    virtual void ballsDropped(float /*count*/) {}
    // The pace of the balls: a factor of 1, 2, 4, ... or fastestPace.
    virtual void paceChanged(int /*factor*/) {}
    // The ball total at which the balls will stop, or none.
    virtual void dropTargetChanged(std::optional<float> /*ballTotal*/) {}
    // Whether the program reads an entry (the prompt), where Tab and the
    // editing keys are its own.
    virtual void entryOpen(bool /*open*/) {}
    // A sentence for a screen reader is about to be said.
    virtual void sentenceComing(const std::string& /*text*/) {}
};

// Every event to each observer, in the order they were added.
class ObserverList final : public ProgramEvents {
public:
    ObserverList() = default;
    ObserverList(std::initializer_list<ProgramEvents*> observers) : observers_(observers) {}
    void add(ProgramEvents& observer) { observers_.push_back(&observer); }

    void seeded(float timeOfDay) override { each(&ProgramEvents::seeded, timeOfDay); }
    void screenPresented() override { each(&ProgramEvents::screenPresented); }
    void keyWaitBegins() override { each(&ProgramEvents::keyWaitBegins); }
    void keysCollected() override { each(&ProgramEvents::keysCollected); }
    void frameEnded() override { each(&ProgramEvents::frameEnded); }
    void keyTaken(const std::string& keyText) override { each(&ProgramEvents::keyTaken, keyText); }
    void keysDiscarded() override { each(&ProgramEvents::keysDiscarded); }
    void ballsDropped(float count) override { each(&ProgramEvents::ballsDropped, count); }
    void paceChanged(int factor) override { each(&ProgramEvents::paceChanged, factor); }
    void dropTargetChanged(std::optional<float> ballTotal) override {
        each(&ProgramEvents::dropTargetChanged, ballTotal);
    }
    void entryOpen(bool open) override { each(&ProgramEvents::entryOpen, open); }
    void sentenceComing(const std::string& text) override { each(&ProgramEvents::sentenceComing, text); }

private:
    template <typename... Parameters, typename... Arguments>
    void each(void (ProgramEvents::*event)(Parameters...), const Arguments&... arguments) {
        for (ProgramEvents* observer : observers_) (observer->*event)(arguments...);
    }

    std::vector<ProgramEvents*> observers_;
};

// For a run that nobody follows.
inline ProgramEvents& noObservers() {
    static ProgramEvents none;
    return none;
}

}  // namespace morvik
