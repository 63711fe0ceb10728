// SPDX-License-Identifier: GPL-3.0-or-later
// GetMessage, IsDialogMessage, TranslateMessage, DispatchMessage; PostQuitMessage.
#include "platform/win32/eventloop.h"

#include <algorithm>

namespace tarvenix::win32 {

void EventLoop::addDialogWindow(HWND window) {
    dialogWindows_.push_back(window);
}

void EventLoop::removeDialogWindow(HWND window) {
    std::erase(dialogWindows_, window);
}

void EventLoop::dispatch(MSG& message) {
    if (message.hwnd != nullptr) {
        for (HWND window : dialogWindows_) {
            if ((message.hwnd == window || IsChild(window, message.hwnd)) &&
                IsDialogMessageW(window, &message)) {
                return;
            }
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool EventLoop::dispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Meant for the loop that runs; it finds it again.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        dispatch(message);
    }
    return true;
}

void EventLoop::run() {
    ++depth_;
    MSG message;
    // 0 is WM_QUIT, -1 an invalid call: either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(message);
    --depth_;
}

void EventLoop::quit() {
    if (depth_ > 0)
        PostQuitMessage(0);
}

}  // namespace tarvenix::win32
