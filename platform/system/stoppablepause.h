// SPDX-License-Identifier: GPL-3.0-or-later
// A pause that another thread can cut short. A job pauses 10 ms per step, hundreds of
// times, and closing the program must not wait out a pause. The condition variable's timed
// wait overshoots 10 ms by a tenth or more on some systems (MinGW-w64's under Wine), which
// a sight table's 1,483 pauses turn into seconds; each system therefore waits with the
// call that keeps the pace there.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace tarvenix {

class StoppablePause {
  public:
    StoppablePause();
    ~StoppablePause();
    StoppablePause(const StoppablePause&) = delete;
    StoppablePause& operator=(const StoppablePause&) = delete;

    // Wakes every waiting thread at once; every wait returns false from then on until
    // reset(). Safe from any thread.
    void stop();
    // Lets waits run their full time again.
    void reset();
    bool stopped() const { return stopped_.load(std::memory_order_acquire); }

    // Waits until the steady clock reaches `until` (at once when it has); false when the
    // pause was stopped before or during the wait. Any number of threads may wait.
    bool waitUntil(std::chrono::steady_clock::time_point until);

  private:
    struct Waker;  // the system's wake-up objects
    std::unique_ptr<Waker> waker_;
    std::atomic<bool> stopped_{false};
};

}  // namespace tarvenix
