#include "app/keep_on_request.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "lesson/key_script_player.h"
#include "platform/headless/headless_platform.h"
#include "screen/screen_service.h"

namespace morvik {
namespace {

// A window that asks to keep the moment at every poll between balls, as an
// F12 taken there does, with the picture it showed last; the run closes
// after a few balls.
class KeepingAtEveryPoll final : public HeadlessPlatform {
public:
    KeepingAtEveryPoll()
        : HeadlessPlatform({.script = playKeyScript("50{Enter}"), .runMs = 1e9, .timeOfDay = 100.0f}) {}

    void present(const Screen& screen, const ChangedAreas&) override { shown_ = screen; }
    void collectKeys(KeyQueue& keys, bool wait) override {
        HeadlessPlatform::collectKeys(keys, wait);
        if (balls_ >= 1) request_ = KeepRequest{.shown = shown_};
    }
    void ballsDropped(float count) override {
        balls_ = count;
        if (count > 5) throw SessionOver{};
        HeadlessPlatform::ballsDropped(count);
    }
    std::optional<KeepRequest> takeKeepRequest() override { return std::exchange(request_, std::nullopt); }
    void deliverKept(const KeptFiles&, const KeepRequest& request) override { kept.push_back(request.shown); }

    std::vector<Screen> kept;

private:
    Screen shown_;
    float balls_ = 0;
    std::optional<KeepRequest> request_;
};

// The picture of a save and its counts are of one moment: a request taken
// at a poll between balls keeps the screen on which the last ball has landed
// and its count is printed, as the counts of the record have it.
TEST(KeepOnRequest, APollBetweenBallsKeepsThePictureOfTheCountsKept) {
    KeepingAtEveryPoll window;
    KeepOnRequest keeper(window);
    ScreenService screen(keeper);
    Program program{.screen = screen, .language = languageTable(Language::English)};
    keeper.keepCountsOf(program);
    try {
        runProgram(program);
    } catch (const SessionOver&) {
    }
    // The last request was taken after ball 5 had landed, before ball 6 began.
    ASSERT_FALSE(window.kept.empty());
    EXPECT_TRUE(window.kept.back() == screen.screen())
        << "the kept picture is not the screen of the counts kept";
}

}  // namespace
}  // namespace morvik
