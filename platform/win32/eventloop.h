// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI thread's message loop. Messages for the toolkit's windows pass through
// IsDialogMessage first, which gives them the dialog keys: Tab and Shift+Tab walk the
// controls in creation order, Enter and Space press the focused button.
#pragma once

#include <windows.h>

#include <vector>

namespace tarvenix::win32 {

class EventLoop {
  public:
    // A top-level window whose controls get the dialog keys, until it is removed.
    void addDialogWindow(HWND window);
    void removeDialogWindow(HWND window);

    // Handles one message taken from the queue: the dialog keys, or translation and
    // dispatch to its window procedure.
    void dispatch(MSG& message);
    // Handles every message waiting now; false when it took WM_QUIT, which it leaves in
    // the queue for the loop that runs.
    bool dispatchPending();

    // Runs until quit(); may run again afterwards.
    void run();
    // Ends the innermost run(); does nothing while none runs.
    void quit();
    bool running() const { return depth_ > 0; }

  private:
    std::vector<HWND> dialogWindows_;
    int depth_ = 0;
};

}  // namespace tarvenix::win32
