#pragma once
// The platform of a page in the browser: the canvas, the page's keyboard
// events, WebAudio and the local clock. The program's blocking waits sleep
// until a key event or the frame's deadline, and the page runs meanwhile.

#include "platform/frame_pacing.h"
#include "platform/platform.h"
#include "keep/snapshot.h"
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

    void present(const Screen& screen, const ChangedAreas& changed) override;
    void collectKeys(KeyQueue& keys, bool wait) override;
    void waitFrame(double periodMs, KeyQueue& keys) override;
    void beep() override;
    float timeOfDay() override;

    // The program has ended: its last screen stays, the page says so, and
    // this returns when the user asks for a fresh run.
    void waitForRestart();

    // Where the page's "Save counts" reads the counts; without it the button
    // saves nothing.
    void setCounts(CountsSource counts) { counts_ = std::move(counts); }

    // From the page's buttons: the picture as shown and the counts, as the
    // files F12 keeps in the window.
    void savePicture();
    void saveCounts();

    // From the page's event handlers.
    BrowserKeyResult keyDown(const BrowserKeyEvent& event);
    void keyUp(const BrowserKeyEvent& event);
    void focusLost() { keyState_ = {}; }
    void resized() { presenter_.relayout(); }

private:
    void takeArrived(KeyQueue& keys);

    CanvasPresenter presenter_;
    CountsSource counts_;
    BrowserKeyState keyState_;
    KeyQueue arrived_;
    bool programRunning_ = true;
    FramePacer pacer_;
};

}  // namespace morvik
