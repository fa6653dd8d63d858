// When the window and the page show a screen, read their events and hold a
// frame: at once at a held pace, once a display refresh at the short frames.
#include "platform/frame_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvik {
namespace {

// A back end over the schedule with a fake clock: it shows what it is told
// to, and notes the areas of each screen shown.
struct Schedule {
    static inline double nowMs;
    static inline int clockReads;
    std::vector<std::vector<PixelRect>> shown;
    Screen screen;  // the program's, drawn into between presents
    Screen lastShown;
    FrameSchedule schedule{[] { return ++clockReads, nowMs; }};

    Schedule() {
        nowMs = 1000;
        clockReads = 0;
    }

    void showWaiting() {
        if (schedule.waitingAreas().empty()) return;
        const auto areas = schedule.waitingAreas().areas();
        shown.emplace_back(areas.begin(), areas.end());
        lastShown = schedule.latest();
        schedule.shown();
    }
    // A screen with one pixel set at (x, 0), presented with that pixel's area.
    void presentPixel(int x, std::uint8_t colour = 15) {
        screen.set(x, 0, colour);
        ChangedAreas changed;
        changed.add({x, 0, 1, 1});
        if (schedule.present(screen, changed)) showWaiting();
    }
    FrameTurn frame(double periodMs) {
        const FrameTurn turn = schedule.frame(periodMs);
        if (turn.due) showWaiting();
        return turn;
    }
    void stop() {
        schedule.stop();
        showWaiting();
    }
    // Frames of `periodMs`, the clock moving on by `stepMs` each; how many took events.
    int frames(int count, double periodMs, double stepMs) {
        int turns = 0;
        for (int i = 0; i < count; ++i) {
            nowMs += stepMs;
            if (frame(periodMs).due) ++turns;
        }
        return turns;
    }
};

bool covers(const std::vector<PixelRect>& areas, int x) {
    for (const PixelRect& area : areas)
        if (area.yPx == 0 && area.xPx <= x && x < area.xPx + area.widthPx) return true;
    return false;
}

TEST(FrameSchedule, AtAHeldPaceEachScreenIsShownAtOnceAndEachFrameTakesTheEvents) {
    Schedule s;
    s.presentPixel(3);
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_EQ(s.shown[0], (std::vector<PixelRect>{{3, 0, 1, 1}}));
    const FrameTurn turn = s.frame(20);
    EXPECT_TRUE(turn.due);
    ASSERT_TRUE(turn.deadlineMs);
    EXPECT_DOUBLE_EQ(*turn.deadlineMs, 1020);
    // On time, the next deadline follows the previous one, not the clock.
    s.nowMs = 1020.5;
    EXPECT_DOUBLE_EQ(*s.frame(20).deadlineMs, 1040);
    EXPECT_FALSE(s.schedule.shortFrames());
}

TEST(FrameSchedule, AtTheFastestScreensWaitAndAreShownJoinedOnceADisplayRefresh) {
    Schedule s;
    s.frame(0);
    ASSERT_TRUE(s.schedule.shortFrames());
    s.presentPixel(1, 4);
    s.presentPixel(300, 5);
    EXPECT_TRUE(s.shown.empty()) << "a screen of a short frame waits";
    // 16 ms of frames, a microsecond each: about one display refresh.
    const int turns = s.frames(16000, 0, 0.001);
    EXPECT_GE(turns, 1);
    EXPECT_LE(turns, 2);
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_TRUE(covers(s.shown[0], 1) && covers(s.shown[0], 300)) << "both screens' areas";
    EXPECT_EQ(s.lastShown.at(1, 0), 4);
    EXPECT_EQ(s.lastShown.at(300, 0), 5);
    // The clock is read once every framesPerClockRead frames, not at each.
    EXPECT_LE(s.clockReads, 16000 / framesPerClockRead + 1);
}

TEST(FrameSchedule, AtTheFastestTheEventsAreTakenOnceADisplayRefresh) {
    Schedule s;
    // One second of frames of a microsecond: 60 refreshes.
    const int turns = s.frames(1'000'000, 0, 0.001);
    EXPECT_GE(turns, 58);
    EXPECT_LE(turns, 61);
}

TEST(FrameSchedule, ShortHeldFramesKeepTheirDeadlineOverManyFrames) {
    Schedule s;
    // Frames of 0.1 ms: every 16th reads the clock and moves the deadline on by 1.6 ms.
    std::optional<double> deadline;
    for (int i = 0; i < framesPerClockRead; ++i) deadline = s.frame(0.1).deadlineMs;
    ASSERT_TRUE(deadline);
    EXPECT_DOUBLE_EQ(*deadline, 1000 + 0.1 * framesPerClockRead);
    for (int i = 0; i < framesPerClockRead; ++i) deadline = s.frame(0.1).deadlineMs;
    EXPECT_DOUBLE_EQ(*deadline, 1000 + 0.2 * framesPerClockRead) << "on time: from the previous deadline";
}

TEST(FrameSchedule, AStopOrAHeldFrameShowsWhatWaits) {
    Schedule s;
    s.frame(0);
    s.presentPixel(7);
    ASSERT_TRUE(s.shown.empty());
    s.stop();
    ASSERT_EQ(s.shown.size(), 1u);
    s.presentPixel(9);
    s.frame(30);  // back to a held pace
    ASSERT_EQ(s.shown.size(), 2u);
    EXPECT_EQ(s.shown[1], (std::vector<PixelRect>{{9, 0, 1, 1}}));
    s.presentPixel(10);
    EXPECT_EQ(s.shown.size(), 3u) << "at a held pace a screen is shown at once";
}

// What is due a few times a second asks the time at every frame: at the
// short frames it gets the frames' last reading, without a read of its own.
TEST(FrameSchedule, AtShortFramesTheTimeIsTheFramesLastReading) {
    Schedule s;
    for (int i = 0; i < framesPerClockRead; ++i) s.frame(0);
    ASSERT_EQ(s.clockReads, 1);
    s.nowMs = 2000;
    EXPECT_DOUBLE_EQ(s.schedule.nowMs(), 1000);
    EXPECT_EQ(s.clockReads, 1);
    s.frame(20);
    EXPECT_DOUBLE_EQ(s.schedule.nowMs(), 2000) << "at a held pace the clock itself";
}

}  // namespace
}  // namespace morvik
