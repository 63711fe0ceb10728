// SPDX-License-Identifier: GPL-3.0-or-later
// The posted calls: one list under a mutex, one wake-up for every call posted before the
// GUI thread takes them.
#include "platform/toolkit/guiqueue.h"

namespace tarvenix {

void GuiQueue::post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        if (wakePending_)
            return;
        wakePending_ = true;
    }
    if (!wake()) {
        std::lock_guard lock(mutex_);
        wakePending_ = false;
    }
}

void GuiQueue::runPosted() {
    // A wake-up that comes while an earlier call runs a modal loop finds the loop below
    // still at work; that loop takes the new calls once the earlier call has returned.
    if (running_)
        return;
    running_ = true;
    // Cleared however the loop ends, so that a call that throws leaves no queue stuck.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{running_};
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex_);
            if (calls_.empty()) {
                // From here on a post must wake the GUI thread again.
                wakePending_ = false;
                break;
            }
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        if (call)
            call();
    }
}

}  // namespace tarvenix
