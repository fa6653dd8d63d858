#pragma once
// The platform of a page in the browser: the canvas, the page's keyboard
// events, WebAudio and the local clock. The program's blocking waits sleep
// until a key event or the frame's deadline, and the page runs meanwhile.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/keep_place.h"
#include "keep/kept_files.h"
#include "platform/frame_schedule.h"
#include "platform/pace_note.h"
#include "platform/platform.h"
#include "platform/program_events.h"
#include "platform/web/browser_keys.h"
#include "platform/web/canvas_presenter.h"

namespace morvik {

// The moments of a run, each with its own buttons on the strip; the balls
// running and standing paused share theirs.
enum PageMoment : int { promptMoment = 1, runningMoment = 2, diagramMoment = 4 };

// A button of the page's strip: a press is this key's press on the keyboard.
struct StripButton {
    std::string label;  // UTF-8
    std::string key;    // the key as a KeyboardEvent names it: "5", "Enter", "s"
    std::string code;   // and its place: "Digit5", "Enter", "KeyS"
    // Acts only on a second press within a few seconds, and says so with this label.
    std::string againLabel;
    int moments = 0;  // PageMoments in which it shows
};

// What the page says around the picture, in the program's language (UTF-8).
struct PageTexts {
    std::string lang;          // "en"
    std::string title;         // the program's name
    std::string pictureName;   // what the picture shows, for a screen reader
    std::string help;          // for a keyboard
    std::string touchHelp;     // for a finger
    std::string ended;
    std::string restart;
    std::string save;          // the picture and the counts
    std::string saveKey;       // a letter: with Alt+Shift, save
    std::string fullScreen;
    std::string seed;
    std::array<std::string, 4> countsHeads;  // a, count, share, probability
    char decimalMark = '.';
    std::vector<StripButton> strip;
    std::string hideStrip;
    std::string showStrip;
    std::string statisticsButton;
    std::string saved;     // before the name of a file given as a download
    std::string notSaved;  // before the name of a file that could not be given
    PaceWords paceWords;  // for the pace on the line under the picture
    std::string targetWord = "until";  // before the ball total the balls stop at
    std::string bright;   // the toggle of the projector palette
};

// The device; an observer of what the line under the picture tells, of the
// entry (Tab) and of the balls (for the measuring script); and the place of
// the save buttons' files and of the tables beside the picture.
class WebPlatform final : public Platform, public ProgramEvents, public KeepPlace {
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
    void paceChanged(int factor) override;
    void dropTargetChanged(std::optional<float> ballTotal) override;
    // A few times a second; at the fastest pace too, as the table costs the balls nothing.
    bool statisticsDue() const override;
    void showStatistics(const TextTable& statistics) override;

    // The strip shows the buttons of this moment.
    void showMoment(PageMoment moment);

    // The program has ended: the page shows its last screen and says so.
    // True when the user asks for a fresh run; false when a save button left
    // a request, which the page still waits behind.
    bool waitForRestart();

    // The languages the page asks for, best first, as language tags.
    static std::vector<std::string> wantedLanguages();
    // Builds the strip of buttons and the page's other texts.
    void setTexts(PageTexts texts);
    // The page's icon: a PNG.
    void setIcon(const std::vector<std::uint8_t>& png);

    // Into the page's live region; the hidden table of counts is handed
    // over just before.
    void say(const std::string& text) override;
    // The hidden table follows the balls once a second, at every pace.
    bool countsDue() const override;
    void showCounts(const KeptCounts& counts) override;
    // What the page's line says of an address whose ?tod= is no time of day,
    // before ": " and that value.
    void setTimeOfDayRefusedText(std::string text) { timeOfDayRefused_ = std::move(text); }

    // The page's save button asks for the picture as shown and the counts:
    // the files F12 keeps in the window, offered as two downloads of one name.
    void save();
    bool keepRequestWaiting() const override;
    std::optional<KeepRequest> takeKeepRequest() override;
    void deliverKept(const KeptFiles& files, const KeepRequest& request) override;
    void ballsDropped(float count) override { ballsDropped_ = count; }
    void entryOpen(bool open) override { entryOpen_ = open; }

    // From the page's event handlers.
    BrowserKeyResult keyDown(const BrowserKeyEvent& event);
    // A button of the strip was pressed: the same as its key's press.
    BrowserKeyResult stripPressed(int index);
    void keyUp(const BrowserKeyEvent& event);
    void focusLost() { keyState_ = {}; }
    void resized() { presenter_.relayout(); }
    // The page's toggle: the projector palette, or the standard one.
    void useBrightPalette(bool bright) { presenter_.usePalette(bright ? projectorPalette : standardPalette); }

    // Balls dropped so far, the one on its way too, for the page's measuring script.
    float ballsSoFar() const { return ballsDropped_; }

private:
    void takeArrived(KeyQueue& keys);
    void showWaiting();
    bool saveDownload(const std::string& name, const char* type, const std::uint8_t* bytes,
                      std::size_t length);

    double countsShownMs_ = 0;
    double statisticsShownMs_ = -1000;
    std::string shownStatistics_;

    CanvasPresenter presenter_;
    std::optional<KeepRequest> keepRequest_;
    float ballsDropped_ = 0;
    std::string timeOfDayRefused_ = "no time of day";
    BrowserKeyState keyState_;
    KeyQueue arrived_;
    bool programRunning_ = true;
    bool entryOpen_ = false;  // the prompt reads an entry: Tab is the program's
    int moment_ = 0;  // as the strip shows it
    PageTexts texts_;
    FrameSchedule frames_;
};

}  // namespace morvik
