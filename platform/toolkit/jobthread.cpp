// SPDX-License-Identifier: GPL-3.0-or-later
// Job thread start, stop and finish; the interruptible pause.
#include "platform/toolkit/jobthread.h"

#include <chrono>
#include <system_error>

#include "platform/system/pausetimer.h"

namespace tarvenix {

// Resets the pause so that a stop requested for an earlier job does not cut short the next job's
// pauses.
void StopSignal::reset() {
    pause_.reset();
}

void StopSignal::request() {
    pause_.stop();
}

bool StopSignal::sleepFor(int milliseconds) {
    // A negative time is treated as no wait at all, so the call only reports whether a stop was
    // requested.
    const auto wait = std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    return sleepUntil(std::chrono::steady_clock::now() + wait);
}

bool StopSignal::sleepUntil(std::chrono::steady_clock::time_point until) {
    sharpenPauseTimer();
    return pause_.waitUntil(until);
}

JobThread::JobThread(GuiQueue& gui) : gui_(gui) {}

JobThread::~JobThread() {
    stop();
}

bool JobThread::start(std::function<void(StopSignal&)> body, std::function<void()> onFinished) {
    // At most one job at a time: a second start while one runs changes nothing.
    if (running_)
        return false;
    // A thread that has ended but has not been joined is joined here, because assigning to a
    // joinable std::thread terminates the program.
    if (thread_.joinable())
        thread_.join();
    stop_.reset();
    // Each job gets a new number, so a finish call from an earlier job that is still queued is
    // ignored by finished().
    const std::uint64_t generation = ++generation_;
    GuiQueue* gui = &gui_;
    try {
        thread_ = std::thread(
            [this, gui, generation, alive = std::weak_ptr<int>(alive_), body = std::move(body)] {
                try {
                    body(stop_);
                } catch (...) {
                    // A job that stops because the program is closing, or that fails (out
                    // of memory), ends like one that returns; its unfinished results are
                    // dropped.
                }
                // Posted after the body has returned, to the same queue as the job's own calls, so
                // it runs after all of them.
                gui->post([this, generation, alive] {
                    if (!alive.expired())
                        finished(generation);
                });
            });
    } catch (const std::system_error&) {
        // std::thread throws when no thread can be started; onFinished_ and running_ are left as
        // they were.
        return false;
    }
    // These are set after the thread starts. This is still in time, because the finish call runs
    // on the GUI thread, and that thread is busy here.
    onFinished_ = std::move(onFinished);
    running_ = true;
    return true;
}

void JobThread::stop() {
    stop_.request();
    if (thread_.joinable())
        thread_.join();
    // With running_ false, a finish call that is still queued returns at once, so onFinished is
    // never called after a stop.
    running_ = false;
    onFinished_ = nullptr;
}

void JobThread::finished(std::uint64_t generation) {
    if (generation != generation_ || !running_)
        return;
    if (thread_.joinable())
        thread_.join();
    running_ = false;
    // The callback is moved out before it runs, so it may itself start a new job (running_ is
    // already false) without that job's onFinished being wiped.
    auto onFinished = std::move(onFinished_);
    onFinished_ = nullptr;
    if (onFinished)
        onFinished();
}

}  // namespace tarvenix
