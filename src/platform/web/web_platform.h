#pragma once
// The platform of a page in the browser: the canvas, the page's keyboard
// events, WebAudio and the local clock. The program's blocking waits sleep
// until a key event or the frame's deadline, and the page runs meanwhile.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame_pacing.h"
#include "platform/platform.h"
#include "keep/snapshot.h"
#include "platform/web/browser_keys.h"
#include "platform/web/canvas_presenter.h"

namespace morvik {

// What the page says around the picture, in the program's language (UTF-8).
struct PageTexts {
    std::string lang;          // "en"
    std::string title;         // the program's name
    std::string pictureName;   // what the picture shows, for a screen reader
    std::string help;
    std::string ended;
    std::string restart;
    std::string savePicture;
    std::string saveCounts;
    std::string saveKeys;      // two letters: with Alt+Shift, save the picture, the counts
    std::string seed;
    std::array<std::string, 4> countsHeads;  // a, count, share, probability
    char decimalMark = '.';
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

    // The program has ended: its last screen stays, the page says so, and
    // this returns when the user asks for a fresh run.
    void waitForRestart();

    // Where the page's "Save counts" reads the counts; without it the button
    // saves nothing.
    void setCounts(CountsSource counts, CountsFileFormat format) {
        counts_ = std::move(counts);
        countsFormat_ = std::move(format);
    }

    // The languages the page asks for, best first, as language tags.
    static std::vector<std::string> wantedLanguages();
    void setTexts(PageTexts texts);
    // The page's icon: a PNG.
    void setIcon(const std::vector<std::uint8_t>& png);

    // Into the page's live region; the hidden table of counts follows.
    void say(const std::string& text) override;
    // What the page's line says of an address whose ?tod= is no time of day,
    // before ": " and that value.
    void setTimeOfDayRefusedText(std::string text) { timeOfDayRefused_ = std::move(text); }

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
    void showCounts();

    PageTexts texts_;
    double countsShownMs_ = 0;

    CanvasPresenter presenter_;
    CountsSource counts_;
    CountsFileFormat countsFormat_;
    std::string timeOfDayRefused_ = "no time of day";
    BrowserKeyState keyState_;
    KeyQueue arrived_;
    bool programRunning_ = true;
    FramePacer pacer_;
};

}  // namespace morvik
