// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: a waitable timer waited on together with a manual-reset stop event. Under Wine 8
// a 10 ms wait this way lasts 10.2 to 10.3 ms. The condition variable of MinGW-w64's
// standard library (posix threads) takes 11.2 ms and more: its wait goes through the system
// clock in whole milliseconds, and one that wakes before the steady deadline waits another
// round. Its sleeps cannot be cut short, and they cut the time down to whole milliseconds,
// so that sleep_until ends up to a millisecond early.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>

#include "platform/system/stoppablepause.h"

// Windows 10 1803 and later; older MinGW-w64 headers lack the name.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace tarvenix {

namespace {

using Clock = std::chrono::steady_clock;
using FileTimeTicks = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;  // 100 ns

// The most a timer is armed ahead of the deadline; the rest of the pause is spent awake.
constexpr Clock::duration maxLead = std::chrono::milliseconds(1);

// One timer per waiting thread, so that threads waiting at once never re-arm each other's.
// The high-resolution timer wakes on time without the process-wide timer period; where
// the system refuses the flag, a plain timer wakes on the period's tick, which the pause
// timer has sharpened to 1 ms.
class ThreadTimer {
  public:
    ThreadTimer()
        : handle_(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                         TIMER_ALL_ACCESS)) {
        if (handle_ == nullptr)
            handle_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    ~ThreadTimer() {
        if (handle_ != nullptr)
            CloseHandle(handle_);
    }
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

    HANDLE handle() const { return handle_; }

    // How late the timer has woken this thread of late, on average. Under Wine it is 0.3 ms
    // and more, most while the job's pictures are handed over beside it, which a sight
    // table's 1,483 pauses would add up to half a second; the timer is armed that much
    // early instead.
    Clock::duration lead() const { return lead_; }
    void wokeLate(Clock::duration late) {
        const Clock::duration clamped = std::clamp(late, Clock::duration::zero(), maxLead);
        lead_ += (clamped - lead_) / 8;
    }

  private:
    HANDLE handle_;
    Clock::duration lead_{};
};

ThreadTimer& threadTimer() {
    thread_local ThreadTimer timer;
    return timer;
}

// Sleeps at most `left` (rounded up to whole ms) or until the event is set. Only where no
// timer could be made or armed: the event's own time-out is coarser.
void waitOnEventAlone(HANDLE event, Clock::duration left) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    const auto capped = std::min<std::chrono::milliseconds::rep>(ms, INFINITE - 1);
    WaitForSingleObject(event, static_cast<DWORD>(capped));
}

}  // namespace

struct StoppablePause::Waker {
    Waker() : event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        if (event == nullptr)
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "CreateEventW");
    }
    ~Waker() { CloseHandle(event); }
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;

    // Keeps the event in step with the flag when a stop and a reset meet.
    std::mutex mutex;
    HANDLE event;  // manual reset: set while stopped, so that it wakes every waiter
};

StoppablePause::StoppablePause() : waker_(std::make_unique<Waker>()) {}

StoppablePause::~StoppablePause() = default;

void StoppablePause::stop() {
    std::lock_guard lock(waker_->mutex);
    stopped_.store(true, std::memory_order_release);
    SetEvent(waker_->event);
}

void StoppablePause::reset() {
    std::lock_guard lock(waker_->mutex);
    stopped_.store(false, std::memory_order_release);
    ResetEvent(waker_->event);
}

bool StoppablePause::waitUntil(Clock::time_point until) {
    ThreadTimer& timer = threadTimer();
    // The timer runs on the system's interrupt time, the deadline on the steady clock: a
    // timer that fires a hair before its time is armed again for the rest.
    for (;;) {
        if (stopped())
            return false;
        const Clock::time_point now = Clock::now();
        const Clock::duration left = until - now;
        if (left <= Clock::duration::zero())
            return true;
        if (left <= timer.lead()) {
            // Less than the timer would oversleep: the rest is spent awake.
            YieldProcessor();
            continue;
        }
        const Clock::time_point wake = until - timer.lead();
        LARGE_INTEGER due;
        due.QuadPart = -std::chrono::ceil<FileTimeTicks>(wake - now).count();  // negative: relative
        if (timer.handle() != nullptr &&
            SetWaitableTimer(timer.handle(), &due, 0, nullptr, nullptr, FALSE)) {
            const HANDLE handles[2] = {waker_->event, timer.handle()};
            const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
            if (woken == WAIT_OBJECT_0 + 1)
                timer.wokeLate(Clock::now() - wake);
            if (woken == WAIT_OBJECT_0 || woken == WAIT_OBJECT_0 + 1)
                continue;
        }
        waitOnEventAlone(waker_->event, left);
    }
}

}  // namespace tarvenix
