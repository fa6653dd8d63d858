#include "app/keep_on_request.h"

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_loop.h"
#include "board/board_figures.h"
#include "frontends/runner/headless_run.h"
#include "lesson/key_script_player.h"
#include "platform/headless/headless_platform.h"
#include "console/console.h"

namespace morvik {
namespace {

struct Kept {
    Screen picture;
    std::string csv;
};

// A window that asks to keep the moment at every poll between balls, as an
// F12 taken there does, with the picture it was handed last; the run
// closes when the sixth ball starts.
class KeepingAtEveryPoll final : public HeadlessPlatform, public KeepPlace {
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
    bool keepRequestWaiting() const override { return request_.has_value(); }
    std::optional<KeepRequest> takeKeepRequest() override { return std::exchange(request_, std::nullopt); }
    void deliverKept(const KeptFiles& files, const KeepRequest& request) override {
        kept.push_back({request.shown, files.csv});
    }

    std::vector<Kept> kept;

private:
    Screen shown_;
    float balls_ = 0;
    std::optional<KeepRequest> request_;
};

// The cells of the ball total under the board.
bool sameBallTotal(const Screen& one, const Screen& other) {
    for (int y = cellHeightPx * (ballsTotalRow - 1); y < cellHeightPx * ballsTotalRow; ++y)
        for (int x = cellWidthPx * (ballsTotalColumn - 1); x < cellWidthPx * (ballsTotalColumn + 8); ++x)
            if (one.at(x, y) != other.at(x, y)) return false;
    return true;
}

// The picture of a save and its counts are of one moment, also when F12
// comes at a poll between balls, after a ball's count is printed and before
// that screen has been shown: the ball total in the picture is the one in
// the counts file.
TEST(KeepOnRequest, ThePictureAndTheCountsAreOfOneMoment) {
    KeepingAtEveryPoll window;
    KeepOnRequest keeper(window);
    ObserverList observers{&window, &keeper};
    Console console(window, observers);
    Program program{.console = console, .language = languageTable(Language::English)};
    keeper.keepCountsOf(program);
    try {
        runProgram(program);
    } catch (const SessionOver&) {
    }
    ASSERT_GE(window.kept.size(), 4u);
    const std::regex firstLine("^p,0\\.5,balls,([0-9]+),falling,([01])\r\n");
    for (const Kept& kept : window.kept) {
        std::smatch fields;
        ASSERT_TRUE(std::regex_search(kept.csv, fields, firstLine)) << kept.csv;
        const std::string balls = fields[1];
        const HeadlessResult landed =
            runHeadless({.timeOfDay = 100.0f, .keys = "50{Enter}{balls " + balls + "}s"});
        EXPECT_TRUE(sameBallTotal(kept.picture, landed.screen))
            << "the picture shows another ball total than the counts' " << balls;
    }
}

}  // namespace
}  // namespace morvik
