#include "platform/web/web_platform.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "keep/base64.h"
#include "pc/shortest_text.h"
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
enum KeyAnswer : int { takenAnswer = 1, fullScreenAnswer = 2, keyArrivedAnswer = 4, statisticsAnswer = 8 };

BrowserKeyEvent browserKeyEvent(const char* key, const char* code, int flags) {
    return {.key = key, .code = code, .ctrl = (flags & ctrlFlag) != 0,
            .alt = (flags & altFlag) != 0, .shift = (flags & shiftFlag) != 0,
            .meta = (flags & metaFlag) != 0, .altGraph = (flags & altGraphFlag) != 0,
            .repeat = (flags & repeatFlag) != 0};
}


int answerOf(const BrowserKeyResult& result) {
    int answer = 0;
    if (result.taken) answer |= takenAnswer;
    if (result.toggleFullScreen) answer |= fullScreenAnswer;
    if (!result.keyTexts.empty()) answer |= keyArrivedAnswer;
    if (result.toggleStatistics) answer |= statisticsAnswer;
    return answer;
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

void WebPlatform::present(const Screen& screen, const ChangedAreas& changed) {
    if (frames_.present(screen, changed)) showWaiting();
}

void WebPlatform::showWaiting() {
    if (frames_.waitingAreas().empty()) return;
    presenter_.show(frames_.latest(), frames_.waitingAreas().areas());
    frames_.shown();
}

// The same words as in the window's title.
void WebPlatform::paceChanged(int factor) {
    morvik_page_show_pace(paceNote(texts_.paceWords, factor).c_str());
}

bool WebPlatform::saveDownload(const std::string& name, const char* type,
                               const std::uint8_t* bytes, std::size_t length) {
    return morvik_page_download(name.c_str(), type, bytes, static_cast<int>(length)) != 0;
}

std::vector<std::string> WebPlatform::wantedLanguages() {
    std::array<char, 512> buffer{};
    morvik_page_wanted_languages(buffer.data(), static_cast<int>(buffer.size()));
    std::vector<std::string> tags;
    std::string_view rest(buffer.data());
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        if (comma != 0) tags.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return tags;
}

void WebPlatform::setTexts(PageTexts texts) {
    texts_ = std::move(texts);
    const std::string heads = texts_.countsHeads[0] + '\t' + texts_.countsHeads[1] + '\t' +
                              texts_.countsHeads[2] + '\t' + texts_.countsHeads[3];
    morvik_page_set_texts(texts_.lang.c_str(), texts_.title.c_str(), texts_.pictureName.c_str(),
                          texts_.help.c_str(), texts_.touchHelp.c_str(), texts_.ended.c_str(),
                          texts_.restart.c_str(), texts_.save.c_str(), texts_.saveKey.c_str(),
                          heads.c_str());
    morvik_page_set_strip_texts(texts_.hideStrip.c_str(), texts_.showStrip.c_str(),
                                texts_.fullScreen.c_str(), texts_.statisticsButton.c_str());
    for (const StripButton& button : texts_.strip) {
        morvik_page_add_button(button.label.c_str(), button.againLabel.c_str(),
                               button.moments);
    }
    morvik_page_set_bright_text(texts_.bright.c_str());
}

void WebPlatform::showMoment(PageMoment moment) {
    if (moment == moment_) return;
    moment_ = moment;
    morvik_page_show_moment(moment);
}

void WebPlatform::setIcon(const std::vector<std::uint8_t>& png) {
    morvik_page_set_icon(("data:image/png;base64," + base64(png)).c_str());
}

void WebPlatform::say(const std::string& text) { morvik_page_say(text.c_str()); }

void WebPlatform::dropTargetChanged(std::optional<float> ballTotal) {
    morvik_page_show_target(ballTotal ? (texts_.targetWord + " " + shortestText(*ballTotal)).c_str() : "");
}

// The page's clock costs more than a frame of the fastest pace: the frames'
// reading of it serves here too.
bool WebPlatform::statisticsDue() const { return frames_.nowMs() - statisticsShownMs_ >= statisticsPeriodMs; }

void WebPlatform::showStatistics(const TextTable& statistics) {
    statisticsShownMs_ = steadyClockMs();
    std::string rows;
    for (const auto& row : statistics) {
        for (std::size_t c = 0; c < row.size(); ++c) rows += (c ? "\t" : "") + row[c];
        rows += '\n';
    }
    if (rows == shownStatistics_) return;
    shownStatistics_ = rows;
    morvik_page_show_statistics(rows.c_str());
}

bool WebPlatform::countsDue() const { return frames_.nowMs() - countsShownMs_ >= 1000; }

// The rows of "Save counts", a from 0 to 10: count, simulated share and
// theoretical share, in the language's numbers.
void WebPlatform::showCounts(const KeptCounts& counts) {
    countsShownMs_ = steadyClockMs();
    const auto number = [this](float value) { return withDecimalMark(shortestText(value), texts_.decimalMark); };
    std::string rows;
    const std::size_t lastBin = counts.binCounts.size() - 1;
    for (std::size_t a = 0; a <= lastBin; ++a) {
        rows += std::to_string(a) + '\t' + number(counts.binCounts[lastBin - a]) + '\t' +
                number(counts.simulatedShare[a]) + '\t' + number(counts.theoreticalShare[a]) + '\n';
    }
    morvik_page_show_counts(rows.c_str());
}

void WebPlatform::save() {
    // The picture as it is on the page, also at the fastest pace. The page
    // wakes the program's wait after this, so the request is kept at once;
    // two clicks before that make one request.
    showWaiting();
    keepRequest_ = KeepRequest{.shown = presenter_.shown()};
}

bool WebPlatform::keepRequestWaiting() const { return keepRequest_.has_value(); }

std::optional<KeepRequest> WebPlatform::takeKeepRequest() { return std::exchange(keepRequest_, std::nullopt); }

// Two files of one name rather than one archive: the picture opens as a
// picture and the counts in a spreadsheet, on a tablet too, with nothing to
// unpack. The note names both, or the one the browser refused.
void WebPlatform::deliverKept(const KeptFiles& files, const KeepRequest& /*request*/) {
    const std::string picture = files.baseName + ".png";
    const std::string counts = files.baseName + ".csv";
    const bool pictureGiven = saveDownload(picture, "image/png", files.png.data(), files.png.size());
    const bool countsGiven = saveDownload(counts, "text/csv", reinterpret_cast<const std::uint8_t*>(files.csv.data()),
                                          files.csv.size());
    std::string note = texts_.saved + " " + picture + ", .csv";
    if (!pictureGiven || !countsGiven)
        note = texts_.notSaved + " " + (pictureGiven ? counts : countsGiven ? picture : picture + ", .csv");
    morvik_page_show_note(note.c_str());
}

void WebPlatform::collectKeys(KeyQueue& keys, bool wait) {
    if (wait) {
        frames_.stop();
        showWaiting();
    }
    // The key handler wakes the wait; nothing runs until a key arrives.
    if (wait && arrived_.empty()) morvik_page_wait_for_key();
    takeArrived(keys);
}

// At the short frames the page gets its turn once a display refresh, to show
// the latest screen and to take keys.
void WebPlatform::waitFrame(double periodMs, KeyQueue& keys) {
    const FrameTurn turn = frames_.frame(periodMs);
    if (turn.due) showWaiting();
    if (turn.due && frames_.shortFrames()) morvik_page_yield();
    if (turn.deadlineMs) {
        // One sleep: a second short one would wait a browser's least timer
        // delay. A held frame wakes a little early, as timers fire late.
        const double aheadMs = frames_.shortFrames() ? std::floor(*turn.deadlineMs - steadyClockMs())
                                                     : std::round(*turn.deadlineMs - steadyClockMs() - wakeEarlyMs);
        if (aheadMs >= 1) emscripten_sleep(static_cast<unsigned>(aheadMs));
    }
    takeArrived(keys);
}

void WebPlatform::beep() { morvik_page_beep(); }

float WebPlatform::timeOfDay() {
    // Read as --time-of-day reads it; anything else is said, and the clock's taken.
    std::array<char, 64> given{};
    const int length = morvik_page_time_of_day_text(given.data(), static_cast<int>(given.size()));
    std::optional<float> fixed;
    std::string refused;
    if (length >= 0) {
        // Up to the 0 the page wrote: it writes whole characters only, so an
        // overlong value is cut where a character ends.
        const std::string_view text(given.data());
        if (std::size_t(length) < given.size()) fixed = parseTimeOfDay(text);
        if (!fixed) refused = timeOfDayRefused_ + ": ?tod=" + std::string(text) + " - ";
    }
    const float seconds = fixed ? *fixed : localTimeOfDay();
    morvik_page_show_seed((refused + texts_.seed + " " + shortestText(seconds)).c_str());
    return seconds;
}

bool WebPlatform::waitForRestart() {
    frames_.stop();
    showWaiting();
    programRunning_ = false;
    morvik_page_wait_for_restart();
    if (keepRequest_) return false;
    moment_ = 0;  // the strip shows the fresh run's first moment anew
    arrived_.clear();
    programRunning_ = true;
    return true;
}

BrowserKeyResult WebPlatform::keyDown(const BrowserKeyEvent& event) {
    // Once the program has ended the keys are the page's (the restart button).
    if (!programRunning_ || isTheBrowsersOnAPage(event, entryOpen_)) return {};
    BrowserKeyResult result = mapBrowserKeyDown(event, keyState_);
    for (const std::string& text : result.keyTexts) {
        morvik_page_note_key(text.data(), static_cast<int>(text.size()));
        arrived_.push_back(text);
    }
    return result;
}

void WebPlatform::keyUp(const BrowserKeyEvent& event) { mapBrowserKeyUp(event, keyState_); }

BrowserKeyResult WebPlatform::stripPressed(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= texts_.strip.size()) return {};
    const StripButton& button = texts_.strip[static_cast<std::size_t>(index)];
    const BrowserKeyEvent press{.key = button.key, .code = button.code};
    BrowserKeyResult result = keyDown(press);
    keyUp(press);
    return result;
}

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
    return answerOf(boundPlatform->keyDown(browserKeyEvent(key, code, flags)));
}

