// SPDX-License-Identifier: GPL-3.0-or-later
// Systems whose condition variable keeps time (Linux among them): the stop wakes the
// waiters through it.
#include <condition_variable>
#include <mutex>

#include "platform/system/stoppablepause.h"

namespace tarvenix {

struct StoppablePause::Waker {
    // Taken around every change of the flag, so that a stop cannot fall between a waiter's
    // look at the flag and its sleep.
    std::mutex mutex;
    std::condition_variable wake;
};

StoppablePause::StoppablePause() : waker_(std::make_unique<Waker>()) {}

StoppablePause::~StoppablePause() = default;

void StoppablePause::stop() {
    {
        std::lock_guard lock(waker_->mutex);
        stopped_.store(true, std::memory_order_release);
    }
    waker_->wake.notify_all();
}

void StoppablePause::reset() {
    std::lock_guard lock(waker_->mutex);
    stopped_.store(false, std::memory_order_release);
}

bool StoppablePause::waitUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(waker_->mutex);
    return !waker_->wake.wait_until(lock, until, [this] { return stopped(); });
}

}  // namespace tarvenix
