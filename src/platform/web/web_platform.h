#pragma once
// The platform of a page in the browser: the canvas, the page's keyboard
// events, WebAudio and the local clock. The program's blocking waits sleep
// until a key event or the frame's deadline, and the page runs meanwhile.

#include "platform/frame_pacing.h"
#include <optional>

#include "platform/platform.h"
#include "platform/web/browser_keys.h"
#include "platform/web/canvas_presenter.h"

namespace morvik {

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

    // The program has ended: its last screen stays and the page says so.
    // True when the user asks for a fresh run; false when a save button
    // left a request, which the page still waits behind.
    bool waitForRestart();

    // The page's buttons ask for the picture as shown, or the counts: the
    // files F12 keeps in the window, offered as downloads.
    void savePicture() { requestKeep(true, false); }
    void saveCounts() { requestKeep(false, true); }
    std::optional<KeepRequest> takeKeepRequest() override;
    void deliverKept(const KeptFiles& files, const KeepRequest& request) override;

    // From the page's event handlers.
    BrowserKeyResult keyDown(const BrowserKeyEvent& event);
    void keyUp(const BrowserKeyEvent& event);
    void focusLost() { keyState_ = {}; }
    void resized() { presenter_.relayout(); }

private:
    void takeArrived(KeyQueue& keys);
    void requestKeep(bool picture, bool counts);

    CanvasPresenter presenter_;
    std::optional<KeepRequest> keepRequest_;
    BrowserKeyState keyState_;
    KeyQueue arrived_;
    bool programRunning_ = true;
    FramePacer pacer_;
};

}  // namespace morvik
