// SPDX-License-Identifier: GPL-3.0-or-later
// The wake-up of the posted calls on Win32: a message posted to a message-only window of
// the GUI thread. A message that cannot be posted (the thread's queue is full) strands
// nothing: the next post tries again, and a slow timer on the GUI thread looks for waiting
// calls. Modal loops (a message box) dispatch the wake-up too.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/toolkit/guiqueue.h"

namespace tarvenix::win32 {

class CallQueue final : public GuiQueue {
  public:
    // On the GUI thread; nullptr when its window cannot be made.
    static std::unique_ptr<CallQueue> create();
    ~CallQueue() override;

  protected:
    bool wake() override;

  private:
    CallQueue() = default;
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};

}  // namespace tarvenix::win32
