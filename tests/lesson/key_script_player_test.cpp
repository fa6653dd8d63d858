#include "lesson/key_script_player.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace morvik {
namespace {

using Keys = std::vector<std::string>;

Keys takeAll(KeyQueue& keys) {
    Keys taken(keys.begin(), keys.end());
    keys.clear();
    return taken;
}

TEST(KeyScriptPlayer, AWaitStartsOnceTheKeysBeforeItAreTaken) {
    KeyScriptPlayer player(parseKeyScript("a{wait 100}b"));
    KeyQueue keys;
    player.release(keys, true);
    player.advance(150);  // "a" still waits in the queue: the wait has not begun
    player.release(keys, true);
    EXPECT_EQ(takeAll(keys), Keys{"a"});
    player.release(keys, true);
    EXPECT_EQ(player.heldBackMs(), 100);
    player.advance(99);
    player.release(keys, true);
    EXPECT_TRUE(keys.empty());
    player.advance(1);
    player.release(keys, true);
    EXPECT_EQ(takeAll(keys), Keys{"b"});
    EXPECT_TRUE(player.over());
}

TEST(KeyScriptPlayer, BallsLetGoAtAKeyPollOnceTheCountIsReached) {
    KeyScriptPlayer player(parseKeyScript("{balls 3}x"));
    KeyQueue keys;
    player.ballsDropped(2);
    player.release(keys, true);
    EXPECT_TRUE(keys.empty());
    player.ballsDropped(3);
    player.release(keys, false);  // the third ball is still falling
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(player.over());
    player.release(keys, true);
    EXPECT_EQ(takeAll(keys), Keys{"x"});
}

TEST(KeyScriptPlayer, SkippingToTheEndOfAWaitNeedsARunningWait) {
    KeyScriptPlayer balls(parseKeyScript("{balls 1}x"));
    KeyQueue keys;
    balls.release(keys, true);
    EXPECT_FALSE(balls.skipToWaitEnd());
    EXPECT_EQ(balls.heldBackMs(), std::nullopt);

    KeyScriptPlayer waits(parseKeyScript("{wait 2500}y"));
    waits.release(keys, true);
    ASSERT_TRUE(waits.skipToWaitEnd());
    EXPECT_EQ(waits.nowMs(), 2500);
    waits.release(keys, true);
    EXPECT_EQ(takeAll(keys), Keys{"y"});
}

}  // namespace
}  // namespace morvik
