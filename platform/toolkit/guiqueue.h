// SPDX-License-Identifier: GPL-3.0-or-later
// Calls handed from any thread to the GUI thread, in the order they were posted. The list
// and its ordering rule are the same on every toolkit; a toolkit supplies only the wake-up
// that makes its event loop call runPosted() on the GUI thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace tarvenix {

class GuiQueue {
  public:
    GuiQueue() = default;
    // Calls still queued are dropped without running. A toolkit's queue stops its wake-ups
    // in its own destructor, before this one runs.
    virtual ~GuiQueue() = default;
    GuiQueue(const GuiQueue&) = delete;
    GuiQueue& operator=(const GuiQueue&) = delete;

    // Safe from any thread.
    void post(std::function<void()> call);

    // On the GUI thread, when the wake-up arrives: runs the waiting calls one at a time
    // from the front until none is left. A call may open a modal loop (a message box) in
    // which further wake-ups arrive; the calls behind it wait until it has returned, so
    // that no call overtakes one posted before it.
    void runPosted();

  protected:
    // Asks the GUI thread to call runPosted() soon; safe from any thread. False when the
    // wake-up could not be sent: the next post tries again.
    virtual bool wake() = 0;

  private:
    std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    // A wake-up is on its way or runPosted() is at work: a post need not wake.
    bool wakePending_ = false;
    bool running_ = false;  // GUI thread only
};

}  // namespace tarvenix
