// Keyboard, frames, bell and the entry cursor of the console: what it
// asks of the platform and when.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/fake_platform.h"
#include "console/console.h"
#include "support/screen_checks.h"

namespace morvik {
namespace {

using testing::FakePlatform;
using testing::rectIs;

// Each test sees only the calls it causes itself, as the platform and the console are made anew
// for it.
class KeysTest : public ::testing::Test {
protected:
    KeysTest() { service.setGraphicsMode(); }

    // Declared first, as the console is built with it.
    FakePlatform platform;
    Console service{platform};
};

TEST_F(KeysTest, KeysComeOutOldestFirstAndNoneIsEmpty) {
    // Built in two parts because a literal beginning with a zero character would be taken as an
    // empty string.
    const std::string extended = std::string(1, '\0') + "H";
    platform.keysReady = {"a", extended, "\x1b"};
    EXPECT_EQ(service.pollKey(), "a");
    EXPECT_EQ(service.pollKey(), extended);
    // This key arrives while an older one is still waiting, and has to queue up behind it.
    platform.keysReady = {"b"};
    EXPECT_EQ(service.pollKey(), "\x1b");
    EXPECT_EQ(service.pollKey(), "b");
    EXPECT_EQ(service.pollKey(), "");
}

TEST_F(KeysTest, PollAfterDrawingNeverBlocks) {
    for (int ball = 0; ball < 3; ++ball) {
        // Drawing between the polls is what keeps them from blocking: a second empty poll in a row
        // would wait.
        service.drawLine({0, 0}, {5, 5}, 14, LineKind::Line);
        EXPECT_EQ(service.pollKey(), "");
    }
    EXPECT_EQ(platform.count("collect-wait"), 0);
    EXPECT_EQ(platform.count("collect"), 3);
}

TEST_F(KeysTest, WaitingForAKeyShowsTheScreenOnceAndBlocksUntilOneComes) {
    service.locate(1, 1);
    service.printText("Hit any key", false);
    // Both keys arrive in the one blocking call. The first ends the wait and the second stays in
    // the queue for the next waitForKey.
    platform.keysAfterWait = {"q", "r"};
    EXPECT_EQ(service.waitForKey(), "q");
    // The poll right after drawing returns at once, as every such poll does.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"collect", "collect", "present", "collect-wait"}));
    EXPECT_TRUE(platform.lastPresented == service.screen());
    EXPECT_EQ(service.waitForKey(), "r") << "a key already waiting is taken at once";
}

TEST_F(KeysTest, PollAfterAPollShowsTheScreenAndBlocks) {
    service.locate(1, 1);
    service.printText("paused", false);
    // The first empty poll after drawing returns at once; it is the next one that shows the screen
    // and blocks.
    EXPECT_EQ(service.pollKey(), "");
    platform.calls.clear();

    platform.keysAfterWait = {"x"};
    // The order is fixed: keys are collected without waiting first, then the screen is shown, then
    // the wait begins, so the user sees the current picture while the program is held.
    EXPECT_EQ(service.pollKey(), "x");
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"collect", "present", "collect-wait"}));
    EXPECT_TRUE(platform.lastPresented == service.screen());

    platform.calls.clear();
    EXPECT_EQ(service.pollKey(), "");
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"collect"}))
        << "a poll after a key returns at once, as the key may be ignored";

    platform.calls.clear();
    // The second empty poll in a row, so it blocks again. The platform here returns from the wait
    // without a key, and the result is empty.
    EXPECT_EQ(service.pollKey(), "");
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"collect", "collect-wait"}))
        << "an unchanged screen is not shown again";

    service.locate(2, 1);
    // Drawing starts the count of polls anew, so the next one returns at once although the last
    // one blocked.
    service.printText("drawn", false);
    platform.calls.clear();
    EXPECT_EQ(service.pollKey(), "");
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"collect"}));
}

TEST_F(KeysTest, WaitingKeyIsTakenWithoutBlocking) {
    EXPECT_EQ(service.pollKey(), "");
    // This poll follows an empty one and could block, but keys are collected before that is
    // decided.
    platform.keysReady = {"s"};
    EXPECT_EQ(service.pollKey(), "s");
    EXPECT_EQ(platform.count("collect-wait"), 0);
}

TEST_F(KeysTest, FlushDropsTheWaitingKeys) {
    platform.keysReady = {"a", "b", "c"};
    EXPECT_EQ(service.pollKey(), "a");
    service.flushKeys();
    // Without a drawing here the result would rest on the poll rules as well; after one, the empty
    // poll returns at once and shows only that "b" and "c" are gone.
    service.drawLine({0, 0}, {1, 1}, 14, LineKind::Line);
    EXPECT_EQ(service.pollKey(), "");
}

TEST_F(KeysTest, WaitFrameShowsTheScreenThenHoldsIt) {
    service.drawCircle({320, 35}, 10, 15);
    platform.keysDuringFrame = {"d"};
    service.waitFrame(55);
    // The picture is shown before the period starts, so each frame stays visible for its time.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"present", "waitFrame"}));
    EXPECT_EQ(platform.framePeriodsMs, std::vector<double>{55});
    EXPECT_TRUE(platform.lastPresented == service.screen());

    // An unchanged screen still has to be held for the full period, but is not handed over again.
    service.waitFrame(55);
    EXPECT_EQ(platform.count("present"), 1) << "nothing changed between the frames";
    EXPECT_EQ(service.pollKey(), "d") << "keys typed during a frame wait in the queue";
}

TEST_F(KeysTest, BeepAndClockGoToThePlatform) {
    // A quarter is exact in float at this size, so the value can be compared for equality.
    platform.clockSeconds = 43200.25f;
    service.beep();
    EXPECT_EQ(platform.count("beep"), 1);
    EXPECT_EQ(service.timeOfDay(), 43200.25f);
}

TEST_F(KeysTest, EntryCursorIsShownButNeverDrawnIntoTheScreen) {
    service.setColour(14);
    // Cells are 8 x 14 pixels and count from 1: column 60 starts at 59 * 8 = 472 and row 5 at 4 *
    // 14 = 56.
    service.showEntryCursor(Console::EntryCursor{5, 60, false});  // x 472..479, y 56..69
    service.waitFrame(10);
    // Refers to the platform's record, which the next frame overwrites.
    const Screen& shown = platform.lastPresented;
    EXPECT_TRUE(rectIs(shown, 472, 68, 479, 69, 14)) << "an underline at the bottom of the cell";
    EXPECT_TRUE(rectIs(shown, 472, 56, 479, 65, 0));
    // The cursor appears in the screen handed over but not in the console's own, so getBlock or
    // paint cannot pick it up.
    EXPECT_TRUE(rectIs(service.screen(), 472, 56, 479, 69, 0));

    service.showEntryCursor(Console::EntryCursor{5, 60, true});
    service.waitFrame(10);
    EXPECT_TRUE(rectIs(platform.lastPresented, 472, 63, 479, 69, 14)) << "insert mode: half a cell";
    EXPECT_TRUE(rectIs(platform.lastPresented, 472, 56, 479, 62, 0));

    service.showEntryCursor(std::nullopt);
    service.waitFrame(10);
    // One present for each cursor change, although the console's own screen stayed the same
    // throughout. The last one takes the cursor away again.
    EXPECT_EQ(platform.count("present"), 3);
    EXPECT_TRUE(platform.lastPresented == service.screen());
}

}  // namespace
}  // namespace morvik
