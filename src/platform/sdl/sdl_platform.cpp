#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <climits>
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

#include "pc/cp437.h"
#include "platform/frame_schedule.h"
#include "picture/picture_geometry.h"
#include "platform/sdl/desktop_speech.h"
#include "platform/sdl/environment.h"
#include "platform/sdl/held_stderr.h"
#include "platform/sdl/ending_signal.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/presenter.h"
#include "platform/host_system.h"
#include "pc/screen.h"
#include "platform/sdl/tone.h"
#include "keep/kept_files.h"
#include "keep/keep_folder.h"
#include "pc/shortest_text.h"
#include "platform/time_of_day.h"
#include "picture/statistics_panel.h"

namespace morvik {
namespace {

// Where the display cannot tell its usable area.
constexpr WindowSize fallbackWindowSize{933, 700};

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
// else those for which the environment names a display (Windows' own display
// on Windows). Never SDL's offscreen driver unasked: a window nobody can see
// is of no use. Wayland is left out where its socket is missing, as its
// library would say so on stderr before the program could.
std::string videoDriversToTry() {
    std::vector<std::string> drivers;
    if (userHasSet("SDL_VIDEODRIVER")) {
        std::istringstream list(std::getenv("SDL_VIDEODRIVER"));
        for (std::string driver; std::getline(list, driver, ',');) drivers.push_back(driver);
    } else {
#ifdef _WIN32
        drivers.emplace_back("windows");
#else
        if (userHasSet("DISPLAY")) drivers.emplace_back("x11");
        if (userHasSet("WAYLAND_DISPLAY")) drivers.emplace_back("wayland");
#endif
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

// As large as the first display allows, beside its panels and docks.
WindowSize windowSizeToOpen() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return fallbackWindowSize;
    const WindowSize size = openingWindowSize(usable.w, usable.h);
    return size.heightPx > 0 ? size : fallbackWindowSize;
}

WindowHandle createWindow(const std::string& title) {
    const WindowSize size = windowSizeToOpen();
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.widthPx,
        size.heightPx, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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

// Longer than the X server takes to handle a request that was sent already.
constexpr Uint32 lastWakeUpMs = 25;

SDL_Rect sdlRect(const PixelRect& r) { return SDL_Rect{r.xPx, r.yPx, r.widthPx, r.heightPx}; }

// How long the title and the note over the picture tell what F12 did.
constexpr auto titleMessageTime = std::chrono::seconds(3);


class SdlPlatform final : public WindowPlatform {
public:
    explicit SdlPlatform(const SdlWindowOptions& options)
        : window_((drawWithoutRenderer(), createWindow(options.title))),
          presenter_(window_.get(), options.bright ? projectorPalette : standardPalette),
          title_(options.title),
          fixedTimeOfDay_(options.timeOfDay),
          seedWord_(options.seedWord),
          keepWords_(options.keepWords),
          paceWords_(options.paceWords),
          targetWord_(options.targetWord),
          noteFont_(options.noteFont) {
        setWindowIcon(window_.get(), options.icon);
        SDL_StartTextInput();
        catchEndingSignals();
        if (options.speak || screenReaderRunning())
            speech_ = openDesktopSpeech(options.title, options.speechLanguage);
    }

    // SDL wakes its own event wait by sending the window an event through a
    // second connection to the X server; the last key or close comes with
    // one. Destroyed at once, the window can be gone when the server takes
    // that event, and Xlib ends the process on the error. A moment first lets
    // the server take it (closing the tone's device used to give that moment).
    ~SdlPlatform() override { SDL_Delay(lastWakeUpMs); }

    void present(const Screen& screen, const ChangedAreas& changed) override {
        if (frames_.present(screen, changed)) showWaiting();
    }

    void paceChanged(int factor) override {
        paceText_ = paceNote(paceWords_, factor);
        showTitle();
    }

    // At the short frames the events are read in the frames, once a display refresh.
    void collectKeys(KeyQueue& keys, bool wait) override {
        if (!wait && frames_.shortFrames()) return;
        const bool anyEvent = takeWaitingEvents(keys);
        if (wait) {
            frames_.stop();
            showWaiting();
        }
        if (wait && !anyEvent) {
            SDL_Event event;
            // A message in the title, or a tone played out, wakes the wait.
            const std::optional<int> wakeMs = msUntilWake();
            const bool got = wakeMs ? SDL_WaitEventTimeout(&event, *wakeMs) != 0 : SDL_WaitEvent(&event) != 0;
            if (got) handleEvent(event, keys);
            takeWaitingEvents(keys);
        }
        redrawIfDue();
    }

    void waitFrame(double periodMs, KeyQueue& keys) override {
        const FrameTurn turn = frames_.frame(periodMs);
        if (turn.due) {
            showWaiting();
            takeWaitingEvents(keys);
            redrawIfDue();
        }
        if (!turn.deadlineMs) return;
        for (;;) {
            const double leftMs = *turn.deadlineMs - steadyClockMs();
            if (leftMs <= 0) return;
            // SDL waits in whole milliseconds; the last part is slept exactly.
            if (leftMs < 1) {
                if (frames_.shortFrames()) return;  // the next frames catch up with the deadline
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(leftMs));
                continue;
            }
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(leftMs)) != 0) handleEvent(event, keys);
            if (!frames_.shortFrames()) {
                takeWaitingEvents(keys);
                redrawIfDue();
            }
        }
    }

