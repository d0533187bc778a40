/*
 * Checks TimerService on a VirtualClock whose time the test sets. Timers due together fire in
 * start order. A callback may kill itself or another timer; a timer killed earlier in the same
 * moment does not fire, and one started inside a callback waits a full interval from then. A late
 * timer fires once and is rescheduled from the current time. Ids stay in 1..kMaxTimerId and are
 * not handed out again at once, and 0 means no timer was started.
 */
#include "platform/TimerService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik::platform {
namespace {

class TimerServiceTest : public ::testing::Test {
protected:
    // Starts a timer that records "name@time" each time it fires.
    TimerId Start(const std::string& name, int32_t interval) {
        // The name is captured by value because the callback outlives this call.
        return timers.StartTimer(interval, [this, name](TimerId) {
            fired.push_back(name + "@" + std::to_string(clock.NowMs()));
        });
    }

    VirtualClock clock;
    TimerService timers{clock};
    std::vector<std::string> fired;
};

TEST_F(TimerServiceTest, FireInTimeOrderThenInStartOrder) {
    Start("draw", 50);
    Start("anim", 100);
    Start("fast", 30);
    // fast fires at 30, 60 and 90, draw at 50 and 100, and anim at 100; at 100 draw comes before
    // anim because it was started first.
    AdvanceVirtualTime(clock, timers, 100);
    EXPECT_EQ(fired, (std::vector<std::string>{"fast@30", "draw@50", "fast@60", "fast@90", "draw@100",
                                               "anim@100"}));
    EXPECT_EQ(clock.NowMs(), 100);
}

TEST_F(TimerServiceTest, KilledByAnEarlierCallbackOfTheSameMomentDoesNotFire) {
    TimerId victim = 0;
    timers.StartTimer(50, [&](TimerId) {
        fired.push_back("killer");
        timers.KillTimer(victim);
    });
    // The victim is started after the killer, so at 50 the killer runs first and kills it; only
    // the killer fires, at 50 and at 100.
    victim = Start("victim", 50);
    AdvanceVirtualTime(clock, timers, 120);
    EXPECT_EQ(fired, (std::vector<std::string>{"killer", "killer"}));
    EXPECT_FALSE(timers.IsRunning(victim));
}

TEST_F(TimerServiceTest, CallbacksMayKillThemselvesAndStartNewTimers) {
    timers.StartTimer(20, [&](TimerId self) {
        fired.push_back("once@" + std::to_string(clock.NowMs()));
        timers.KillTimer(self);
        Start("child", 20);
    });
    AdvanceVirtualTime(clock, timers, 60);
    // The child waits a full interval after the moment it was started.
    EXPECT_EQ(fired, (std::vector<std::string>{"once@20", "child@40", "child@60"}));
}

TEST_F(TimerServiceTest, LateTimersRunOnceWithoutMakingUpMissedTicks) {
    Start("draw", 50);
    clock.SetNow(260);  // the engine was busy
    timers.FireDue();
    EXPECT_EQ(fired, (std::vector<std::string>{"draw@260"}));
    // Rescheduled from 260, not from the missed tick at 300.
    EXPECT_EQ(timers.NextDueMs(), 310);
}

TEST_F(TimerServiceTest, IdsStayInSixteenBitsAndAreNotReusedAtOnce) {
    const TimerId first = timers.StartTimer(50, [](TimerId) {});
    timers.KillTimer(first);
    const TimerId second = timers.StartTimer(50, [](TimerId) {});
    EXPECT_NE(first, second);
    // With second still running, kMaxTimerId - 1 more timers take every remaining id.
    for (int i = 0; i < TimerService::kMaxTimerId - 1; ++i) {
        const TimerId id = timers.StartTimer(50, [](TimerId) {});
        ASSERT_GE(id, 1);
        ASSERT_LE(id, TimerService::kMaxTimerId);
    }
    EXPECT_EQ(timers.StartTimer(50, [](TimerId) {}), 0) << "every id is in use";
    EXPECT_FALSE(timers.KillTimer(0));
}

TEST_F(TimerServiceTest, IntervalsBelowTheMinimumAreRaised) {
    Start("zero", 0);
    AdvanceVirtualTime(clock, timers, 25);
    // An interval of 0 is raised to 10 ms here.
    EXPECT_EQ(fired, (std::vector<std::string>{"zero@10", "zero@20"}));
}

}  // namespace
}  // namespace tovrik::platform
