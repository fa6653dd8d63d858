/*
 * Plays parsed key scripts into a key queue against a made-up clock and checks when each key comes
 * out. Each release call gets the queue, the time in milliseconds and whether the program is
 * polling for a key; ballsDropped reports the ball count separately. A timed wait can end at a
 * plain frame, but a ball count lets go just at a key poll.
 */
#include "lesson/key_script_player.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace morvik {
namespace {

using Keys = std::vector<std::string>;

// Plays the program's part: emptying the queue is what allows a following wait to begin.
Keys takeAll(KeyQueue& keys) {
    Keys taken(keys.begin(), keys.end());
    keys.clear();
    return taken;
}

TEST(KeyScriptPlayer, AWaitStartsOnceTheKeysBeforeItAreTaken) {
    KeyScriptPlayer player(parseKeyScript("a{wait 100}b"));
    KeyQueue keys;
    player.release(keys, 0, true);
    player.release(keys, 150, true);  // "a" still waits in the queue: the wait has not begun
    EXPECT_EQ(takeAll(keys), Keys{"a"});
    EXPECT_EQ(player.holdEndsAtMs(), std::nullopt);
    player.release(keys, 150, true);
    // The wait runs from the first release that finds the queue empty, not from the time "a" was
    // queued: 150 + 100 = 250.
    EXPECT_EQ(player.holdEndsAtMs(), 250);
    player.release(keys, 249, true);
    EXPECT_TRUE(keys.empty());
    player.release(keys, 250, false);
    EXPECT_EQ(takeAll(keys), Keys{"b"});
    EXPECT_TRUE(player.over());
}

TEST(KeyScriptPlayer, BallsLetGoAtAKeyPollOnceTheCountIsReached) {
    KeyScriptPlayer player(parseKeyScript("{balls 3}x"));
    KeyQueue keys;
    // The number is the count so far, not an addition, so 2 is one short of {balls 3}.
    player.ballsDropped(2);
    player.release(keys, 0, true);
    EXPECT_TRUE(keys.empty());
    player.ballsDropped(3);
    player.release(keys, 0, false);  // the third ball is still falling
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(player.over());
    EXPECT_EQ(player.holdEndsAtMs(), std::nullopt) << "a ball count is no timed hold";
    player.release(keys, 0, true);
    EXPECT_EQ(takeAll(keys), Keys{"x"});
    EXPECT_TRUE(player.over());
}

// Frames between balls pass no {balls N}; each key poll goes as far as the
// count reached lets it, through one ball count after another.
TEST(KeyScriptPlayer, FramesBetweenBallsHoldEveryBallCount) {
    KeyScriptPlayer player(parseKeyScript("{balls 1}a{balls 1}b{balls 3}{wait 5}c"));
    KeyQueue keys;
    for (int frame = 0; frame < 3; ++frame) player.release(keys, frame, false);
    EXPECT_TRUE(keys.empty());
    player.ballsDropped(1);
    player.release(keys, 3, false);
    EXPECT_TRUE(keys.empty()) << "the first ball is still falling";
    player.release(keys, 4, true);
    // One poll passes both {balls 1} holds, since a count already reached does not have to be
    // reached again.
    EXPECT_EQ(takeAll(keys), (Keys{"a", "b"}));
    player.ballsDropped(3);
    for (int frame = 5; frame < 20; ++frame) player.release(keys, frame, false);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(player.holdEndsAtMs(), std::nullopt);
    player.release(keys, 20, true);
    // The wait starts at the poll that passes {balls 3}, not when the third ball was counted: 20 +
    // 5 = 25.
    EXPECT_EQ(player.holdEndsAtMs(), 25);
    player.release(keys, 25, false);
    EXPECT_EQ(takeAll(keys), Keys{"c"});
    EXPECT_TRUE(player.over());
}

}  // namespace
}  // namespace morvik
