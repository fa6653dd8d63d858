// The whole program in a real window of SDL's dummy video driver, with its
// keys sent as SDL events: every frame of every ball is shown for one period,
// whatever stop came before it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/program_loop.h"
#include "platform/frame_pacing.h"
#include "platform/sdl/sdl_platform.h"
#include "console/console.h"
#include "state/language_table.h"
#include "support/test_system.h"

namespace morvik {
namespace {

// No frame is cut short by more than the pacing rule lets a frame come late,
// and the clock's half millisecond. A frame may run long by a wake-up that a
// busy machine delays; that bound is looser.
constexpr double shortestFrameToleranceMs = frameOnTimeToleranceMs + 0.5;
constexpr double longestFrameToleranceMs = 10.0;

SDL_Event textEvent(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    return event;
}

// What the user does at one key wait of the program: the keys that end it,
// sent `afterMs` into the wait, and the key typed while the next ball falls.
struct AtKeyWait {
    double afterMs;
    std::vector<SDL_Event> keys;
    SDL_Event typedAhead;
    std::optional<SDL_Event> typedAheadToo{};  // right after it
};

// The window platform with a user at its keyboard and a watch on the pictures.
class WatchedWindow : public Platform {
public:
    WatchedWindow(Platform& window, std::deque<AtKeyWait> script)
        : window_(window), script_(std::move(script)) {}
    ~WatchedWindow() override {
        for (auto& sender : senders_) sender.join();
    }

    void present(const Screen& screen, const ChangedAreas& changed) override {
        window_.present(screen, changed);
        pictures_.push_back({.shownAtMs = steadyClockMs()});
    }

    void collectKeys(KeyQueue& keys, bool wait) override {
        if (wait && !script_.empty()) {
            AtKeyWait step = std::move(script_.front());
            script_.pop_front();
            typedAhead_ = step.typedAhead;
            typedAheadToo_ = step.typedAheadToo;
            framesSinceWait_ = 0;
            senders_.emplace_back([step] {
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(step.afterMs));
                for (SDL_Event event : step.keys) SDL_PushEvent(&event);
            });
        }
        window_.collectKeys(keys, wait);
    }

    void waitFrame(double periodMs, KeyQueue& keys) override {
        // Each frame is a new picture: the ball has moved.
        ASSERT_FALSE(pictures_.empty() || pictures_.back().releasedAtMs) << "a frame without a new picture";
        if (++framesSinceWait_ == 3 && typedAhead_) {
            SDL_PushEvent(&*typedAhead_);
            typedAhead_.reset();
            if (typedAheadToo_) SDL_PushEvent(&*typedAheadToo_);
            typedAheadToo_.reset();
        }
        window_.waitFrame(periodMs, keys);
        pictures_.back().releasedAtMs = steadyClockMs();
    }

    void beep() override { window_.beep(); }
    float timeOfDay() override { return 43200; }

    // How long each frame stayed on screen: up to the next frame, or, when
    // the program goes on to something else, up to the end of its wait.
    std::vector<double> frameLengthsMs() const {
        std::vector<double> lengths;
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            const Picture& frame = pictures_[i];
            if (!frame.releasedAtMs) continue;
            const bool frameFollows = i + 1 < pictures_.size() && pictures_[i + 1].releasedAtMs;
            const double endMs = frameFollows ? pictures_[i + 1].shownAtMs : *frame.releasedAtMs;
            lengths.push_back(endMs - frame.shownAtMs);
        }
        return lengths;
    }
    bool scriptDone() const { return script_.empty(); }

private:
    Platform& window_;
    std::deque<AtKeyWait> script_;
    std::optional<SDL_Event> typedAhead_;
    std::optional<SDL_Event> typedAheadToo_;
    int framesSinceWait_ = 0;
    std::vector<std::thread> senders_;
    struct Picture {
        double shownAtMs;
        std::optional<double> releasedAtMs{};  // a frame's, when its wait ended
    };
    std::vector<Picture> pictures_;
};

