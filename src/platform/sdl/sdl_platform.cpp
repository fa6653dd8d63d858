#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/frame_pacing.h"
#include "platform/sdl/environment.h"
#include "platform/sdl/held_stderr.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/presenter.h"
#include "pc/screen.h"
#include "platform/sdl/tone.h"
#include "keep/snapshot.h"
#include "keep/snapshot_folder.h"
#include "pc/shortest_text.h"
#include "platform/time_of_day.h"

namespace morvik {
namespace {

constexpr int defaultWindowWidthPx = 933;
constexpr int defaultWindowHeightPx = 700;

constexpr const char* noDisplayMessage = "no display found (set DISPLAY or SDL_VIDEODRIVER)";

// Where a Wayland client connects, as the Wayland library finds it.
std::filesystem::path waylandSocket() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const std::filesystem::path socket = userHasSet("WAYLAND_DISPLAY") ? name : "wayland-0";
    if (socket.is_absolute()) return socket;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!userHasSet("XDG_RUNTIME_DIR") || runtimeDir[0] != '/') return {};
    return std::filesystem::path(runtimeDir) / socket;
}

// The video drivers SDL is to try, in its own order: those the user names, or
// else those for which the environment names a display. Never SDL's offscreen
// driver unasked: a window nobody can see is of no use. Wayland is left out
// where its socket is missing, as its library would say so on stderr before
// the program could.
std::string videoDriversToTry() {
    std::vector<std::string> drivers;
    if (userHasSet("SDL_VIDEODRIVER")) {
        std::istringstream list(std::getenv("SDL_VIDEODRIVER"));
        for (std::string driver; std::getline(list, driver, ',');) drivers.push_back(driver);
    } else {
        if (userHasSet("DISPLAY")) drivers.emplace_back("x11");
        if (userHasSet("WAYLAND_DISPLAY")) drivers.emplace_back("wayland");
    }
    std::erase_if(drivers, [](const std::string& driver) {
        if (driver != "wayland") return driver.empty();
        const std::filesystem::path socket = waylandSocket();
        std::error_code noSocket;
        return socket.empty() || !std::filesystem::exists(socket, noSocket);
    });
    std::string joined;
    for (const auto& driver : drivers) joined += (joined.empty() ? "" : ",") + driver;
    return joined;
}

// Video alone: an open joystick subsystem would turn the event wait into polling.
class VideoSubsystem {
public:
    VideoSubsystem() {
        // Decided before SDL tries its drivers, some of which write lines of their own.
        const std::string drivers = videoDriversToTry();
        if (drivers.empty()) throw WindowUnavailable(noDisplayMessage);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
        HeldStderr libraryWords;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::string reason = SDL_GetError();
            const std::string said = libraryWords.takeAsOneLine();
            if (!said.empty()) reason += " (" + said + ")";
            throw WindowUnavailable("cannot open a window: " + reason);
        }
    }
    ~VideoSubsystem() { SDL_Quit(); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

// The presenter draws into the window's surface itself. Without this SDL
// backs that surface with an OpenGL texture, which under Xvfb without a GPU
// costs many times the memory and CPU of a plain shared image. A user's own
// SDL_FRAMEBUFFER_ACCELERATION still wins, as SDL prefers it to the hint.
void drawWithoutRenderer() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowCloser>;

WindowHandle createWindow(const std::string& title) {
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, defaultWindowWidthPx,
        defaultWindowHeightPx, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        throw WindowUnavailable(std::string("cannot open a window: ") + SDL_GetError());
    }
    return WindowHandle(window);
}

// SDL copies the pixels, so the surface lives only for the call.
void setWindowIcon(SDL_Window* window, const WindowIcon& icon) {
    const auto pixelCount = static_cast<std::size_t>(icon.sizePx) * static_cast<std::size_t>(icon.sizePx);
    if (icon.sizePx <= 0 || icon.colours.size() != pixelCount) return;
    std::vector<std::uint32_t> argb(pixelCount);
    std::ranges::transform(icon.colours, argb.begin(), [](std::uint8_t colour) {
        return 0xFF000000u | standardPalette[colour & 15];
    });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), icon.sizePx, icon.sizePx, 32, icon.sizePx * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;  // a window without its icon still works
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// How long the title tells what F12 did.
constexpr auto titleMessageTime = std::chrono::seconds(3);

class SdlPlatform final : public WindowPlatform {
public:
    explicit SdlPlatform(const SdlWindowOptions& options)
        : window_((drawWithoutRenderer(), createWindow(options.title))),
          presenter_(window_.get()),
          title_(options.title),
          fixedTimeOfDay_(options.timeOfDay) {
        setWindowIcon(window_.get(), options.icon);
        SDL_StartTextInput();
    }

    void present(const Screen& screen) override { presenter_.show(screen); }

