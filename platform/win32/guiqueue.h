// SPDX-License-Identifier: GPL-3.0-or-later
// Calls handed to the GUI thread. The calls wait in a deque under a mutex; a posted message
// to a message-only window wakes the GUI thread, one message for all calls queued until it
// comes. A message that cannot be posted (the thread's queue is full) strands nothing: the
// next post tries again, and a slow timer on the GUI thread looks for waiting calls.
// Modal loops (a message box) dispatch the wake-up too, so calls run there as well.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/toolkit/toolkit.h"

namespace tarvenix::win32 {

class CallQueue final : public GuiQueue {
  public:
    // On the GUI thread; nullptr when its window cannot be made.
    static std::unique_ptr<CallQueue> create();
    ~CallQueue() override;
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    void post(std::function<void()> call) override;

  private:
    CallQueue() = default;
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool postWake();
    void runPosted();

    HWND window_ = nullptr;
    std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    bool wakePosted_ = false;  // a wake-up message is on its way
};

}  // namespace tarvenix::win32
