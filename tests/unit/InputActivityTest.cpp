// InputActivityTest.cpp - "no input arrived during the tick" from idle notices, Kestrune's own keys left out.
#include <gtest/gtest.h>

#include "platform/linux/wayland/InputActivity.h"

namespace {

using kes::lnx::InputActivity;

constexpr int64_t kIdle = 1000, kOwn = 1000, kTick = 57000;

// Idle from the start: the compositor's first notice came a second after the watch began.
InputActivity Settled() {
    InputActivity a(kIdle, kOwn, 0);
    a.Idled(1000);
    a.Since(2000);
    return a;
}

TEST(InputActivity, StillTickHasNoInput) {
    InputActivity a = Settled();
    EXPECT_FALSE(a.Since(2000 + kTick));
    EXPECT_FALSE(a.Since(2000 + 2 * kTick));
}

// A notice without a resumption before it is the compositor's timer running out, not input: at the start (read
// after an early look), or when the compositor starts its timer again (KWin after an inhibition).
TEST(InputActivity, TimerRunningOutIsNotInput) {
    InputActivity a(kIdle, kOwn, 500);
    EXPECT_TRUE(a.Since(600));  // before the first notice nothing is known: as if input came
    a.Idled(1800);              // late, after the look
    EXPECT_FALSE(a.Since(59500));
    a.Idled(70000);
    EXPECT_FALSE(a.Since(59500 + kTick));
}

TEST(InputActivity, InputBetweenTicksIsSeenOnce) {
    InputActivity a = Settled();
    a.Resumed(30000);
    a.Idled(31000);
    EXPECT_TRUE(a.Since(2000 + kTick));
    EXPECT_FALSE(a.Since(2000 + 2 * kTick));
}

TEST(InputActivity, InputGoingOnAtTheTickCountsEveryTick) {
    InputActivity a = Settled();
    a.Resumed(30000);  // and no idle spell since
    EXPECT_TRUE(a.Since(2000 + kTick));
    EXPECT_TRUE(a.Since(2000 + 2 * kTick));
}

// Input that began before a tick and ended just after it: the idle notice a second later says when it ended.
TEST(InputActivity, InputEndingJustAfterATickCountsForTheNext) {
    InputActivity a = Settled();
    a.Resumed(50000);
    EXPECT_TRUE(a.Since(2000 + kTick));  // 59000: still going on
    a.Idled(2000 + kTick + 1200);        // the last input 200 ms after the tick
    EXPECT_TRUE(a.Since(2000 + 2 * kTick));
    EXPECT_FALSE(a.Since(2000 + 3 * kTick));
}

// The keep-awake key resets the compositor's idle like any key; its notices, even read late, are not input.
TEST(InputActivity, OwnKeyIsNotInput) {
    struct Case {
        const char* what;
        int64_t resumedLate, idledLate;
    } cases[] = {{"read at once", 5, 1005}, {"read late", 800, 1900}};
    for (const Case& c : cases) {
        InputActivity a = Settled();
        int64_t key = 2000 + kTick;
        EXPECT_FALSE(a.Since(key)) << c.what;
        a.OwnKey(key);
        a.Resumed(key + c.resumedLate);
        EXPECT_FALSE(a.Since(key + 500)) << c.what << ": while the key's activity lasts";
        a.Idled(key + c.idledLate);
        EXPECT_FALSE(a.Since(key + kTick)) << c.what;
    }
}

TEST(InputActivity, UserInputWellAfterOwnKeyCounts) {
    InputActivity a = Settled();
    int64_t key = 2000 + kTick;
    a.Since(key);
    a.OwnKey(key);
    a.Resumed(key + 5);
    a.Idled(key + 1005);
    a.Resumed(key + 20000);
    a.Idled(key + 21000);
    EXPECT_TRUE(a.Since(key + kTick));
}

TEST(InputActivity, PolledIdleTime) {
    InputActivity a(kIdle, kOwn, 0);
    a.IdleFor(1000, 1000);
    a.Since(1000);
    a.IdleFor(1000 + kTick, kTick);  // nothing since the last look
    EXPECT_FALSE(a.Since(1000 + kTick));
    a.IdleFor(1000 + 2 * kTick, 3000);
    EXPECT_TRUE(a.Since(1000 + 2 * kTick));
}

}  // namespace