    void collectKeys(KeyQueue& keys, bool wait) override {
        const bool anyEvent = takeWaitingEvents(keys);
        if (wait) pacer_.stop();
        if (wait && !anyEvent) {
            SDL_Event event;
            // A message in the title wakes the wait when its time is up.
            const bool got = messageEnds_ ? SDL_WaitEventTimeout(&event, msUntil(*messageEnds_)) != 0
                                          : SDL_WaitEvent(&event) != 0;
            if (got) handleEvent(event, keys);
            takeWaitingEvents(keys);
        }
        redrawIfDue();
    }

    void waitFrame(double periodMs, KeyQueue& keys) override {
        const double deadlineMs = pacer_.deadlineMs(steadyClockMs(), periodMs);
        for (;;) {
            takeWaitingEvents(keys);
            redrawIfDue();
            const double leftMs = deadlineMs - steadyClockMs();
            if (leftMs <= 0) return;
            // SDL waits in whole milliseconds; the last part is slept exactly.
            if (leftMs < 1) {
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(leftMs));
                continue;
            }
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(leftMs)) != 0) handleEvent(event, keys);
        }
    }

    void beep() override { tone_.play(); }

    float timeOfDay() override {
        const float seconds = fixedTimeOfDay_ ? *fixedTimeOfDay_ : localTimeOfDay();
        seed_ = "seed " + shortestText(seconds);
        showTitle();
        return seconds;
    }

    void setTitleNote(const std::string& note) override {
        note_ = note;
        showTitle();
    }

    // F12: the picture and the counts into the pictures folder, and the
    // title says for a while where they went.
    std::optional<KeepRequest> takeKeepRequest() override { return std::exchange(keepRequest_, std::nullopt); }

    void deliverKept(const KeptFiles& files, const KeepRequest&) override {
        const SavedSnapshot saved =
            saveSnapshotFiles(picturesFolder([](const char* name) { return std::getenv(name); }),
                              files.baseName, files.png, files.csv);
        message_ = saved.message;
        messageEnds_ = Clock::now() + titleMessageTime;
        showTitle();
    }

private:
    using Clock = std::chrono::steady_clock;

    static int msUntil(Clock::time_point when) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
        return static_cast<int>(std::max<decltype(left)>(left, 0));
    }

    // Title, seed, then the message of F12 while it lasts, else the note.
    void showTitle() {
        if (messageEnds_ && Clock::now() >= *messageEnds_) {
            messageEnds_.reset();
            message_.clear();
        }
        std::string title = title_;
        for (const std::string* part : {&seed_, messageEnds_ ? &message_ : &note_})
            if (!part->empty()) title += " - " + *part;
        if (title != shownTitle_) {
            SDL_SetWindowTitle(window_.get(), title.c_str());
            shownTitle_ = title;
        }
    }

    void expireMessage() {
        if (messageEnds_ && Clock::now() >= *messageEnds_) showTitle();
    }

    bool takeWaitingEvents(KeyQueue& keys) {
        bool anyEvent = false;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handleEvent(event, keys);
            anyEvent = true;
        }
        return anyEvent;
    }

    void handleEvent(const SDL_Event& event, KeyQueue& keys) {
        switch (event.type) {
            case SDL_QUIT:  // the window's close button, SIGINT or SIGTERM
                throw SessionOver{};
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    presenter_.wholeDrawingDue();
                }
                return;
            case SDL_RENDER_TARGETS_RESET:  // where SDL keeps the surface in a texture
            case SDL_RENDER_DEVICE_RESET:
                presenter_.wholeDrawingDue();
                return;
            default: {
                MappedInput input = mapKeyEvent(event, keyState_);
                for (auto& keyText : input.keyTexts) keys.push_back(std::move(keyText));
                if (input.toggleFullScreen) toggleFullScreen();
                if (input.keepPicture) keepRequest_ = KeepRequest{.shown = presenter_.shown()};
            }
        }
    }

    // Redraws once after a burst of expose and resize events.
    void redrawIfDue() {
        presenter_.redrawIfDue();
        expireMessage();
    }

    void toggleFullScreen() {
        const bool fullScreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_.get(), fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        presenter_.wholeDrawingDue();
    }

    VideoSubsystem video_;
    WindowHandle window_;
    Presenter presenter_;
    Tone tone_;
    KeyMappingState keyState_;
    FramePacer pacer_;

    std::string title_;
    std::string seed_;
    std::string note_;
    std::string message_;
    std::optional<Clock::time_point> messageEnds_;
    std::string shownTitle_;
    std::optional<float> fixedTimeOfDay_;
    std::optional<KeepRequest> keepRequest_;
};

}  // namespace

std::unique_ptr<WindowPlatform> openSdlPlatform(const SdlWindowOptions& options) {
    return std::make_unique<SdlPlatform>(options);
}

}  // namespace morvik
