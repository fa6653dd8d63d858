#include "app/keep_on_request.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_loop.h"
#include "console/fake_platform.h"
#include "state/language_table.h"

namespace morvik {
namespace {

// A window's side of F12: a request waits until it is taken, and what was
// kept comes back to be delivered.
class KeepingPlatform final : public testing::FakePlatform, public KeepPlace {
public:
    std::optional<KeepRequest> waiting;
    int takes = 0;
    std::vector<std::string> delivered;  // the base names of the files handed back

    bool keepRequestWaiting() const override { return waiting.has_value(); }
    std::optional<KeepRequest> takeKeepRequest() override {
        ++takes;
        return std::exchange(waiting, std::nullopt);
    }
    void deliverKept(const KeptFiles& files, const KeepRequest&) override {
        delivered.push_back(files.baseName);
    }
};

struct KeepingRun {
    KeepingPlatform window;
    KeepOnRequest keeping{window};
    Console console{window, keeping};
    Program program{.console = console, .language = languageTable(Language::English)};
    KeepingRun() { keeping.keepCountsOf(program); }
};

// A request holds a whole screen: frames and key polls with none waiting
// never take one, so nothing is copied for them.
TEST(KeepOnRequest, TakesNoRequestWhileNoneWaits) {
    KeepingRun run;
    for (int frame = 0; frame < 100; ++frame) {
        run.console.waitFrame(0);
        (void)run.console.pollKey();
    }
    EXPECT_EQ(run.window.takes, 0);
    EXPECT_TRUE(run.window.delivered.empty());
}

// A waiting request is kept at the next frame or key poll, once.
TEST(KeepOnRequest, KeepsAWaitingRequestOnce) {
    for (const bool atFrame : {true, false}) {
        SCOPED_TRACE(atFrame ? "at a frame" : "at a key poll");
        KeepingRun run;
        run.window.waiting = KeepRequest{};
        if (atFrame) {
            run.console.waitFrame(0);
        } else {
            run.window.keysReady.push_back("x");  // a key, so the poll does not wait
            (void)run.console.pollKey();
        }
        run.console.waitFrame(0);
        ASSERT_EQ(run.window.delivered.size(), 1u);
        EXPECT_EQ(run.window.delivered[0].rfind("morvik-", 0), 0u) << run.window.delivered[0];
        EXPECT_EQ(run.window.takes, 1);
    }
}

}  // namespace
}  // namespace morvik
