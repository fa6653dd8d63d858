#pragma once
// The platform of a page in the browser: the canvas, the page's keyboard
// events, WebAudio and the local clock. The program's blocking waits sleep
// until a key event or the frame's deadline, and the page runs meanwhile.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_pacing.h"
#include "platform/platform.h"
#include "keep/snapshot.h"
#include "platform/web/browser_keys.h"
#include "platform/web/canvas_presenter.h"

namespace morvik {

// A button of the page's strip: a press is this key's press on the keyboard.
struct StripButton {
    std::string label;  // UTF-8
    std::string hint;   // a smaller second line, or empty
    std::string key;    // the key as a KeyboardEvent names it: "5", "Enter", "s"
    std::string code;   // and its place: "Digit5", "Enter", "KeyS"
    // Acts only on a second press within a few seconds, and says so with this label.
    std::string againLabel;
};

// The page's texts in the build's language, handed down by its front end.
struct WebPageTexts {
    std::vector<StripButton> strip;
    std::string hideStrip;
    std::string showStrip;
    std::string saved;     // before the name of a file given as a download
    std::string notSaved;  // before the name of a file that could not be given
    std::string paceWord;
    std::string fastestPace;
};

class WebPlatform final : public Platform {
public:
    // Binds the page's events to this platform; one at a time.
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    void present(const Screen& screen) override;
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void beep() override;
    float timeOfDay() override;
    void paceChanged(int factor) override;

    // Builds the strip of buttons and the page's other texts.
    void setTexts(WebPageTexts texts);

    // The program has ended: the page shows its last screen and says so.
    // True when the user asks for a fresh run; false when a save button left
    // a request, which the page still waits behind.
    bool waitForRestart();
    // What the page's line says of an address whose ?tod= is no time of day,
    // before ": " and that value.
    void setTimeOfDayRefusedText(std::string text) { timeOfDayRefused_ = std::move(text); }

    // The page's buttons ask for the picture as shown, or the counts: the
    // files F12 keeps in the window, offered as downloads.
    void savePicture() { requestKeep(true, false); }
    void saveCounts() { requestKeep(false, true); }
    std::optional<KeepRequest> takeKeepRequest() override;
    void deliverKept(const KeptFiles& files, const KeepRequest& request) override;
    void ballsDropped(float count) override { ballsDropped_ = count; }

    // From the page's event handlers.
    BrowserKeyResult keyDown(const BrowserKeyEvent& event);
    // A button of the strip was pressed: the same as its key's press.
    BrowserKeyResult stripPressed(int index);
    void keyUp(const BrowserKeyEvent& event);
    void focusLost() { keyState_ = {}; }
    void resized() { presenter_.relayout(); }

    // Balls dropped so far, the one on its way too, for the page's measuring script.
    float ballsSoFar() const { return ballsDropped_; }

private:
    void takeArrived(KeyQueue& keys);
    void saveDownload(const std::string& name, const char* type, const std::uint8_t* bytes,
                      std::size_t length);
    void showPending();
    void requestKeep(bool picture, bool counts);

    using Clock = std::chrono::steady_clock;

    CanvasPresenter presenter_;
    std::optional<KeepRequest> keepRequest_;
    float ballsDropped_ = 0;
    std::string timeOfDayRefused_ = "no time of day";
    BrowserKeyState keyState_;
    KeyQueue arrived_;
    bool programRunning_ = true;
    FramePacer pacer_;
    WebPageTexts texts_;
    // At the fastest pace a screen waits here until the display's next refresh.
    std::optional<Screen> pending_;
    bool fastest_ = false;
    Clock::time_point lastShown_{};
};

}  // namespace morvik