TEST(WindowFrames, EveryFrameLastsOnePeriodAfterPausesAndADiagramTrip) {
    testing::setEnvironment("SDL_VIDEODRIVER", "dummy");
    testing::setEnvironment("SDL_AUDIODRIVER", "dummy");
    const auto window = openSdlPlatform({.title = "frames"});
    const SDL_Event enterDown = keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    const SDL_Event enterUp = keyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    const SDL_Event pauseKey = textEvent("s");
    const SDL_Event goOnKey = textEvent("x");
    // One ball between key waits: the typed-ahead key is taken once it has landed.
    WatchedWindow platform(*window, {
        {0, {textEvent("5"), textEvent("0"), enterDown, enterUp}, pauseKey},  // at the question
        {0, {goOnKey}, pauseKey},                                      // pauses
        {50, {goOnKey}, pauseKey},
        {150, {goOnKey}, pauseKey},
        {500, {goOnKey}, textEvent("d")},
        {150, {textEvent("P")}, keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},                             // on the diagram
    });
    Console console(platform);
    const LanguageTable& english = languageTable(Language::English);
    Program program{.console = console, .language = english};
    EXPECT_EQ(runProgram(program), 0);

    EXPECT_TRUE(platform.scriptDone());
    EXPECT_EQ(program.sim.ballsDropped, 6);
    const std::vector<double> lengthsMs = platform.frameLengthsMs();
    ASSERT_EQ(lengthsMs.size(), 6u * 12u);
    for (std::size_t i = 0; i < lengthsMs.size(); ++i) {
        const std::string frame = "frame " + std::to_string(i % 12 + 1) + " of ball " + std::to_string(i / 12 + 1);
        EXPECT_GE(lengthsMs[i], frameMs(english) - shortestFrameToleranceMs) << frame;
        EXPECT_LE(lengthsMs[i], frameMs(english) + longestFrameToleranceMs) << frame;
    }
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// At x4 a frame lasts a quarter period; a "-" in a pause makes it half a
// period, a "+" a quarter again.
TEST(WindowFrames, FramesLastThePeriodDividedByThePace) {
    testing::setEnvironment("SDL_VIDEODRIVER", "dummy");
    testing::setEnvironment("SDL_AUDIODRIVER", "dummy");
    const auto window = openSdlPlatform({.title = "paced frames"});
    const SDL_Event pauseKey = textEvent("s");
    WatchedWindow platform(*window, {
        {0,
         {textEvent("5"), textEvent("0"), keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN),
          keyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN)},
         pauseKey},
        {50, {textEvent("-")}, pauseKey},
        {50, {textEvent("+")}, pauseKey},
        {0, {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)}, pauseKey},
    });
    Console console(platform);
    const LanguageTable& english = languageTable(Language::English);
    Program program{.console = console, .language = english, .pace = 4};
    EXPECT_EQ(runProgram(program), 0);

    EXPECT_TRUE(platform.scriptDone());
    EXPECT_EQ(program.sim.ballsDropped, 3);
    EXPECT_EQ(program.pace, 4);
    const std::vector<double> lengthsMs = platform.frameLengthsMs();
    ASSERT_EQ(lengthsMs.size(), 3u * 12u);
    const int paceOfBall[] = {4, 2, 4};
    for (std::size_t i = 0; i < lengthsMs.size(); ++i) {
        const std::string frame = "frame " + std::to_string(i % 12 + 1) + " of ball " + std::to_string(i / 12 + 1);
        const double periodMs = frameMs(english) / paceOfBall[i / 12];
        EXPECT_GE(lengthsMs[i], periodMs - shortestFrameToleranceMs) << frame;
        EXPECT_LE(lengthsMs[i], periodMs + longestFrameToleranceMs) << frame;
    }
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// A "+" typed while the ball falls takes effect when the frame under way
// ends: at x 2 the first three frames last half a period, the nine after
// them a quarter; the "s" typed after it still waits for the ball to land.
TEST(WindowFrames, APaceKeyWhileTheBallFallsChangesTheNextFrames) {
    testing::setEnvironment("SDL_VIDEODRIVER", "dummy");
    testing::setEnvironment("SDL_AUDIODRIVER", "dummy");
    const auto window = openSdlPlatform({.title = "a pace key in flight"});
    WatchedWindow platform(*window, {
        {0,
         {textEvent("5"), textEvent("0"), keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN),
          keyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN)},
         textEvent("+"), textEvent("s")},
        {0, {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)}, textEvent("s")},
    });
    Console console(platform);
    const LanguageTable& english = languageTable(Language::English);
    Program program{.console = console, .language = english, .pace = 2};
    EXPECT_EQ(runProgram(program), 0);

    EXPECT_TRUE(platform.scriptDone());
    EXPECT_EQ(program.sim.ballsDropped, 1);
    EXPECT_EQ(program.pace, 4);
    const std::vector<double> lengthsMs = platform.frameLengthsMs();
    ASSERT_EQ(lengthsMs.size(), 12u);
    for (std::size_t i = 0; i < lengthsMs.size(); ++i) {
        const double periodMs = frameMs(english) / (i < 3 ? 2 : 4);
        EXPECT_GE(lengthsMs[i], periodMs - shortestFrameToleranceMs) << "frame " << i + 1;
        EXPECT_LE(lengthsMs[i], periodMs + longestFrameToleranceMs) << "frame " << i + 1;
    }
}

}  // namespace
}  // namespace morvik
