#include "platform/web/web_platform.h"

#include <cmath>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "platform/time_of_day.h"
#include "platform/web/page_bridge.h"

namespace morvik {
namespace {

WebPlatform* boundPlatform = nullptr;

// Bits of the page's calls below.
enum KeyFlags : int {
    ctrlFlag = 1, altFlag = 2, shiftFlag = 4, metaFlag = 8, altGraphFlag = 16, repeatFlag = 32
};
// keyArrived: the program got a key, which ends its wait for one.
enum KeyAnswer : int { takenAnswer = 1, fullScreenAnswer = 2, keyArrivedAnswer = 4 };

BrowserKeyEvent browserKeyEvent(const char* key, const char* code, int flags) {
    return {.key = key, .code = code, .ctrl = (flags & ctrlFlag) != 0,
            .alt = (flags & altFlag) != 0, .shift = (flags & shiftFlag) != 0,
            .meta = (flags & metaFlag) != 0, .altGraph = (flags & altGraphFlag) != 0,
            .repeat = (flags & repeatFlag) != 0};
}

// A browser's timers fire up to a millisecond or two late, and the pacing
// rule times a frame asked for later than that after its deadline afresh
// (which makes it longer). Aiming this much early keeps frames on the grid.
constexpr double wakeEarlyMs = 1;

}  // namespace

WebPlatform::WebPlatform() {
    boundPlatform = this;
    morvik_page_bind();
}

WebPlatform::~WebPlatform() {
    if (boundPlatform == this) boundPlatform = nullptr;
}

void WebPlatform::present(const Screen& screen) { presenter_.show(screen); }

void WebPlatform::requestKeep(bool picture, bool counts) {
    // The page wakes the program's wait after this, so the request is kept
    // at once; two clicks before that make one request.
    if (keepRequest_) {
        keepRequest_->picture = keepRequest_->picture || picture;
        keepRequest_->counts = keepRequest_->counts || counts;
        keepRequest_->shown = presenter_.shown();
    } else {
        keepRequest_ = KeepRequest{.shown = presenter_.shown(), .picture = picture, .counts = counts};
    }
}

std::optional<KeepRequest> WebPlatform::takeKeepRequest() { return std::exchange(keepRequest_, std::nullopt); }

void WebPlatform::deliverKept(const KeptFiles& files, const KeepRequest& request) {
    if (request.picture)
        morvik_page_download((files.baseName + ".png").c_str(), "image/png", files.png.data(),
                             static_cast<int>(files.png.size()));
    if (request.counts)
        morvik_page_download((files.baseName + ".csv").c_str(), "text/csv",
                             reinterpret_cast<const std::uint8_t*>(files.csv.data()),
                             static_cast<int>(files.csv.size()));
}

void WebPlatform::collectKeys(KeyQueue& keys, bool wait) {
    if (wait) pacer_.stop();
    // The key handler wakes the wait; nothing runs until a key arrives.
    if (wait && arrived_.empty()) morvik_page_wait_for_key();
    takeArrived(keys);
}

void WebPlatform::waitFrame(double periodMs, KeyQueue& keys) {
    const double deadlineMs = pacer_.deadlineMs(steadyClockMs(), periodMs);
    // One sleep: a second short one would wait a browser's least timer delay.
    const double sleepMs = std::round(deadlineMs - steadyClockMs() - wakeEarlyMs);
    if (sleepMs >= 1) emscripten_sleep(static_cast<unsigned>(sleepMs));
    takeArrived(keys);
}

void WebPlatform::beep() { morvik_page_beep(); }

float WebPlatform::timeOfDay() {
    const double fixed = morvik_page_fixed_time_of_day();
    const float seconds = std::isfinite(fixed) ? static_cast<float>(fixed) : localTimeOfDay();
    morvik_page_show_seed(("seed " + shortestText(seconds)).c_str());
    return seconds;
}

bool WebPlatform::waitForRestart() {
    programRunning_ = false;
    morvik_page_wait_for_restart();
    if (keepRequest_) return false;
    arrived_.clear();
    pacer_.stop();
    programRunning_ = true;
    return true;
}

BrowserKeyResult WebPlatform::keyDown(const BrowserKeyEvent& event) {
    // Once the program has ended the keys are the page's (the restart button).
    if (!programRunning_) return {};
    BrowserKeyResult result = mapBrowserKeyDown(event, keyState_);
    for (const std::string& text : result.keyTexts) {
        morvik_page_note_key(text.data(), static_cast<int>(text.size()));
        arrived_.push_back(text);
    }
    return result;
}

void WebPlatform::keyUp(const BrowserKeyEvent& event) { mapBrowserKeyUp(event, keyState_); }

void WebPlatform::takeArrived(KeyQueue& keys) {
    while (!arrived_.empty()) {
        keys.push_back(std::move(arrived_.front()));
        arrived_.pop_front();
    }
}

}  // namespace morvik

// Called by the page's event handlers (page_library.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE int morvik_key_down(const char* key, const char* code, int flags) {
    using namespace morvik;
    if (boundPlatform == nullptr) return 0;
    const BrowserKeyResult result = boundPlatform->keyDown(browserKeyEvent(key, code, flags));
    int answer = 0;
    if (result.taken) answer |= takenAnswer;
    if (result.toggleFullScreen) answer |= fullScreenAnswer;
    if (!result.keyTexts.empty()) answer |= keyArrivedAnswer;
    return answer;
}

EMSCRIPTEN_KEEPALIVE void morvik_key_up(const char* key, const char* code, int flags) {
    if (morvik::boundPlatform != nullptr) {
        morvik::boundPlatform->keyUp(morvik::browserKeyEvent(key, code, flags));
    }
}

EMSCRIPTEN_KEEPALIVE void morvik_focus_lost() {
    if (morvik::boundPlatform != nullptr) morvik::boundPlatform->focusLost();
}

EMSCRIPTEN_KEEPALIVE void morvik_save_picture() {
    if (morvik::boundPlatform != nullptr) morvik::boundPlatform->savePicture();
}

EMSCRIPTEN_KEEPALIVE void morvik_save_counts() {
    if (morvik::boundPlatform != nullptr) morvik::boundPlatform->saveCounts();
}

EMSCRIPTEN_KEEPALIVE void morvik_resized() {
    if (morvik::boundPlatform != nullptr) morvik::boundPlatform->resized();
}
}
