// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: an eventfd counter, one descriptor that a write makes readable and a read clears.
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/system/wakechannel.h"

namespace tarvenix {

WakeChannel::WakeChannel() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeChannel::~WakeChannel() {
    if (fd_ >= 0)
        close(fd_);
}

void WakeChannel::wake() {
    if (fd_ < 0)
        return;
    const std::uint64_t one = 1;
    // Cannot fail short of a counter at its maximum, which a pending wake-up never reaches.
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

void WakeChannel::drain() {
    if (fd_ < 0)
        return;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(fd_, &count, sizeof count);
}

}  // namespace tarvenix