EMSCRIPTEN_KEEPALIVE int morvik_strip_press(int index) {
    if (morvik::boundPlatform == nullptr) return 0;
    return morvik::answerOf(morvik::boundPlatform->stripPressed(index));
}

EMSCRIPTEN_KEEPALIVE float morvik_balls_dropped() {
    return morvik::boundPlatform != nullptr ? morvik::boundPlatform->ballsSoFar() : 0;
}

EMSCRIPTEN_KEEPALIVE void morvik_key_up(const char* key, const char* code, int flags) {
    if (morvik::boundPlatform != nullptr) {
        morvik::boundPlatform->keyUp(morvik::browserKeyEvent(key, code, flags));
    }
}

EMSCRIPTEN_KEEPALIVE void morvik_focus_lost() {
    if (morvik::boundPlatform != nullptr) morvik::boundPlatform->focusLost();
}

EMSCRIPTEN_KEEPALIVE void morvik_save() {
    if (morvik::boundPlatform != nullptr) morvik::boundPlatform->save();
}

EMSCRIPTEN_KEEPALIVE void morvik_set_bright(int bright) {
    if (morvik::boundPlatform != nullptr) morvik::boundPlatform->useBrightPalette(bright != 0);
}

EMSCRIPTEN_KEEPALIVE void morvik_resized() {
    if (morvik::boundPlatform != nullptr) morvik::boundPlatform->resized();
}
}
