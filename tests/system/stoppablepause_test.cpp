// SPDX-License-Identifier: GPL-3.0-or-later
// The pause a job takes between its steps, on the side this build picked: it lasts its
// time unless stopped, and a stop ends it at once, for every thread waiting on it. The
// time bounds on early ends are far above what any machine takes, so that only a stop
// that fails to wake the waiter trips them.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

#include "platform/system/stoppablepause.h"

namespace tarvenix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What a wait that is never stopped would take, and the most that a stopped one may.
constexpr auto longWait = std::chrono::seconds(60);
constexpr auto wakeLimit = std::chrono::seconds(20);

struct TimedWait {
    bool completed = false;
    Clock::duration took{};
};

TimedWait timedWait(StoppablePause& pause, Clock::duration length) {
    const Clock::time_point start = Clock::now();
    TimedWait wait;
    wait.completed = pause.waitUntil(start + length);
    wait.took = Clock::now() - start;
    return wait;
}

// Lengths around the job's 10 ms step; the timer is re-armed or reused between them.
TEST(StoppablePause, UnstoppedPauseLastsAtLeastItsTime) {
    StoppablePause pause;
    for (const int ms : {1, 10, 25, 10, 2}) {
        SCOPED_TRACE(ms);
        const TimedWait wait = timedWait(pause, milliseconds(ms));
        EXPECT_TRUE(wait.completed);
        EXPECT_GE(wait.took, milliseconds(ms));
        EXPECT_LT(wait.took, milliseconds(ms) + wakeLimit);
    }
}

TEST(StoppablePause, DeadlineAlreadyPassedReturnsWhetherStopped) {
    StoppablePause pause;
    EXPECT_TRUE(pause.waitUntil(Clock::now() - milliseconds(5)));
    pause.stop();
    EXPECT_FALSE(pause.waitUntil(Clock::now() - milliseconds(5)));
}

// The program's closing stops the pause while the job sleeps in it.
TEST(StoppablePause, StopEndsAWaitInProgress) {
    StoppablePause pause;
    TimedWait wait;
    std::thread job([&] { wait = timedWait(pause, longWait); });
    // Lets the job reach its wait; if it has not, the stop comes before it, which must end
    // the wait just the same.
    std::this_thread::sleep_for(milliseconds(50));
    pause.stop();
    job.join();
    EXPECT_FALSE(wait.completed);
    EXPECT_LT(wait.took, wakeLimit);
    EXPECT_TRUE(pause.stopped());
}

// A stop before the pause ends it at once, and every later one until the reset for the
// next job; after it, pauses last their time again, also one that follows a pause cut
// short, whose timer may have run out unobserved meanwhile.
TEST(StoppablePause, StopBeforeThePauseHoldsUntilReset) {
    StoppablePause pause;
    pause.stop();
    for (int repeat = 0; repeat < 2; ++repeat) {
        const TimedWait wait = timedWait(pause, longWait);
        EXPECT_FALSE(wait.completed);
        EXPECT_LT(wait.took, wakeLimit);
    }
    pause.reset();
    EXPECT_FALSE(pause.stopped());

    std::thread stopper([&] {
        std::this_thread::sleep_for(milliseconds(5));
        pause.stop();
    });
    const TimedWait cutShort = timedWait(pause, longWait);
    stopper.join();
    EXPECT_FALSE(cutShort.completed);
    EXPECT_LT(cutShort.took, wakeLimit);
    std::this_thread::sleep_for(milliseconds(60));
    pause.reset();
    const TimedWait wait = timedWait(pause, milliseconds(40));
    EXPECT_TRUE(wait.completed);
    EXPECT_GE(wait.took, milliseconds(40));
}

// One stop wakes every thread waiting on the pause, not only the first.
TEST(StoppablePause, StopWakesEveryWaiter) {
    StoppablePause pause;
    std::array<TimedWait, 3> waits;
    std::array<std::thread, 3> threads;
    for (std::size_t i = 0; i < threads.size(); ++i)
        threads[i] = std::thread([&pause, &wait = waits[i]] { wait = timedWait(pause, longWait); });
    std::this_thread::sleep_for(milliseconds(50));
    pause.stop();
    for (std::thread& thread : threads)
        thread.join();
    for (const TimedWait& wait : waits) {
        EXPECT_FALSE(wait.completed);
        EXPECT_LT(wait.took, wakeLimit);
    }
}

}  // namespace
}  // namespace tarvenix