    void beep() override { tone_.play(); }

    void dropTargetChanged(std::optional<float> ballTotal) override {
        targetText_ = ballTotal ? targetWord_ + " " + shortestText(*ballTotal) : "";
        showTitle();
    }

    // A few times a second, which costs the balls nothing.
    bool statisticsDue() const override { return frames_.nowMs() >= statisticsShownMs_ + statisticsPeriodMs; }

    void showStatistics(const TextTable& statistics) override {
        statisticsShownMs_ = steadyClockMs();
        std::vector<std::vector<std::string>> cells;
        for (const auto& row : statistics) {
            cells.emplace_back();
            for (const std::string& cell : row) cells.back().push_back(toCp437(cell));
        }
        std::vector<std::string> lines = panelLines(cells);
        if (lines == panelLines_) return;
        panelLines_ = std::move(lines);
        drawPanel();
    }

    void say(const std::string& text) override {
        if (speech_) speech_->say(text);
    }

    float timeOfDay() override {
        const float seconds = fixedTimeOfDay_ ? *fixedTimeOfDay_ : localTimeOfDay();
        seed_ = seedWord_ + " " + shortestText(seconds);
        showTitle();
        return seconds;
    }

    void setTitleNote(const std::string& note) override {
        note_ = note;
        showTitle();
    }

    // F12: the picture and the counts into the pictures folder, and the
    // title and a note over the picture say for a while where they went.
    bool keepRequestWaiting() const override { return keepRequest_.has_value(); }
    std::optional<KeepRequest> takeKeepRequest() override { return std::exchange(keepRequest_, std::nullopt); }

    void deliverKept(const KeptFiles& files, const KeepRequest&) override {
        const KeptMoment saved =
            writeKeptFiles(picturesFolder([](const char* name) { return std::getenv(name); }),
                              files.baseName, files.png, files.csv, keepWords_);
        message_ = saved.message;
        messageEnds_ = Clock::now() + titleMessageTime;
        showTitle();
        drawMessageNote();
    }

private:
    using Clock = std::chrono::steady_clock;

    static int msUntil(Clock::time_point when) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
        return static_cast<int>(std::max<decltype(left)>(left, 0));
    }

    std::optional<int> msUntilWake() const {
        std::optional<int> wakeMs = tone_.msUntilPlayedOut();
        if (messageEnds_) wakeMs = std::min(wakeMs.value_or(INT_MAX), msUntil(*messageEnds_));
        return wakeMs;
    }

    // What the frame schedule holds, shown; the panel and the note over it
    // again where the whole picture was drawn.
    void showWaiting() {
        if (frames_.waitingAreas().empty()) return;
        const bool whole = presenter_.wholeDrawingIsDue();
        presenter_.show(frames_.latest(), frames_.waitingAreas().areas());
        frames_.shown();
        if (whole) {
            panelBox_ = {};
            drawPanel();
        }
        drawMessageNote();
    }

    // Title, seed, pace, target, then the message of F12 while it lasts, else the note.
    void showTitle() {
        if (messageEnds_ && Clock::now() >= *messageEnds_) {
            messageEnds_.reset();
            message_.clear();
            presenter_.wholeDrawingDue();  // takes the note off the picture
        }
        std::string title = title_;
        for (const std::string* part : {&seed_, &paceText_, &targetText_, messageEnds_ ? &message_ : &note_})
            if (!part->empty()) title += " - " + *part;
        if (title != shownTitle_) {
            SDL_SetWindowTitle(window_.get(), title.c_str());
            shownTitle_ = title;
        }
    }

    void expireMessage() {
        if (messageEnds_ && Clock::now() >= *messageEnds_) showTitle();
    }

