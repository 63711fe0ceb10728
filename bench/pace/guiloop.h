// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI thread's side of a job without a window: queued calls run on the thread that
// runs the loop, in the order they were posted, until one of them ends the loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "platform/toolkit/toolkit.h"

namespace tarvenix::pace {

class GuiLoop final : public GuiQueue {
  public:
    void post(std::function<void()> call) override {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
        }
        posted_.notify_one();
    }

    // Runs posted calls until one of them calls quit().
    void run() {
        quit_ = false;
        while (!quit_) {
            std::function<void()> call;
            {
                std::unique_lock lock(mutex_);
                posted_.wait(lock, [this] { return !calls_.empty(); });
                call = std::move(calls_.front());
                calls_.pop_front();
            }
            call();
        }
    }
    void quit() { quit_ = true; }  // from a posted call only

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> calls_;
    bool quit_ = false;  // the loop's thread only
};

}  // namespace tarvenix::pace
