// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system seams on the side this build picked: what the job threads and the
// GUI thread's wake-up rely on.
#include <gtest/gtest.h>

#include <thread>

#include "platform/system/pausetimer.h"
#include "platform/system/wakechannel.h"

#ifdef __linux__
#include <poll.h>
#include <sys/prctl.h>
#endif

namespace tarvenix {
namespace {

#ifdef __linux__

bool readable(int fd) {
    pollfd watch{fd, POLLIN, 0};
    return ::poll(&watch, 1, 0) == 1 && (watch.revents & POLLIN) != 0;
}

// Timer slack belongs to each thread: a job thread's first pause sets its own.
TEST(PauseTimer, FirstCallSharpensTheCallingThreadOnly) {
    std::thread([] {
        EXPECT_GT(prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL), 1);
        EXPECT_TRUE(sharpenPauseTimer());
        EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL), 1);
        EXPECT_TRUE(sharpenPauseTimer());
    }).join();
    std::thread([] { EXPECT_GT(prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL), 1); }).join();
}

// Two wake-ups before the GUI thread gets round to them take one drain, after which the
// descriptor is quiet again, or the event loop would spin.
TEST(WakeChannel, WakeUpsStayReadableUntilOneDrain) {
    WakeChannel channel;
    ASSERT_GE(channel.descriptor(), 0);
    EXPECT_FALSE(readable(channel.descriptor()));
    channel.wake();
    std::thread([&channel] { channel.wake(); }).join();
    EXPECT_TRUE(readable(channel.descriptor()));
    channel.drain();
    EXPECT_FALSE(readable(channel.descriptor()));
}

#else

TEST(PauseTimer, SystemTakesTheSetting) {
    bool first = false;
    std::thread([&first] { first = sharpenPauseTimer(); }).join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(sharpenPauseTimer());
}

// Without a descriptor the Qt layer carries wake-ups by its queued call; a descriptor
// number here would have it watch something that never becomes readable.
TEST(WakeChannel, NoDescriptorWithoutEventfd) {
    WakeChannel channel;
    EXPECT_LT(channel.descriptor(), 0);
}

#endif

}  // namespace
}  // namespace tarvenix