    // The message of F12 over the picture, drawn by the window over what the
    // presenter drew, while it lasts.
    void drawMessageNote() {
        if (!messageEnds_ || noteFont_ == nullptr) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (surface == nullptr) return;
        const NoteLayout layout = layoutNote(toCp437Shown(message_), surface->w, surface->h,
                                             presenter_.geometry().picture);
        if (layout.box.widthPx == 0) return;
        const SDL_Rect box = sdlRect(layout.box);
        SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, 0, 0, 0));
        const Uint32 white = SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF);
        for (const PixelRect& glyphRun : noteGlyphRects(layout, *noteFont_)) {
            const SDL_Rect run = sdlRect(glyphRun);
            SDL_FillRect(surface, &run, white);
        }
        SDL_UpdateWindowSurfaceRects(window_.get(), &box, 1);
    }

    // Wanted, the panel stands right of the picture at the window's left edge.
    PanelLayout panelLayout(SDL_Surface* surface) const {
        if (!panelWanted_) return {};
        return layoutPanel(panelLines_, surface->w, surface->h,
                           pictureGeometry(surface->w, surface->h, PictureAlignment::Left).picture);
    }

    // The statistics in the bar beside the picture, drawn over what the
    // presenter left there (black), while they are wanted and have room.
    void drawPanel() {
        if (noteFont_ == nullptr) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (surface == nullptr) return;
        const PanelLayout layout = panelLayout(surface);
        std::vector<SDL_Rect> updated;
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        for (const PixelRect& area : {panelBox_, layout.box}) {
            if (area.widthPx == 0) continue;
            const SDL_Rect rect = sdlRect(area);
            SDL_FillRect(surface, &rect, black);
            updated.push_back(rect);
        }
        const Uint32 white = SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF);
        for (const PixelRect& glyphRun : panelGlyphRects(layout, *noteFont_)) {
            const SDL_Rect run = sdlRect(glyphRun);
            SDL_FillRect(surface, &run, white);
        }
        panelBox_ = layout.box;
        if (!updated.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), updated.data(), int(updated.size()));
    }

    // F9: the statistics shown or hidden. Shown, they take the room right of
    // the picture, which moves to the window's left edge; a window with no
    // room beside its picture grows wider for them.
    void toggleStatistics() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        const bool shown = surface != nullptr && panelLayout(surface).box.widthPx > 0;
        panelWanted_ = !shown;
        presenter_.alignPicture(panelWanted_ ? PictureAlignment::Left : PictureAlignment::Centred);
        presenter_.wholeDrawingDue();
        panelBox_ = {};
        if (panelWanted_ && surface != nullptr && panelLayout(surface).box.widthPx == 0) widenForPanel();
    }

    // To 16:9, the shape of a projector, or as far as the panel needs; where
    // the display is too narrow for that, the window grows as wide as it can
    // and its picture shrinks to leave the panel its room.
    void widenForPanel() {
        const Uint32 flags = SDL_GetWindowFlags(window_.get());
        if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) return;
        int widthPx = 0;
        int heightPx = 0;
        SDL_GetWindowSize(window_.get(), &widthPx, &heightPx);
        const int panelPx = panelWidthPx(panelLines_);
        const int pictureWidthPx = pictureGeometry(widthPx, heightPx).picture.widthPx;
        int wantedWidthPx = std::max(pictureWidthPx + panelPx, heightPx * 16 / 9);
        int wantedHeightPx = heightPx;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_.get()), &usable) == 0 &&
            wantedWidthPx > usable.w) {
            wantedWidthPx = usable.w;
            wantedHeightPx = std::min(heightPx, (usable.w - panelPx) * 3 / 4);
        }
        if (wantedWidthPx > widthPx && wantedHeightPx > 0)
            SDL_SetWindowSize(window_.get(), wantedWidthPx, wantedHeightPx);
    }

    // F12: the picture kept is the one the counts belong to, so what waits
    // to be shown is shown first.
    void requestKeeping() {
        showWaiting();
        keepRequest_ = KeepRequest{.shown = presenter_.shown()};
    }

    bool takeWaitingEvents(KeyQueue& keys) {
        tone_.closeIfPlayedOut();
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
            case SDL_QUIT:  // the window's close button, SIGINT, SIGTERM or SIGHUP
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
                KeyAction input = mapKeyEvent(event, keyState_);
                for (auto& keyText : input.keyTexts) keys.push_back(std::move(keyText));
                if (input.toggleFullScreen) toggleFullScreen();
                if (input.keepPicture) requestKeeping();
                if (input.toggleStatistics) toggleStatistics();
            }
        }
    }

    // Redraws once after a burst of expose and resize events.
    void redrawIfDue() {
        expireMessage();
        if (!presenter_.wholeDrawingIsDue()) return;
        presenter_.redrawIfDue();
        panelBox_ = {};
        drawPanel();
        drawMessageNote();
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
    FrameSchedule frames_;

    std::string title_;
    std::string seed_;
    std::string note_;
    std::string message_;
    std::optional<Clock::time_point> messageEnds_;
    std::string shownTitle_;
    std::optional<float> fixedTimeOfDay_;
    std::string seedWord_;
    KeepWords keepWords_;
    std::optional<KeepRequest> keepRequest_;

    PaceWords paceWords_;
    std::string paceText_;
    std::string targetWord_;
    std::string targetText_;
    double statisticsShownMs_ = -statisticsPeriodMs;
    std::vector<std::string> panelLines_;
    bool panelWanted_ = false;  // F9 shows it; the picture stays where the user knows it until then
    PixelRect panelBox_;       // where the panel was last drawn
    const NoteFont* noteFont_;
    std::unique_ptr<DesktopSpeech> speech_;  // none: silent
};

}  // namespace

std::unique_ptr<WindowPlatform> openSdlPlatform(const SdlWindowOptions& options) {
    return std::make_unique<SdlPlatform>(options);
}

}  // namespace morvik
